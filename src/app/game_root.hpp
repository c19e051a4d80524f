#pragma once
// The one place the game is put together: the settings store, the sound
// device, the services (settings, voices, adverts, links, HTTP), the engine,
// the game recorder and every scene. Each way of running the game describes
// itself by a Setup (a window, the terminal, a headless script, the browser,
// a test or a benchmark) and gets the same wiring; only what has no device
// there is replaced: the null sound device, links recorded instead of opened.

#include <cstdint>
#include <filesystem>
#include <memory>

#include "app/app_services.hpp"
#include "app/cli_options.hpp"
#include "engine/audio/audio_device.hpp"
#include "engine/audio/audio_log.hpp"
#include "engine/audio/null_audio_device.hpp"
#include "engine/core/engine.hpp"
#include "engine/store/settings_store.hpp"
#include "record/game_recorder.hpp"

namespace tombola::app {

class GameRoot {
  public:
    enum class Mode { Window, Terminal, Headless, Web, Test };

    struct Setup {
        Mode mode = Mode::Test;
        uint64_t seed = 1;
        bool seeded = true;  // chosen for a reproducible run, not drawn from the OS
        // The settings live in this file; in memory when it is empty.
        std::filesystem::path storeFile;
        bool quietStore = false;  // a damaged store file is not reported on stderr
        // The sound card when one opens (else the null device, which still
        // times every clip); what it says of itself goes to soundLog.
        bool soundCard = false;
        engine::AudioLog soundLog;
        AppServices::Options services = AppServices::Options::forTest();
        bool record = true;  // every game on record in the store, as the app keeps it
        // Drawn on a screen: the scenes get their looks.
        bool visuals = false;

        // The app run as the command line asks, in a window, the terminal,
        // headless (a script) or a browser tab.
        static Setup forApp(const CliOptions& options, Mode mode);
        // Tests and benchmarks: a seeded engine, the store in memory, the null
        // sound device and the services' defaults, voices from the fixed set.
        static Setup forTest(uint64_t seed = 1);
    };

    explicit GameRoot(Setup setup);
    ~GameRoot();
    GameRoot(const GameRoot&) = delete;
    GameRoot& operator=(const GameRoot&) = delete;

    [[nodiscard]] Mode mode() const { return mode_; }
    engine::Engine& engine() { return *engine_; }
    engine::SettingsStore& store() { return *store_; }
    engine::AudioDevice& audio() { return *audio_; }
    // The null device the tests read the play log of; null with a sound card.
    engine::NullAudioDevice* nullAudio() { return nullAudio_; }
    AppServices& services() { return *services_; }
    record::GameRecorder* recorder() { return recorder_.get(); }  // null when Setup::record is off

  private:
    Mode mode_;
    std::unique_ptr<engine::SettingsStore> store_;
    // The devices and services outlive the engine: the last scene stops its
    // sounds and requests as it goes.
    std::unique_ptr<engine::AudioDevice> audio_;
    engine::NullAudioDevice* nullAudio_ = nullptr;
    std::unique_ptr<AppServices> services_;
    std::unique_ptr<engine::Engine> engine_;
    std::unique_ptr<record::GameRecorder> recorder_;
};

}  // namespace tombola::app
