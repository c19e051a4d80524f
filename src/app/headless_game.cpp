#include "app/headless_game.hpp"

#include <algorithm>

#include "engine/audio/fixed_voice_clips.hpp"
#include "scenes/scene_registry.hpp"

namespace tombola::app {

namespace {
std::unique_ptr<engine::SettingsStore> openStore(const std::filesystem::path& file) {
    auto quiet = [](std::string_view) {};
    return file.empty() ? engine::SettingsStore::open_in_memory(quiet) : engine::SettingsStore::open(file, quiet);
}
}  // namespace

HeadlessGame::HeadlessGame(Options options)
    : frameDt_(options.frameDt),
      store_(openStore(options.storeFile)),
      voices_(engine::VoiceBank::Options{std::filesystem::path(), [](const std::string&) {},
                                         options.fixedVoices ? &engine::FixedVoiceClips::instance() : nullptr}),
      adverts_(engine::HouseAdvertContent::builtIn()) {
    // Nothing here reaches out: the connection watch asks a closed loopback port.
    config_.network.connectionTestUrl = "http://127.0.0.1:9/";
    engine_ = std::make_unique<engine::Engine>(*store_, options.seed);
    engine_->setAudio(&audio_);
    engine_->setVoices(&voices_);
    engine_->setAdverts(&adverts_);
    engine_->setConfig(&config_);
    engine_->setUrlOpener(&links_);
    if (options.http) useHttp();
    engine_->addFrameStartHook([this](engine::Engine& e) { adverts_.update(e.unscaledDeltaTime()); });
    engine_->addFrameStartHook([this](engine::Engine& e) { audio_.advance(e.unscaledDeltaTime()); });
    engine_->onSceneLoaded([this](engine::Engine&) { audio_.playLog().clear(); });
    // Seeded runs stay reproducible: their game seeds come from the engine's generator.
    if (options.record)
        recorder_ = std::make_unique<record::GameRecorder>(*engine_, *store_, record::GameRecorder::Options{{}, true});
    scenes::registerScenes(*engine_);
}

HeadlessGame::~HeadlessGame() {
    // The scene stops its sounds and HTTP requests as it goes.
    recorder_.reset();
    engine_.reset();
}

void HeadlessGame::useHttp(engine::HttpOptions options) {
    if (!http_) http_ = std::make_unique<engine::HttpClient>(*engine_, options);
    engine_->setHttp(http_.get());
}

bool HeadlessGame::load(std::string_view name) {
    if (!engine_->loadSceneNow(name)) return false;
    frame();
    return true;
}

void HeadlessGame::frames(int n) {
    for (int i = 0; i < n; ++i) frame();
}

bool HeadlessGame::runUntil(const std::function<bool()>& done, double gameSeconds) {
    double t = 0;
    while (!done()) {
        if (t >= gameSeconds) return false;
        frame();
        t += std::max(engine_->deltaTime(), frameDt_ * 0.05);
    }
    return true;
}

void HeadlessGame::simulate(double gameSeconds) {
    runUntil([] { return false; }, gameSeconds);
}

}  // namespace tombola::app
