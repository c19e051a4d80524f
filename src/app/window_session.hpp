#pragma once
// One run of the windowed app once its window and renderer are open: the
// game put together, SDL's events taken as input, frames drawn on demand and
// shown, the hall display following the game, and a screenshot when one is
// asked for.

#include <chrono>
#include <memory>
#include <optional>
#include <string>

#include "app/cli_options.hpp"
#include "app/frame_log.hpp"
#include "app/frame_stepper.hpp"
#include "app/game_root.hpp"
#include "app/hall_window.hpp"
#include "engine/input/input_router.hpp"
#include "engine/input/sdl_input.hpp"
#include "hall/hall_source.hpp"

namespace tombola::hall {
class HallRenderer;
}
namespace tombola::render {
class Renderer;
class Window;
}  // namespace tombola::render

namespace tombola::app {

class WindowSession {
  public:
    using Clock = std::chrono::steady_clock;

    WindowSession(const CliOptions& options, render::Window& window, render::Renderer& renderer,
                  int samples, Clock::time_point started);
    ~WindowSession();
    WindowSession(const WindowSession&) = delete;
    WindowSession& operator=(const WindowSession&) = delete;

    // Plays until the caller quits (or the script or screenshot is done);
    // the process's exit code.
    int run();

  private:
    struct Screenshot {
        std::string path;
        double after = 0;
        double gameTime = 0;
        bool taken = false;
        bool ok = false;
    };

    void takeEvents(engine::Engine& e);
    void onRender(engine::Engine& e);
    void takeScreenshot(engine::Engine& e);
    bool writeHallScreenshot(engine::Engine& e);
    // Runs the script, or loads the first scene; an exit code when the run
    // ends there.
    std::optional<int> start();
    int runLoop();
    // Draws the latest tick; whether a picture was drawn.
    bool draw();
    // Shows a frame drawn (a frame not drawn is the one on screen already).
    void show();
    void drawAndShow();

    const CliOptions& o_;
    render::Window& window_;
    render::Renderer& renderer_;
    const int samples_;
    const Clock::time_point started_;
    const bool shotRun_;
    const bool software_;

    GameRoot root_;
    engine::InputRouter router_;
    engine::SdlInput sdlInput_;
    // The players' screen follows the game from its state; H, the game
    // menu's HALL button or --hall open it.
    hall::HallSource hallSource_;
    HallWindow hallWindow_;
    std::unique_ptr<hall::HallRenderer> hallShot_;

    Screenshot shot_;
    int scriptResult_ = 0;
    bool firstFrame_ = true;
    // What the frame loop learns of each frame: whether it took input and
    // whether its picture changed (see IdleWatch).
    bool tookInput_ = false, pictureChanged_ = false, holdInput_ = false, catchingUp_ = false,
         lastDrew_ = false;
    FrameLog frames_;
    FrameStepper stepper_;
};

}  // namespace tombola::app
