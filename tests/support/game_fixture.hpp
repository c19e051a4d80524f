#pragma once
// The app's engine, headless: an in-memory store, the null audio device with
// its play log, the voice bank and every scene. Tests set keys, load a scene
// and run frames of 1/60 s real time.

#include <functional>
#include <memory>
#include <string>

#include "engine/adverts/house_advert_service.hpp"
#include "engine/audio/null_audio_device.hpp"
#include "engine/config/app_config.hpp"
#include "engine/net/http_client.hpp"
#include "engine/system/url_opener.hpp"
#include "engine/audio/voice_bank.hpp"
#include "engine/core/engine.hpp"
#include "engine/store/settings_store.hpp"

namespace tombola::test {

class GameFixture {
public:
    static constexpr double kFrame = 1.0 / 60.0;

    explicit GameFixture(uint64_t seed = 1);

    engine::Engine& engine() { return *engine_; }
    engine::Scene& scene() { return *engine_->scene(); }
    engine::SettingsStore& store() { return *store_; }
    engine::NullAudioDevice& audio() { return audio_; }
    // The app's other services: settings, house adverts, HTTP and links
    // (links are recorded, never opened).
    engine::AppConfig& config() { return config_; }
    engine::HouseAdvertService& adverts() { return adverts_; }
    engine::HttpClient& http() { return *http_; }
    // Gives the engine an HTTP client, so the connection watch really asks
    // its address. Without one the watch stays quiet (most tests).
    void useHttp();
    engine::UrlOpener& links() { return links_; }

    void key(const std::string& name, int v) { store_->setInt(name, v); }
    void keyFloat(const std::string& name, float v) { store_->setFloat(name, v); }
    void load(const std::string& scene);
    void frames(int n);
    // Game seconds, by frames.
    void simulate(double gameSeconds);
    // Runs frames until the condition holds; false if `gameSeconds` pass first.
    bool runUntil(const std::function<bool()>& cond, double gameSeconds);

    engine::Object* find(const std::string& name) { return scene().find(name); }
    template <class T>
    T* component() {
        return scene().findComponent<T>();
    }

private:
    std::unique_ptr<engine::SettingsStore> store_;
    engine::NullAudioDevice audio_;
    engine::VoiceBank voices_;
    engine::AppConfig config_;
    engine::HouseAdvertService adverts_;
    engine::UrlOpener links_{engine::UrlOpener::Mode::Headless};
    std::unique_ptr<engine::Engine> engine_;
    std::unique_ptr<engine::HttpClient> http_;
};

}  // namespace tombola::test
