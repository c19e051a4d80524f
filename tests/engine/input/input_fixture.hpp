#pragma once
// A scene of interface elements for the input tests: a spin button, a
// button that takes no presses, a hold button, a slider, a button on a
// hidden layer and two overlapping buttons on layers of different depth;
// each counts what reached it. Touches that hit nothing are counted too.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/engine_fixture.hpp"
#include "engine/input/input_router.hpp"
#include "engine/input/key_bindings.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/slider.hpp"

namespace tombola::test {

struct Counts {
    int spin = 0, off = 0, holdDown = 0, holdUp = 0, hidden = 0, low = 0, high = 0, sliderDown = 0,
        sliderUp = 0, mute = 0;
    std::vector<float> slider;
    std::vector<std::pair<float, float>> sceneTouches;
};

class InputFixture : public ::testing::Test {
  protected:
    EngineFixture f;
    Counts n;
    engine::InputRouter router{f.engine()};

    engine::Button& button(engine::Scene& s, engine::Object& parent, const char* name,
                           engine::Rect r, int& count) {
        auto& b = s.create(name, &parent).add<engine::Button>();
        b.rect = r;
        b.onClick.push_back([&count] { ++count; });
        return b;
    }

    void SetUp() override {
        f.load([this](engine::Scene& s) {
            using namespace engine;
            Object& canvas = s.create("canvas");
            canvas.add<Layer>().depth = 1;
            button(s, canvas, "btnGira", {1700, 950, 300, 150}, n.spin);
            button(s, canvas, "btnApagado", {300, 950, 200, 100}, n.off).interactable = false;
            button(s, canvas, "btnAudio", {600, 950, 100, 100}, n.mute);
            auto& hold = s.create("mantener", &canvas).add<Button>();
            hold.rect = {960, 950, 200, 100};
            hold.onDown.push_back([this] { ++n.holdDown; });
            hold.onUp.push_back([this] { ++n.holdUp; });
            auto& sl = s.create("deslizador", &canvas).add<Slider>();
            sl.rect = {960, 700, 400, 60};
            sl.minValue = 0.5f;
            sl.maxValue = 3.0f;
            sl.setValueQuiet(1.0f);
            sl.onValueChanged.push_back([this](float v) { n.slider.push_back(v); });
            sl.onDown.push_back([this] { ++n.sliderDown; });
            sl.onRelease.push_back([this] { ++n.sliderUp; });

            Object& hiddenLayer = s.create("oculto");
            hiddenLayer.add<Layer>().shown = false;
            button(s, hiddenLayer, "btnOculto", {960, 300, 300, 150}, n.hidden);
            // Two buttons over the same spot: the deeper layer is on top.
            Object& low = s.create("bajo");
            low.add<Layer>().depth = 2;
            button(s, low, "btnBajo", {400, 300, 300, 150}, n.low);
            Object& high = s.create("alto");
            high.add<Layer>().depth = 5;
            button(s, high, "btnAlto", {400, 300, 200, 100}, n.high);

            auto& keys = s.create("teclas").add<KeyBindings>();
            keys.bind("spin", "btnGira");
            keys.bind("mute", "btnAudio");
            keys.bind("auto", "btnApagado");
            s.setTouchHandler([this](float x, float y) { n.sceneTouches.emplace_back(x, y); });
        });
    }

    void tap(float x, float y, int64_t pointer = engine::InputRouter::kMouse) {
        router.pointerDown(x, y, pointer);
        router.pointerUp(x, y, pointer);
    }
};

}  // namespace tombola::test
