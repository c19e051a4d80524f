#include "app/app_services.hpp"

#include "engine/config/config_loader.hpp"
#include "engine/core/engine.hpp"
#include "engine/system/environment.hpp"

namespace tombola::app {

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
    s->voices = std::make_unique<engine::VoiceBank>(voiceOptions);
    s->adverts = std::make_unique<engine::HouseAdvertService>(
        engine::HouseAdvertContent::load(TOMBOLA_ASSET_DIR "/adverts/house.txt"),
        engine::HouseAdvertService::Options{s->config.adverts.account, 0, 5});
    return s;
}

void AppServices::attach(engine::Engine& eng) {
    eng.setVoices(voices.get());
    eng.setAdverts(adverts.get());
    eng.setConfig(&config);
    eng.addFrameStartHook([ads = adverts.get()](engine::Engine& e) { ads->update(e.unscaledDeltaTime()); });
}

}  // namespace tombola::app
