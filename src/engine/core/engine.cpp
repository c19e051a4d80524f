#include "engine/core/engine.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/log.hpp"

namespace tombola::engine {

Engine::Engine(SettingsStore& store, uint64_t seed) : store_(&store), rng_(seed) {}

Engine::~Engine() { scene_.reset(); }

void Engine::registerScene(std::string name, SceneBuilder builder) {
    builders_[std::move(name)] = std::move(builder);
}

std::vector<std::string> Engine::sceneNames() const {
    std::vector<std::string> names;
    for (const auto& [name, builder] : builders_) names.push_back(name);
    return names;
}

bool Engine::hasScene(std::string_view name) const { return builders_.count(name) > 0; }

void Engine::loadScene(std::string_view name) { pendingLoad_ = std::string(name); }

bool Engine::loadSceneNow(std::string_view name) {
    if (!hasScene(name)) {
        Log::error("no scene named \"" + std::string(name) + "\"");
        return false;
    }
    pendingLoad_.clear();
    buildScene(std::string(name));
    return true;
}

void Engine::buildScene(const std::string& name) {
    // The old scene ends completely (its sequences, objects and systems)
    // before the new one is built.
    scene_.reset();
    ++busy_;
    scene_ = std::make_unique<Scene>(*this, name);
    ++scenesBuilt_;
    for (auto& setup : sceneSetups_) setup(*scene_);
    builders_.find(name)->second(*scene_);
    scene_->flushAwake();
    scene_->applyLayout(screenVersion_);
    --busy_;
    for (const std::string& missing : scene_->missingReferences())
        Log::error("scene \"" + name + "\": " + missing + " is required and not set");
    for (auto& hook : sceneLoadedHooks_) hook(*this);
}

void Engine::setScreen(const ScreenMetrics& screen) {
    ScreenMetrics s = screen;
    // A minimised window reports nothing; keep a size the layouts can use.
    if (!(s.width >= 1) || !(s.height >= 1)) return;
    if (!(s.pixelRatio > 0)) s.pixelRatio = 1;
    if (s == screen_) return;
    screen_ = s;
    ++screenVersion_;
}

void Engine::setTimeScale(float scale) {
    // A scale that is not a finite number, or a negative one, would freeze or
    // reverse the game; keep the current one.
    if (!std::isfinite(scale) || scale < 0.0f) {
        Log::warning("ignored a time scale of " + std::to_string(scale));
        return;
    }
    timeScale_ = scale;
}

void Engine::frame(double realDt) {
    if (!std::isfinite(realDt) || realDt < 0) realDt = 0;
    ++frames_;
    inFrame_ = true;
    realDt_ = realDt;
    realTime_ += realDt;
    const double gameDt = realDt * static_cast<double>(timeScale_);
    // A long frame (a slow phone, a fast drum) is played as the short steps
    // of a quick machine, drawn once: every reaction to the physics (the
    // chute closing behind a ball in the exit) and every short wait of a
    // sequence comes as soon after its cause in game time as it would at
    // full frame rate, and the physics never has more to catch up on than
    // a few fixed steps.
    const int steps = std::max(1, static_cast<int>(std::ceil(gameDt / kLongestGameStep - 1e-3)));
    dt_ = gameDt;
    for (auto& hook : frameStartHooks_) hook(*this);
    // Within a step, both clocks read that step's share of the frame.
    dt_ = gameDt / steps;
    realDt_ = realDt / steps;
    for (int i = 0; i < steps && scene_ && pendingLoad_.empty(); ++i) {
        Scene& s = *scene_;
        s.beginFrame(dt_);
        // A turned or resized window is laid out before its touches land.
        s.applyLayout(screenVersion_);
        if (i == 0 && inputHook_) inputHook_(*this);
        ++busy_;
        s.stepSystems(dt_);
        s.runUpdates();
        s.runSequences();
        s.runAnimators(dt_);
        s.endFrame();
        --busy_;
    }
    // Outside the steps, the clocks read the whole frame's time.
    dt_ = gameDt;
    realDt_ = realDt;
    if (!pendingLoad_.empty()) {
        std::string name = std::move(pendingLoad_);
        pendingLoad_.clear();
        if (hasScene(name))
            buildScene(name);
        else
            Log::error("no scene named \"" + name + "\"");
    }
    if (renderHook_) renderHook_(*this);
    inFrame_ = false;
}

}  // namespace tombola::engine
