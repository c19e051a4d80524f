#include "app/game_root.hpp"

#include "engine/audio/sdl_audio_device.hpp"
#include "engine/core/log.hpp"
#include "engine/core/rng.hpp"
#include "scenes/scene_registry.hpp"
#include "scenes/scene_visuals.hpp"
#ifdef __EMSCRIPTEN__
#include "engine/store/web_storage_sync.hpp"
#endif

namespace tombola::app {

namespace {

std::unique_ptr<engine::SettingsStore> openStore(const std::filesystem::path& file, bool quiet) {
    if (quiet) {
        auto silent = [](std::string_view) {};
        return file.empty() ? engine::SettingsStore::openInMemory(silent)
                            : engine::SettingsStore::open(file, silent);
    }
    return file.empty() ? engine::SettingsStore::openInMemory() : engine::SettingsStore::open(file);
}

}  // namespace

GameRoot::Setup GameRoot::Setup::forApp(const CliOptions& o, Mode mode) {
    Setup s;
    s.mode = mode;
    s.seeded = o.seed.has_value();
    s.seed = o.seed ? *o.seed : engine::Rng::osSeed();
#ifdef __EMSCRIPTEN__
    // The store's folder is the page's IndexedDB-backed one, filled before main().
    s.storeFile =
        o.store.empty()
            ? std::filesystem::path(std::string(engine::WebStorageSync::kFolder) + "/settings.db")
            : std::filesystem::path(o.store);
#else
    // No home folder: the settings live as long as the run.
    s.storeFile = o.store.empty() ? engine::defaultStorePath() : std::filesystem::path(o.store);
#endif
    s.services = AppServices::Options::forApp(o);
    s.soundLog = [](const std::string& line) { engine::Log::warning(line); };
    switch (mode) {
        case Mode::Window:
        case Mode::Web:
            // Browsers start sound only after the first touch; SDL resumes it then.
            s.soundCard = true;
            s.visuals = true;
            break;
        case Mode::Terminal:
            // --fast keeps to the null device, which still times every clip.
            s.soundCard = !o.fast;
            break;
        case Mode::Headless:
        case Mode::Test:
            break;
    }
    return s;
}

GameRoot::Setup GameRoot::Setup::forTest(uint64_t seed) {
    Setup s;
    s.mode = Mode::Test;
    s.seed = seed;
    s.quietStore = true;
    s.services = AppServices::Options::forTest();
    // As the desktop app calls: every seed plays the same game on any thread.
    s.services.fixedVoices = true;
    return s;
}

GameRoot::GameRoot(Setup setup) : mode_(setup.mode) {
    store_ = openStore(setup.storeFile, setup.quietStore);
    if (setup.soundCard) {
        audio_ = engine::makeAudioDevice(false, setup.soundLog);
    } else {
        auto null = std::make_unique<engine::NullAudioDevice>();
        nullAudio_ = null.get();
        audio_ = std::move(null);
    }
    services_ = AppServices::create(setup.services);
    engine_ = std::make_unique<engine::Engine>(*store_, setup.seed);
    engine::Engine& eng = *engine_;
    eng.setAudio(audio_.get());
    services_->attach(eng);
    if (setup.record)
        recorder_ = std::make_unique<record::GameRecorder>(
            eng, *store_, record::GameRecorder::Options{services_->build(), setup.seeded});
    engine::AudioDevice* audio = audio_.get();
    eng.addFrameStartHook([audio](engine::Engine& e) { audio->advance(e.unscaledDeltaTime()); });
    // The play log counts what sounded since the scene was loaded.
    eng.onSceneLoaded([audio](engine::Engine&) { audio->playLog().clear(); });
    if (setup.visuals)
        eng.onSceneLoaded([](engine::Engine& e) {
            if (e.scene()) scenes::addVisuals(*e.scene());
        });
    scenes::registerScenes(eng);
}

GameRoot::~GameRoot() {
    // The recorder lets go of the engine and the store first; the scene stops
    // its sounds and HTTP requests as the engine goes.
    recorder_.reset();
    engine_.reset();
}

}  // namespace tombola::app
