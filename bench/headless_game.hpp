#pragma once
// The app's engine, headless, for benchmarks and long runs: the settings
// store (a file or memory), the null audio device, the voice bank, the house
// adverts and every scene, on fixed real frames. One per thread is fine:
// engines share nothing but the synthesiser, which serialises itself.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/adverts/house_advert_service.hpp"
#include "engine/audio/null_audio_device.hpp"
#include "engine/audio/voice_bank.hpp"
#include "engine/config/app_config.hpp"
#include "engine/core/engine.hpp"
#include "engine/net/http_client.hpp"
#include "engine/store/settings_store.hpp"
#include "engine/system/url_opener.hpp"

namespace tombola::bench {

class HeadlessGame {
public:
    // An empty `storeFile` keeps the store in memory; `frameDt` is the real
    // seconds of a frame.
    explicit HeadlessGame(uint64_t seed, std::filesystem::path storeFile = {}, double frameDt = 1.0 / 60.0);
    ~HeadlessGame();
    HeadlessGame(const HeadlessGame&) = delete;
    HeadlessGame& operator=(const HeadlessGame&) = delete;

    engine::Engine& engine() { return *engine_; }
    engine::Scene& scene() { return *engine_->scene(); }
    engine::SettingsStore& store() { return *store_; }
    engine::NullAudioDevice& audio() { return audio_; }
    [[nodiscard]] double frameDt() const { return frameDt_; }

    void key(std::string_view name, int v) { store_->setInt(name, v); }
    void keyFloat(std::string_view name, float v) { store_->setFloat(name, v); }
    // Builds the scene and runs its first frame; false for an unknown scene.
    bool load(std::string_view scene);
    void frame() { engine_->frame(frameDt_); }
    // Frames until `done` holds or `gameSeconds` of game time pass; true if it held.
    // Time that stands still (a time scale of 0) counts frames as real time,
    // so a frozen game ends the wait instead of hanging.
    bool runUntil(const std::function<bool()>& done, double gameSeconds);
    void simulate(double gameSeconds);

    template <class T>
    T* component() {
        return engine_->scene() ? engine_->scene()->findComponent<T>() : nullptr;
    }

private:
    double frameDt_;
    std::unique_ptr<engine::SettingsStore> store_;
    engine::NullAudioDevice audio_;
    engine::VoiceBank voices_;
    engine::AppConfig config_;
    engine::HouseAdvertService adverts_;
    engine::UrlOpener links_{engine::UrlOpener::Mode::Headless};
    std::unique_ptr<engine::Engine> engine_;
    std::unique_ptr<engine::HttpClient> http_;
};

}  // namespace tombola::bench
