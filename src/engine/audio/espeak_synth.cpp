/*
 * Speaks text by queueing jobs to one worker thread and waiting for each result. The constructor
 * queues initialise() first, so every speak() or initError() job runs after set-up has succeeded
 * or left its reason in initError_. The library state and the worker-only fields need no lock
 * because only those jobs touch them; the mutex covers just the queue and the quit flag.
 */
#include "espeak_synth.hpp"

#include <espeak-ng/espeak_ng.h>
#include <espeak-ng/speak_lib.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <future>
#include <system_error>

namespace tombola::engine {

namespace {

namespace fs = std::filesystem;

// The error_code form makes an unreadable or missing folder count as "no" instead of throwing.
bool holdsVoiceData(const fs::path& dir) {
    std::error_code ec;
    return fs::is_regular_file(dir / "phontab", ec);
}

// espeak-ng wants the folder that contains "espeak-ng-data". Distributions put that
// folder in different places (multiarch lib dirs, share), so look rather than trust
// the library's built-in default; ESPEAK_DATA_PATH wins when it points somewhere real.
std::string findDataParent() {
    // Order is priority: the environment, the known folders, then each folder directly under
    // /usr/lib. The first that holds voice data wins.
    std::vector<fs::path> candidates;
    if (const char* env = std::getenv("ESPEAK_DATA_PATH"); env && *env) {
        // The variable may name either the parent folder or the data folder itself, so both
        // readings are tried.
        candidates.emplace_back(fs::path(env) / "espeak-ng-data");
        candidates.emplace_back(env);
    }
    for (const char* dir : {"/usr/lib/x86_64-linux-gnu", "/usr/lib/aarch64-linux-gnu", "/usr/lib",
                            "/usr/share", "/usr/local/share", "/usr/local/lib"})
        candidates.emplace_back(fs::path(dir) / "espeak-ng-data");
    std::error_code ec;
    for (fs::directory_iterator it("/usr/lib", ec), end; !ec && it != end; it.increment(ec))
        if (it->is_directory(ec)) candidates.emplace_back(it->path() / "espeak-ng-data");

    // Returns the parent, as the library expects: data in /usr/share/espeak-ng-data gives
    // "/usr/share".
    for (const fs::path& dir : candidates)
        if (holdsVoiceData(dir)) return dir.parent_path().string();
    return {};
}

struct Collector {
    std::vector<float>* out;
};

// Called by espeak-ng with each block of samples, possibly many times for one text, so it appends.
// The final call carries no samples; returning 0 tells the library to carry on.
int collectSamples(short* wav, int count, espeak_EVENT* events) {
    if (!wav || count <= 0 || !events || !events->user_data) return 0;
    auto* out = static_cast<Collector*>(events->user_data)->out;
    out->reserve(out->size() + static_cast<std::size_t>(count));
    // Scales 16-bit samples: 16384 becomes 0.5 and -32768 becomes -1.
    for (int i = 0; i < count; ++i) out->push_back(static_cast<float>(wav[i]) / 32768.0f);
    return 0;
}

std::string statusText(espeak_ng_STATUS status) {
    std::array<char, 256> text{};
    espeak_ng_GetStatusCodeMessage(status, text.data(), text.size());
    return text.data();
}

}  // namespace

EspeakSynth& EspeakSynth::instance() {
    static EspeakSynth synth;
    return synth;
}

// The thread starts during member initialisation and uses the mutex, queue and flag at once, so
// worker_ must stay the last member declared.
EspeakSynth::EspeakSynth() : worker_([this] { run(); }) {
    post([this] { initialise(); });
}

EspeakSynth::~EspeakSynth() {
    {
        std::lock_guard lock(mutex_);
        // Set under the lock so the worker cannot miss it between testing its condition and going
        // to sleep.
        quit_ = true;
    }
    wake_.notify_one();
    worker_.join();
}

void EspeakSynth::post(std::function<void()> job) {
    {
        std::lock_guard lock(mutex_);
        jobs_.push_back(std::move(job));
    }
    wake_.notify_one();
}

void EspeakSynth::run() {
    for (;;) {
        std::function<void()> job;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [this] { return quit_ || !jobs_.empty(); });
            // Quitting is checked only through an empty queue, so jobs already posted still run
            // before the thread ends.
            if (jobs_.empty()) break;  // quitting with nothing left to do
            job = std::move(jobs_.front());
            jobs_.pop_front();
        }
        // Run outside the lock, so other threads can queue work during a long synthesis.
        job();
    }
    // Done on the worker like every other library call, and only if set-up got as far as a sample
    // rate.
    if (sampleRate_ > 0) espeak_ng_Terminate();
}

void EspeakSynth::initialise() {
    const std::string parent = findDataParent();
    if (parent.empty()) {
        initError_ = "no espeak-ng-data folder found (set ESPEAK_DATA_PATH)";
        return;
    }
    espeak_ng_InitializePath(parent.c_str());
    espeak_ng_ERROR_CONTEXT context = nullptr;
    espeak_ng_STATUS status = espeak_ng_Initialize(&context);
    espeak_ng_ClearErrorContext(&context);
    if (status != ENS_OK) {
        initError_ = "espeak-ng start failed with data in " + parent + ": " + statusText(status);
        return;
    }
    // Synchronous mode delivers the samples through the callback before espeak_ng_Synthesize
    // returns; synthesise() relies on this, as its collector is a local.
    status = espeak_ng_InitializeOutput(ENOUTPUT_MODE_SYNCHRONOUS, 0, nullptr);
    if (status != ENS_OK) {
        initError_ = "espeak-ng output set-up failed: " + statusText(status);
        return;
    }
    espeak_SetSynthCallback(collectSamples);
    sampleRate_ = espeak_ng_GetSampleRate();
    if (sampleRate_ <= 0) initError_ = "espeak-ng reports no sample rate";
}

EspeakSynth::Result EspeakSynth::synthesise(const std::string& voice, const std::string& text) {
    Result result;
    // A failed set-up is not retried; every later request gets the same reason.
    if (!initError_.empty()) {
        result.error = initError_;
        return result;
    }
    // The voice is set only when it changes from the last request.
    if (voice != currentVoice_) {
        const espeak_ng_STATUS status = espeak_ng_SetVoiceByName(voice.c_str());
        if (status != ENS_OK) {
            // Forgets the old name, so the next request sets its voice afresh whatever state the
            // failed call left.
            currentVoice_.clear();
            result.error = "espeak-ng has no voice \"" + voice + "\": " + statusText(status);
            return result;
        }
        currentVoice_ = voice;
    }
    Collector collector{&result.samples};
    // The size counts the terminating zero. The collector's address comes back to collectSamples
    // as the event's user_data.
    const espeak_ng_STATUS status = espeak_ng_Synthesize(
        text.c_str(), text.size() + 1, 0, POS_CHARACTER, 0, espeakCHARS_UTF8, nullptr, &collector);
    if (status != ENS_OK) {
        // Drops what was spoken before the failure, so an error never comes with partial sound.
        result.samples.clear();
        result.error = "espeak-ng could not speak \"" + text + "\": " + statusText(status);
        return result;
    }
    result.sampleRate = sampleRate_;
    return result;
}

EspeakSynth::Result EspeakSynth::speak(std::string_view voice, std::string_view text) {
    // The strings are copied into the task because the views may not end in a zero, which the
    // library's C interface needs.
    std::packaged_task<Result()> task(
        [this, v = std::string(voice), t = std::string(text)] { return synthesise(v, t); });
    std::future<Result> done = task.get_future();
    // std::function needs a copyable callable and a packaged_task is not one, so the job only
    // refers to it. The wait below must stay: returning sooner would leave the worker with a
    // dangling reference. Calling this from the worker itself would wait forever.
    post([&task] { task(); });
    return done.get();
}

std::string EspeakSynth::initError() {
    // Read on the worker, so the answer waits for set-up and needs no lock on initError_.
    std::packaged_task<std::string()> task([this] { return initError_; });
    std::future<std::string> done = task.get_future();
    post([&task] { task(); });
    return done.get();
}

}  // namespace tombola::engine
