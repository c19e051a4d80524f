#pragma once
// The app's engine without a window, as GameRoot assembles it for a test: the
// settings store (a file or memory), the null audio device with its play log,
// the voice bank, the house adverts, the settings, recorded links and every
// scene, run on fixed real frames.
// Tests and the long benchmark runs play the game through it. One per thread
// is fine: engines share nothing but the synthesiser, which serialises itself.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "app/game_root.hpp"

namespace tombola::app {

class HeadlessGame {
  public:
    struct Options {
        uint64_t seed = 1;
        std::filesystem::path storeFile;  // empty: the store lives in memory
        double frameDt = 1.0 / 60.0;      // real seconds of a frame
        // An HTTP client, so the connection watch really asks its address
        // (a closed loopback port unless the settings say otherwise).
        bool http = false;
        // Voice clips from the process's one fixed set (FixedVoiceClips), so that
        // a seed plays the same game after any earlier game and on any thread.
        bool fixedVoices = false;
        // Keeps every game on record in the store, as the app does. A replay
        // that seeds each part itself turns it off.
        bool record = true;

        static Options seeded(uint64_t seed) {
            Options o;
            o.seed = seed;
            return o;
        }
    };

    explicit HeadlessGame(Options options);
    explicit HeadlessGame(uint64_t seed = 1) : HeadlessGame(Options::seeded(seed)) {}
    HeadlessGame(const HeadlessGame&) = delete;
    HeadlessGame& operator=(const HeadlessGame&) = delete;

    engine::Engine& engine() { return root_.engine(); }
    engine::Scene& scene() { return *engine().scene(); }
    engine::SettingsStore& store() { return root_.store(); }
    engine::NullAudioDevice& audio() { return *root_.nullAudio(); }
    engine::AppConfig& config() { return root_.services().config; }
    engine::HouseAdvertService& adverts() { return *root_.services().adverts; }
    engine::UrlOpener& links() { return *root_.services().links; }  // recorded, never opened
    engine::HttpClient& http() {
        return *root_.services().http;
    }  // only after useHttp() or Options::http
    record::GameRecorder* recorder() {
        return root_.recorder();
    }  // null when Options::record is off
    void useHttp(engine::HttpOptions options = {});
    [[nodiscard]] double frameDt() const { return frameDt_; }

    void key(std::string_view name, int v) { store().setInt(name, v); }
    void keyFloat(std::string_view name, float v) { store().setFloat(name, v); }
    // Builds the scene and runs its first frame; false for an unknown scene.
    bool load(std::string_view scene);
    void frame() { engine().frame(frameDt_); }
    void frames(int n);
    // Frames until `done` holds or `gameSeconds` of game time pass; true if it
    // held. Time that stands still (a time scale of 0) counts frames as a
    // twentieth of real time, so a frozen game ends the wait instead of hanging.
    bool runUntil(const std::function<bool()>& done, double gameSeconds);
    void simulate(double gameSeconds);

    engine::Object* find(std::string_view name) { return scene().find(name); }
    template <class T>
    T* component() {
        return engine().scene() ? engine().scene()->findComponent<T>() : nullptr;
    }

  private:
    static GameRoot::Setup setupFor(const Options& options);

    double frameDt_;
    GameRoot root_;
};

}  // namespace tombola::app
