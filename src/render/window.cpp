/*
 * Wraps an SDL window and its OpenGL context. open() starts the video system, makes the window and
 * then the context, and the window it returns owns all three. openBeside() adds a window that
 * borrows the main one's context, so the main window must outlive it. With several windows,
 * makeCurrent() must be called on the one to be drawn before any GL work or swap(). The remaining
 * methods answer questions about size, density, refresh rate and renderer.
 */
#include "render/window.hpp"

#include <SDL.h>
#ifndef __EMSCRIPTEN__
#include <SDL_syswm.h>
#endif

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/core/log.hpp"
#include "render/gl.hpp"

namespace tombola::render {

// Each failing step undoes the earlier ones in reverse order before returning null, so nothing
// stays open. The reason goes to `why` if given, otherwise to the log.
std::unique_ptr<Window> Window::open(const WindowConfig& config, std::string* why) {
    auto fail = [why](const std::string& reason) {
        if (why)
            *why = reason;
        else
            engine::Log::warning(reason);
    };
    // Without a Wayland socket, asking the Wayland library only gets its own
    // complaint printed; go straight to X11 (or SDL's off-screen fallback).
#ifndef __EMSCRIPTEN__
    const char* wayland = SDL_getenv("WAYLAND_DISPLAY");
    // The hint has to be set before the video system starts, as that is when SDL picks its driver.
    // A driver named by the user in SDL_VIDEODRIVER is left alone, and an empty WAYLAND_DISPLAY
    // counts as none.
    if ((!wayland || !*wayland) && !SDL_getenv("SDL_VIDEODRIVER"))
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11,offscreen");
#endif
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        fail(std::string("no display (") + SDL_GetError() + ")");
        return nullptr;
    }
    // SDL may return null here, which std::string must not be built from. The name is kept for the
    // driver test and for the description in glVersion_.
    const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    if ((driver == "offscreen" || driver == "dummy") && !config.allowOffscreen) {
        fail("no display (no X11 or Wayland; SDL offers only its " + driver + " video driver)");
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
#ifdef __EMSCRIPTEN__
    // OpenGL ES 3.0 is WebGL 2 in the browser.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
#else
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
#endif
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    // Frames are drawn off screen and copied onto the window: it needs no
    // depth buffer of its own (at 3840x2160 that is 33 MB).
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    // Smoothing is done in an off-screen multisampled target, so the window
    // itself needs no multisampled visual (Xvfb rarely offers one).
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, 0);

    // The GL attributes above must be set before this window is made, since SDL chooses its pixel
    // format from them.
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (config.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    if (config.hidden) flags |= SDL_WINDOW_HIDDEN;
    SDL_Window* w = SDL_CreateWindow(config.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                     SDL_WINDOWPOS_CENTERED, config.width, config.height, flags);
    if (!w) {
        fail(std::string("cannot open a window (") + SDL_GetError() + ")");
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    SDL_GLContext ctx = SDL_GL_CreateContext(w);
    if (!ctx) {
        fail(std::string("no OpenGL 3.3 core context (") + SDL_GetError() + ")");
        SDL_DestroyWindow(w);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    std::unique_ptr<Window> win(new Window());
    win->window_ = w;
    win->context_ = ctx;
    win->fullscreen_ = config.fullscreen;
    win->vsync_ = config.vsync;
    // The interval belongs to the current context, and SDL_GL_CreateContext has just made this one
    // current.
    SDL_GL_SetSwapInterval(config.vsync ? 1 : 0);
    // glGetString can return null, hence the "?" below. softwareRenderer() later searches the
    // combined text, so the renderer's name must stay in it.
    const auto* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    win->glVersion_ = std::string(version ? version : "?") + " on " + (renderer ? renderer : "?") +
                      " (" + driver + ")";
    return win;
}

// The context goes before its window, and the video system last, because both depend on it.
Window::~Window() {
    if (!ownsContext_) {
        // A window beside the main one: the context and the video system
        // stay with the main window.
        if (window_) SDL_DestroyWindow(window_);
        return;
    }
    if (context_) SDL_GL_DeleteContext(context_);
    if (window_) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

// The video system must be running already through `main`, and it is not started again here. The
// GL attributes set by open() still apply, which gives this window a pixel format the shared
// context can draw to.
std::unique_ptr<Window> Window::openBeside(const Window& main, const WindowConfig& config,
                                           int display, std::string* why) {
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (config.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    if (config.hidden) flags |= SDL_WINDOW_HIDDEN;
    // SDL packs the display number into the position value, so the same value serves for x and y
    // and centres the window on that display.
    const int at = static_cast<int>(SDL_WINDOWPOS_CENTERED_DISPLAY(static_cast<unsigned>(display)));
    SDL_Window* w =
        SDL_CreateWindow(config.title.c_str(), at, at, config.width, config.height, flags);
    if (!w) {
        if (why) *why = std::string("cannot open a window (") + SDL_GetError() + ")";
        return nullptr;
    }
    std::unique_ptr<Window> win(new Window());
    win->window_ = w;
    win->context_ = main.context_;
    win->ownsContext_ = false;
    // Only the main window waits for the screen's refresh: two waits a frame
    // would halve the caller's frame rate.
    win->vsync_ = false;
    win->fullscreen_ = config.fullscreen;
    win->glVersion_ = main.glVersion_;
    // The context stays with the main window until the new one is drawn.
    main.makeCurrent();
    return win;
}

// The swap interval is set on each switch because windows may share one context; otherwise the
// setting of the window made current before would carry over.
void Window::makeCurrent() const {
    SDL_GL_MakeCurrent(window_, context_);
    SDL_GL_SetSwapInterval(vsync_ ? 1 : 0);
}

unsigned Window::id() const { return SDL_GetWindowID(window_); }

int Window::displayIndex() const { return SDL_GetWindowDisplayIndex(window_); }

int Window::displayCount() { return SDL_GetNumVideoDisplays(); }

void Window::size(int& width, int& height) const { SDL_GetWindowSize(window_, &width, &height); }

void Window::drawableSize(int& width, int& height) const {
    SDL_GL_GetDrawableSize(window_, &width, &height);
}

namespace {

// The display's dots per inch across, or 0 where the system does not say.
float displayDpi(SDL_Window* w) {
    float hdpi = 0;
    // Written as !(hdpi > 0) so that a NaN is turned away along with zero and negative values.
    if (SDL_GetDisplayDPI(SDL_GetWindowDisplayIndex(w), nullptr, &hdpi, nullptr) != 0 ||
        !(hdpi > 0))
        return 0.0f;
    return hdpi;
}

float dpiScale(SDL_Window* w) { return engine::ScreenMetrics::dpiScale(displayDpi(w)); }

}  // namespace

engine::ScreenMetrics Window::metrics() const {
    int ww = 0, wh = 0, dw = 0, dh = 0;
    size(ww, wh);
    drawableSize(dw, dh);
    return engine::ScreenMetrics::ofWindow(ww, wh, dw, displayDpi(window_));
}

// SDL takes the size in window units. Where the drawable is already wider than the window, say
// 1600 against 800, the system does the scaling and 800 stays 800. Where both are equal and the
// DPI scale is 1.5, 800 becomes 1200. The 1% margin keeps a rounding difference from counting as
// system scaling.
void Window::resize(float width, float height) {
    int ww = 0, dw = 0, h = 0;
    size(ww, h);
    drawableSize(dw, h);
    const float s = ww > 0 && static_cast<float>(dw) > static_cast<float>(ww) * 1.01f
                        ? 1.0f
                        : dpiScale(window_);
    SDL_SetWindowSize(window_, static_cast<int>(std::lround(width * s)),
                      static_cast<int>(std::lround(height * s)));
}

// The flag is flipped first and flipped back if SDL refuses, so it keeps matching what is on the
// screen.
void Window::toggleFullscreen() {
    fullscreen_ = !fullscreen_;
    if (SDL_SetWindowFullscreen(window_, fullscreen_ ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        engine::Log::warning(std::string("cannot switch full screen (") + SDL_GetError() + ")");
        fullscreen_ = !fullscreen_;
    }
}

void Window::swap() { SDL_GL_SwapWindow(window_); }

// Copies one rectangle of the back buffer to the window without a full swap, and tells whether
// that is possible. An empty rectangle copies nothing but still gives the answer, so it can serve
// as a test. As in OpenGL, y counts from the bottom edge.
bool Window::showPart(int x, int y, int width, int height) {
#if defined(SDL_VIDEO_DRIVER_X11) && !defined(__EMSCRIPTEN__)
    // The lookup runs once. The flag is set before the checks, so a failed lookup is not repeated
    // on later calls.
    if (!partLooked_) {
        partLooked_ = true;
        SDL_SysWMinfo info;
        // SDL reads this version to know the layout of the struct, so it must be filled in before
        // the query.
        SDL_VERSION(&info.version);
        if (!SDL_GetWindowWMInfo(window_, &info) || info.subsystem != SDL_SYSWM_X11) return false;
        // The GLX extensions of the window's screen name it where it is there.
        using QueryExtensions = const char* (*)(void*, int);
        auto query =
            reinterpret_cast<QueryExtensions>(SDL_GL_GetProcAddress("glXQueryExtensionsString"));
        const char* names =
            query ? query(info.info.x11.display, DefaultScreen(info.info.x11.display)) : nullptr;
        // The extension list is checked first because a GLX lookup may return a non-null pointer
        // even for a function the driver lacks.
        if (!names || !std::strstr(names, "GLX_MESA_copy_sub_buffer")) return false;
        copySubBuffer_ = reinterpret_cast<decltype(copySubBuffer_)>(
            SDL_GL_GetProcAddress("glXCopySubBufferMESA"));
        xDisplay_ = info.info.x11.display;
        xWindow_ = info.info.x11.window;
    }
    if (!copySubBuffer_ || width <= 0 || height <= 0) return copySubBuffer_ != nullptr;
    copySubBuffer_(xDisplay_, xWindow_, x, y, width, height);
    return true;
#else
    (void)x, (void)y, (void)width, (void)height;
    return false;
#endif
}

int Window::refreshRate() const {
    SDL_DisplayMode mode{};
    const int display = SDL_GetWindowDisplayIndex(window_);
    // SDL reports a rate of 0 when it does not know it; 60 then stands in, so callers can divide
    // by the result.
    if (display < 0 || SDL_GetCurrentDisplayMode(display, &mode) != 0 || mode.refresh_rate <= 0)
        return 60;
    return mode.refresh_rate;
}

// Looks for the names of software rasterizers, case-sensitively, in the text open() built. Windows
// from openBeside() copy that text and so give the same answer.
bool Window::softwareRenderer() const {
    for (const char* name : {"llvmpipe", "softpipe", "swrast", "Software"})
        if (glVersion_.find(name) != std::string::npos) return true;
    return false;
}

}  // namespace tombola::render
