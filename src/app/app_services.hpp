#pragma once
// What the app gives its engine beside the store and the sound device: the
// settings file, the voice bank and the advertising service. The same for the
// windowed and the headless run.

#include <memory>

#include "app/cli_options.hpp"
#include "engine/adverts/house_advert_service.hpp"
#include "engine/audio/voice_bank.hpp"
#include "engine/config/app_config.hpp"
#include "engine/net/http_client.hpp"
#include "engine/system/url_opener.hpp"

namespace tombola::engine {
class Engine;
}

namespace tombola::app {

struct AppServices {
    engine::AppConfig config;
    std::unique_ptr<engine::VoiceBank> voices;
    std::unique_ptr<engine::HouseAdvertService> adverts;
    std::unique_ptr<engine::UrlOpener> links;
    std::unique_ptr<engine::HttpClient> http;  // made by attach: it runs on the engine's frames

    bool voicePack = false;  // recorded clips replace synthesised ones

    static std::unique_ptr<AppServices> create(const CliOptions& options);
    // The build a game is recorded as played by.
    std::string build() const;
    // Hands them to the engine; the adverts advance with real time.
    void attach(engine::Engine& engine);
};

}  // namespace tombola::app
