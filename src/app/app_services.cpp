#include "app/app_services.hpp"

#include "record/game_recorder.hpp"

#include "engine/audio/fixed_voice_clips.hpp"
#include "engine/config/config_loader.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/log.hpp"
#include "engine/system/asset_dir.hpp"
#include "engine/system/device_language.hpp"
#include "engine/system/environment.hpp"

namespace tombola::app {

namespace {

// The page packs its files at a fixed place; the desktop binary looks beside
// its own install prefix (or its build folder).
std::filesystem::path assetDir() {
#ifdef __EMSCRIPTEN__
    return TOMBOLA_ASSET_DIR;
#else
    const std::filesystem::path self = engine::AssetDir::executable();
    std::filesystem::path dir = engine::AssetDir::find(self, TOMBOLA_DATA_FROM_BIN);
    if (dir.empty())
        engine::Log::warning("no data folder beside " + (self.empty() ? std::string("this program") : self.string()) +
                             " (looked for " TOMBOLA_DATA_FROM_BIN " and assets); using the built-in adverts");
    return dir;
#endif
}

engine::HouseAdvertContent houseAdverts() {
    const std::filesystem::path dir = assetDir();
    if (dir.empty()) return engine::HouseAdvertContent::builtIn();
    return engine::HouseAdvertContent::load(dir / "adverts" / "house.txt");
}

}  // namespace

std::unique_ptr<AppServices> AppServices::create(const CliOptions& o) {
    auto s = std::make_unique<AppServices>();
    std::optional<std::filesystem::path> configFile;
    if (!o.config.empty()) configFile = o.config;
    s->config = engine::ConfigLoader::loadForApp(configFile, engine::Environment::process());
    engine::VoiceBank::Options voiceOptions;
    if (!o.voices.empty())
        voiceOptions.packFolder = o.voices;
    else if (!s->config.voices.folder.empty())
        voiceOptions.packFolder = s->config.voices.folder;
#ifndef __EMSCRIPTEN__
    // The synthesiser's clips come out a few samples longer or shorter after
    // other speech, and a call's length decides the tick the next spin starts
    // on: the one fixed set keeps every game replayable from its record.
    voiceOptions.fixedClips = &engine::FixedVoiceClips::instance();
#endif
    {
        const std::filesystem::path pack = voiceOptions.packFolder ? *voiceOptions.packFolder : engine::VoiceBank::defaultPackFolder();
        std::error_code ec;
        s->voicePack = !pack.empty() && std::filesystem::is_directory(pack, ec) && !std::filesystem::is_empty(pack, ec);
    }
    s->voices = std::make_unique<engine::VoiceBank>(voiceOptions);
    s->adverts = std::make_unique<engine::HouseAdvertService>(
        houseAdverts(),
        engine::HouseAdvertService::Options{s->config.adverts.account, 0, 5});
    // Headless runs and scripts record links instead of opening a browser.
    const bool headless = o.headless || !o.script.empty();
    s->links = std::make_unique<engine::UrlOpener>(headless ? engine::UrlOpener::Mode::Headless
                                                            : engine::UrlOpener::Mode::Desktop);
    return s;
}

std::string AppServices::build() const {
    // Recorded calls of another length time the game differently.
    return record::GameRecorder::thisBuild() + (voicePack ? " with a voice pack" : "");
}

void AppServices::attach(engine::Engine& eng) {
    eng.setVoices(voices.get());
    eng.setAdverts(adverts.get());
    eng.setConfig(&config);
    http = std::make_unique<engine::HttpClient>(eng);
    eng.setHttp(http.get());
    eng.setUrlOpener(links.get());
    eng.setDeviceLanguage(engine::DeviceLanguage::current());
    eng.addFrameStartHook([ads = adverts.get()](engine::Engine& e) { ads->update(e.unscaledDeltaTime()); });
    // An opener that has handed the address to the browser exits; collect it.
    eng.addFrameStartHook([l = links.get()](engine::Engine&) { l->poll(); });
}

}  // namespace tombola::app
