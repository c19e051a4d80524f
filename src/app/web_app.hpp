#pragma once
// The app in a browser tab: the same engine, scenes and renderer as the
// windowed app, but the browser calls frame() on its animation frames
// instead of a loop of our own, and everything lives on the heap for as long
// as the page does. Frames come on demand, as in the window: once a frame
// says the app may rest, the page asks for no more animation frames until
// an event or the time idleFor() gives. The canvas is drawn at the screen's pixel density up to
// a cap, so phones with very dense screens stay smooth.

#include <chrono>
#include <memory>
#include <optional>
#include <string>

#include "app/cli_options.hpp"
#include "app/frame_stepper.hpp"
#include "app/game_root.hpp"
#include "app/idle_watch.hpp"
#include "app/web_hall_link.hpp"
#include "engine/audio/audio_device.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/screen_metrics.hpp"
#include "engine/input/input_router.hpp"
#include "engine/input/sdl_input.hpp"
#include "engine/script/scenario_runner.hpp"
#include "engine/store/settings_store.hpp"
#include "hall/hall_source.hpp"
#include "render/renderer.hpp"
#include "render/window.hpp"

namespace tombola::app {

class WebApp {
  public:
    // Drawing pixels per CSS pixel at most, and drawing pixels at most.
    static constexpr double kMaxPixelRatio = 3.0;
    static constexpr double kMaxPixels = 2560.0 * 1600.0;

    // Null, with one logged line, when there is no WebGL 2.
    static std::unique_ptr<WebApp> start(const CliOptions& options);

    // Runs the ticks due; false when the app may now rest (see IdleWatch).
    bool frame();
    // Real seconds the app may rest before its next frame (infinity: until
    // an event); 0 while it is busy.
    [[nodiscard]] double idleFor() const { return idle_ ? idle_->idleFor() : 0; }
    // Draws the latest tick, if its picture differs from the one shown.
    void draw(engine::Engine& engine);
    // The page saw an event: frames until a tick has taken it.
    void wake() { woken_ = true; }

    // The test hook: a scenario expression's value as text ("" when absent
    // or malformed), and a scenario script run between two frames.
    std::string evaluate(const std::string& expression);
    int run(const std::string& script);

    [[nodiscard]] int framesDrawn() const { return framesDrawn_; }
    [[nodiscard]] int framesRun() const { return framesRun_; }
    [[nodiscard]] double firstFrameMs() const { return firstFrameMs_; }
    [[nodiscard]] std::string sceneName() const;
    // Where an interface object is on the page, "x y w h" in CSS pixels
    // (centre and size), so a test can tap it like a finger; "" if not shown.
    [[nodiscard]] std::string screenRect(const std::string& object) const;
    // The newest game on record as its JSON export ("" when none), from what
    // the store has committed.
    [[nodiscard]] std::string newestRecord() const;

  private:
    WebApp() = default;
    void fitCanvas();
    [[nodiscard]] engine::ScreenMetrics metrics() const;
    engine::Engine& engine() const { return root_->engine(); }

    std::chrono::steady_clock::time_point started_;
    std::chrono::steady_clock::time_point last_;
    FrameStepper stepper_;
    CliOptions options_;
    std::unique_ptr<render::Window> window_;
    std::unique_ptr<render::Renderer> renderer_;
    std::unique_ptr<GameRoot> root_;
    std::unique_ptr<engine::InputRouter> router_;
    std::unique_ptr<engine::SdlInput> input_;
    engine::ScriptProbes probes_;
    // The players' screen in another window follows this game's state.
    std::unique_ptr<hall::HallSource> hall_;
    WebHallLink hallLink_;
    uint64_t hallSent_ = 0;
    std::unique_ptr<IdleWatch> idle_;
    bool tookInput_ = false, pictureChanged_ = false, holdInput_ = false, catchingUp_ = false;
    bool woken_ = false;  // an event came: busy until a tick has taken it
    bool lastDrew_ = false;
    // The last frame's changes were all too small to draw: the next
    // animation frame runs nothing (unless an event came), the one after it
    // both frames' ticks.
    bool passNext_ = false;
    int framesDrawn_ = 0;
    int framesRun_ = 0;
    double firstFrameMs_ = 0;
};

}  // namespace tombola::app
