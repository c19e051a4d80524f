#pragma once
// The app's window with its OpenGL 3.3 core context: resizable, high-DPI
// aware, switchable to full screen. Opening fails with one log line (no
// display, no GL 3.3) and the caller carries on without a window.

#include <memory>
#include <string>

#include "engine/core/screen_metrics.hpp"

struct SDL_Window;

namespace tombola::render {

struct WindowConfig {
    std::string title = "Tombola";
    int width = 1280;
    int height = 720;
    bool fullscreen = false;
    bool vsync = true;
    bool hidden = false;
    // SDL falls back to drawing off screen when there is no display; that
    // serves screenshots, but nobody would see an interactive window.
    bool allowOffscreen = false;
};

class Window {
  public:
    // With `why` the reason for a failure is handed back instead of logged.
    static std::unique_ptr<Window> open(const WindowConfig& config, std::string* why = nullptr);
    // A further window drawn with `main`'s GL context (so one renderer's
    // textures and buffers serve both); `display` places it on that monitor,
    // full screen when the config asks. Null, with the reason, on failure.
    static std::unique_ptr<Window> openBeside(const Window& main, const WindowConfig& config,
                                              int display, std::string* why = nullptr);
    // Draws into this window from now on (the context follows).
    void makeCurrent() const;
    [[nodiscard]] unsigned id() const;
    // The monitor the window is on, and how many there are.
    [[nodiscard]] int displayIndex() const;
    static int displayCount();
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Size in window coordinates (what mouse and touch report) and in
    // drawable pixels (larger on high-DPI screens).
    void size(int& width, int& height) const;
    void drawableSize(int& width, int& height) const;
    // The window as the layouts see it: its size in density-independent
    // pixels and the drawable pixels per such pixel, from the high-DPI
    // drawable or, where the system scales by its dots per inch, from those.
    [[nodiscard]] engine::ScreenMetrics metrics() const;
    // Resizes the window to that many density-independent pixels.
    void resize(float width, float height);
    void toggleFullscreen();
    [[nodiscard]] bool fullscreen() const { return fullscreen_; }
    void swap();
    // Shows only this part of the back buffer (GL pixels, origin bottom
    // left) and leaves the back buffer as it is, where the driver can
    // (Mesa's GLX_MESA_copy_sub_buffer on X11): a small change then costs a
    // copy of its box, not of the whole window. False where it cannot; the
    // caller swaps instead.
    bool showPart(int x, int y, int width, int height);
    // The screen's refresh rate in frames a second (60 where it says none).
    [[nodiscard]] int refreshRate() const;
    [[nodiscard]] SDL_Window* handle() const { return window_; }
    [[nodiscard]] const std::string& glVersion() const { return glVersion_; }
    // Mesa's llvmpipe and its kin: multisampling there costs as much as the
    // whole rest of a frame.
    [[nodiscard]] bool softwareRenderer() const;

  private:
    Window() = default;
    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    bool ownsContext_ = true;
    bool vsync_ = true;
    bool fullscreen_ = false;
    std::string glVersion_;
#ifndef __EMSCRIPTEN__
    // Looked up on the first showPart(): the X display, window and entry point.
    bool partLooked_ = false;
    void* xDisplay_ = nullptr;
    unsigned long xWindow_ = 0;
    void (*copySubBuffer_)(void*, unsigned long, int, int, int, int) = nullptr;
#endif
};

}  // namespace tombola::render
