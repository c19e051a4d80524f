#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace tombola::engine {

// The one place that talks to libespeak-ng. espeak-ng keeps its voice, buffers and
// callback in process-wide globals, so every call runs on a single worker thread
// owned here, one request at a time; callers block until their text is spoken.
class EspeakSynth {
  public:
    struct Result {
        std::vector<float> samples;  // mono, -1..1
        int sampleRate = 0;
        std::string error;  // empty on success
    };

    static EspeakSynth& instance();

    // Speaks text (UTF-8) with the named espeak voice ("en", "es", ...).
    Result speak(std::string_view voice, std::string_view text);

    // Why synthesis is unavailable (no voice data found, ...); empty when ready.
    std::string initError();

    EspeakSynth(const EspeakSynth&) = delete;
    EspeakSynth& operator=(const EspeakSynth&) = delete;

  private:
    EspeakSynth();
    ~EspeakSynth();

    void run();
    void initialise();
    Result synthesise(const std::string& voice, const std::string& text);
    void post(std::function<void()> job);

    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::function<void()>> jobs_;
    bool quit_ = false;

    // Touched only on the worker thread.
    int sampleRate_ = 0;
    std::string initError_;
    std::string currentVoice_;

    std::thread worker_;
};

}  // namespace tombola::engine
