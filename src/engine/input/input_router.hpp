#pragma once
// Hands touches, mouse and keys to the current scene. A touch goes first to
// the topmost drawn button or slider under it (see WidgetStack); a button
// is pressed down, released when the touch lifts, and clicked if it lifts over
// it; a slider follows the touch while held. A touch over no such element
// goes to the scene's touch handler (Scene::touch). The engine's pointer
// follows the touch. One pointer at a time: other fingers are ignored while
// one is down. Coordinates are the 1920x1080 reference screen.
//
// The second click of a double click lands where the first did; when the
// first opened another screen, the button there now is not the one clicked,
// and it does not take that touch: a press opens a screen, and the same
// touch cannot press a button of the screen it opened.

#include <cstdint>

#include "engine/core/ref.hpp"
#include "engine/input/key_bindings.hpp"

namespace tombola::engine {

class Engine;
class Scene;
class Button;
class Slider;

class InputRouter {
  public:
    static constexpr int64_t kMouse = -1;

    explicit InputRouter(Engine& engine) : engine_(&engine) {}

    void pointerDown(float x, float y, int64_t pointer = kMouse);
    void pointerMove(float x, float y, int64_t pointer = kMouse);
    void pointerUp(float x, float y, int64_t pointer = kMouse);
    // Presses the button bound to the key's action; false if nothing ran.
    // The back key with nothing bound closes the app where the engine says
    // the back button may.
    bool keyPress(Key key);

    // A second touch this soon after a click, this close to it, is part of
    // the same double click (real seconds; reference-screen units).
    static constexpr double kDoubleClickSeconds = 0.5;
    static constexpr float kDoubleClickReach = 24.0f;

    [[nodiscard]] bool pointerHeld() const { return active_; }
    [[nodiscard]] float pointerX() const { return x_; }
    [[nodiscard]] float pointerY() const { return y_; }

  private:
    void track(float x, float y, bool held);
    static void slide(Slider& s, float x);

    Engine* engine_;
    bool active_ = false;
    int64_t pointer_ = kMouse;
    float x_ = 0, y_ = 0;
    Ref<Button> button_;
    Ref<Slider> slider_;
    // The last click: when, where, and on what.
    double clickTime_ = -1e9;
    float clickX_ = 0, clickY_ = 0;
    const Button* clicked_ = nullptr;
};

}  // namespace tombola::engine
