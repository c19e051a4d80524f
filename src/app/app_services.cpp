#include "app/app_services.hpp"

#include "engine/audio/fixed_voice_clips.hpp"
#include "engine/config/config_loader.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/log.hpp"
#include "engine/system/asset_dir.hpp"
#include "engine/system/device_language.hpp"
#include "engine/system/environment.hpp"
#include "record/game_recorder.hpp"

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
        engine::Log::warning("no data folder beside " +
                             (self.empty() ? std::string("this program") : self.string()) +
                             " (looked for " TOMBOLA_DATA_FROM_BIN
                             " and assets); using the built-in adverts");
    return dir;
#endif
}

engine::HouseAdvertContent houseAdverts() {
    const std::filesystem::path dir = assetDir();
    if (dir.empty()) return engine::HouseAdvertContent::builtIn();
    return engine::HouseAdvertContent::load(dir / "adverts" / "house.txt");
}

}  // namespace

AppServices::Options AppServices::Options::forApp(const CliOptions& o) {
    Options s;
    if (!o.config.empty()) s.configFile = o.config;
    if (!o.voices.empty()) s.voicePack = o.voices;
#ifndef __EMSCRIPTEN__
    // The synthesiser's clips come out a few samples longer or shorter after
    // other speech, and a call's length decides the tick the next spin starts
    // on: the one fixed set keeps every game replayable from its record.
    s.fixedVoices = true;
#endif
    // Headless runs and scripts record links instead of opening a browser.
    const bool headless = o.headless || !o.script.empty();
    s.links = headless ? engine::UrlOpener::Mode::Headless : engine::UrlOpener::Mode::Desktop;
    return s;
}

AppServices::Options AppServices::Options::forTest() {
    Options s;
    s.readSettings = false;
    s.voicePack = std::filesystem::path();
    s.voiceLog = [](const std::string&) {};
    s.assetAdverts = false;
    s.links = engine::UrlOpener::Mode::Headless;
    s.http = false;
    s.deviceLanguage = false;
    return s;
}

std::unique_ptr<AppServices> AppServices::create(const Options& o) {
    auto s = std::make_unique<AppServices>();
    s->options_ = o;
    if (o.readSettings) {
        s->config = engine::ConfigLoader::loadForApp(o.configFile, engine::Environment::process());
    } else {
        // Nothing here reaches out: the connection watch asks a closed loopback port.
        s->config.network.connectionTestUrl = "http://127.0.0.1:9/";
    }
    engine::VoiceBank::Options voiceOptions;
    if (o.voicePack)
        voiceOptions.packFolder = *o.voicePack;
    else if (!s->config.voices.folder.empty())
        voiceOptions.packFolder = s->config.voices.folder;
    if (o.voiceLog) voiceOptions.log = o.voiceLog;
    if (o.fixedVoices) voiceOptions.fixedClips = &engine::FixedVoiceClips::instance();
    {
        const std::filesystem::path pack = voiceOptions.packFolder
                                               ? *voiceOptions.packFolder
                                               : engine::VoiceBank::defaultPackFolder();
        std::error_code ec;
        s->voicePack = !pack.empty() && std::filesystem::is_directory(pack, ec) &&
                       !std::filesystem::is_empty(pack, ec);
    }
    s->voices = std::make_unique<engine::VoiceBank>(voiceOptions);
    s->adverts = std::make_unique<engine::HouseAdvertService>(
        o.assetAdverts ? houseAdverts() : engine::HouseAdvertContent::builtIn(),
        engine::HouseAdvertService::Options{s->config.adverts.account, 0, 5});
    s->links = std::make_unique<engine::UrlOpener>(o.links);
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
    if (options_.http) useHttp(eng);
    eng.setUrlOpener(links.get());
    if (options_.deviceLanguage) eng.setDeviceLanguage(engine::DeviceLanguage::current());
    eng.addFrameStartHook(
        [ads = adverts.get()](engine::Engine& e) { ads->update(e.unscaledDeltaTime()); });
    // An opener that has handed the address to the browser exits; collect it.
    eng.addFrameStartHook([l = links.get()](engine::Engine&) { l->poll(); });
}

void AppServices::useHttp(engine::Engine& eng, engine::HttpOptions httpOptions) {
    if (!http) http = std::make_unique<engine::HttpClient>(eng, httpOptions);
    eng.setHttp(http.get());
}

}  // namespace tombola::app
