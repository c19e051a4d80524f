#pragma once
// SDL's events into the input router: fingers, the mouse and the keys, with
// window positions turned into reference-screen coordinates. What only the
// window can act on (quit, full screen) comes back to the caller.

#include "engine/gfx/screen_fit.hpp"
#include "engine/input/input_router.hpp"

union SDL_Event;

namespace tombola::engine {

class SdlInput {
  public:
    enum class Signal { None, Quit, ToggleFullscreen, ToggleHall };

    explicit SdlInput(InputRouter& router) : router_(&router) {}
    // `windowWidth` x `windowHeight` in window coordinates (the mouse's).
    Signal handle(const SDL_Event& e, int windowWidth, int windowHeight);

  private:
    InputRouter* router_;
};

}  // namespace tombola::engine
