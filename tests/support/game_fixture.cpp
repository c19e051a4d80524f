/*
 * Wires an engine to in-memory settings and fixture-owned services, then steps it by hand. The
 * constructor attaches the services before registering scenes, and load enters one by name. After
 * that, frames counts frames, while simulate and runUntil add up game time.
 */
#include "support/game_fixture.hpp"

#include "scenes/scene_registry.hpp"

namespace tombola::test {

GameFixture::GameFixture(uint64_t seed)
    : store_(engine::SettingsStore::open_in_memory([](std::string_view) {})),
      voices_(engine::VoiceBank::Options{std::filesystem::path(), [](const std::string&) {}}),
      adverts_(engine::HouseAdvertContent::builtIn()) {
    // No test reaches out: the connection watch asks a closed loopback port
    // unless a test says otherwise.
    config_.network.connectionTestUrl = "http://127.0.0.1:9/";
    engine_ = std::make_unique<engine::Engine>(*store_, seed);
    engine_->setAudio(&audio_);
    engine_->setVoices(&voices_);
    engine_->setAdverts(&adverts_);
    engine_->setConfig(&config_);
    engine_->setUrlOpener(&links_);
    // Unscaled time keeps adverts and audio moving while game time is slowed or stopped.
    engine_->addFrameStartHook([this](engine::Engine& e) { adverts_.update(e.unscaledDeltaTime()); });
    engine_->addFrameStartHook([this](engine::Engine& e) { audio_.advance(e.unscaledDeltaTime()); });
    engine_->onSceneLoaded([this](engine::Engine&) { audio_.playLog().clear(); });
    scenes::registerScenes(*engine_);
}

void GameFixture::useHttp() {
    if (!http_) http_ = std::make_unique<engine::HttpClient>(*engine_, engine::HttpOptions{});
    engine_->setHttp(http_.get());
}

void GameFixture::load(const std::string& name) {
    engine_->loadSceneNow(name);
    frames(1);
}

void GameFixture::frames(int n) {
    for (int i = 0; i < n; ++i) engine_->frame(kFrame);
}

void GameFixture::simulate(double gameSeconds) {
    double t = 0;
    // Sixty steps of 1/60 can sum to just under 1; the margin avoids a 61st frame.
    while (t + 1e-9 < gameSeconds) {
        engine_->frame(kFrame);
        t += engine_->deltaTime();
        // With game time stopped, t would never reach the target.
        if (engine_->deltaTime() <= 0) break;
    }
}

bool GameFixture::runUntil(const std::function<bool()>& cond, double gameSeconds) {
    double t = 0;
    while (!cond()) {
        // The condition is tested first, so success on the last frame still counts.
        if (t >= gameSeconds) return false;
        engine_->frame(kFrame);
        t += engine_->deltaTime();
    }
    return true;
}

}  // namespace tombola::test
