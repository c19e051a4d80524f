#pragma once
// An engine over an in-memory store with a fixed 1/60 s frame, and a scene
// built by the test itself.

#include <functional>
#include <memory>

#include "engine/core/engine.hpp"
#include "engine/store/settings_store.hpp"

namespace tombola::test {

class EngineFixture {
  public:
    static constexpr double kFrame = 1.0 / 60.0;

    EngineFixture()
        : store_(engine::SettingsStore::openInMemory([](std::string_view) {})),
          engine_(*store_, 1) {}

    engine::Scene& load(std::function<void(engine::Scene&)> build) {
        engine_.registerScene("t", std::move(build));
        engine_.loadSceneNow("t");
        return *engine_.scene();
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) engine_.frame(kFrame);
    }
    engine::Engine& engine() { return engine_; }
    engine::Scene& scene() { return *engine_.scene(); }

  private:
    std::unique_ptr<engine::SettingsStore> store_;
    engine::Engine engine_;
};

}  // namespace tombola::test
