#pragma once
// What the app gives its engine beside the store and the sound device: the
// settings, the voice bank, the advertising service, the link opener and the
// HTTP client. The app reads its settings file and data folder; a test gets
// the same services from the compiled-in defaults, with nothing reaching out.

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "app/cli_options.hpp"
#include "engine/adverts/house_advert_service.hpp"
#include "engine/audio/audio_log.hpp"
#include "engine/audio/voice_bank.hpp"
#include "engine/config/app_config.hpp"
#include "engine/net/http_client.hpp"
#include "engine/system/url_opener.hpp"

namespace tombola::engine {
class Engine;
}

namespace tombola::app {

struct AppServices {
    struct Options {
        // The settings file (or the one named) and the environment, as the app
        // reads them; off: the compiled-in defaults, the connection watch asking
        // a closed loopback port.
        bool readSettings = true;
        std::optional<std::filesystem::path> configFile;
        // The voice pack: unset takes the settings' folder or the standard one;
        // an empty path means none.
        std::optional<std::filesystem::path> voicePack;
        // Clips from the process's one fixed set instead of the synthesiser's
        // of the moment, so a seed plays the same game after any other.
        bool fixedVoices = false;
        engine::AudioLog voiceLog;  // unset: stderr
        bool assetAdverts = true;   // the house adverts of the data folder; off: the built-in ones
        engine::UrlOpener::Mode links = engine::UrlOpener::Mode::Desktop;
        bool http = true;            // attach makes an HTTP client
        bool deviceLanguage = true;  // the machine's language; off: the engine's default

        static Options forApp(const CliOptions& options);
        static Options forTest();
    };

    engine::AppConfig config;
    std::unique_ptr<engine::VoiceBank> voices;
    std::unique_ptr<engine::HouseAdvertService> adverts;
    std::unique_ptr<engine::UrlOpener> links;
    std::unique_ptr<engine::HttpClient> http;  // made by attach: it runs on the engine's frames

    bool voicePack = false;  // recorded clips replace synthesised ones

    static std::unique_ptr<AppServices> create(const Options& options);
    static std::unique_ptr<AppServices> create(const CliOptions& options) {
        return create(Options::forApp(options));
    }
    // The build a game is recorded as played by.
    std::string build() const;
    // Hands them to the engine; the adverts advance with real time.
    void attach(engine::Engine& engine);
    // An HTTP client for the engine, if it has none yet.
    void useHttp(engine::Engine& engine, engine::HttpOptions options = {});

  private:
    Options options_;
};

}  // namespace tombola::app
