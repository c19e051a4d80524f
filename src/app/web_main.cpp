// The tombola page's program: the same flags as the desktop binary, handed
// over by the page from its address (?scene=juego&seed=7), then the browser
// drives the frames: one an animation frame while something changes, none
// while the app rests, until the page reports an event (tombola_wake) or the
// time the app gave runs out. The page can read the game through the test
// hook below.

#include <emscripten.h>
#include <emscripten/eventloop.h>
#include <emscripten/html5.h>

#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "app/cli_options.hpp"
#include "app/web_app.hpp"
#include "app/web_hall_view.hpp"
#include "engine/store/web_storage_sync.hpp"

namespace {

// The page lives as long as the tab; so does the app.
std::unique_ptr<tombola::app::WebApp> gApp;
// Or, in a hall window (?view=hall), the players' screen alone.
std::unique_ptr<tombola::app::WebHallView> gHall;
std::string gAnswer;

// A hall window's loop: it draws only when a new state has come.
void frame() {
    if (gHall) gHall->frame();
}

bool gRunning = false;  // animation frames are being asked for
long gTimer = 0;        // the timeout that ends a rest, 0 for none

void wake();

void onTimer(void*) {
    gTimer = 0;
    wake();
}

EM_BOOL onAnimationFrame(double, void*) {
    if (gApp->frame()) return EM_TRUE;
    gRunning = false;
    const double rest = gApp->idleFor();
    if (std::isfinite(rest)) gTimer = emscripten_set_timeout(onTimer, rest * 1000.0, nullptr);
    return EM_FALSE;
}

void wake() {
    if (!gApp) return;
    gApp->wake();
    if (gRunning) return;
    gRunning = true;
    if (gTimer) emscripten_clear_timeout(gTimer);
    gTimer = 0;
    emscripten_request_animation_frame_loop(onAnimationFrame, nullptr);
}

}  // namespace

// The page's test hook (web/tombola.js wraps these as Module.tombola).
extern "C" {

EMSCRIPTEN_KEEPALIVE const char* tombola_eval(const char* expression) {
    gAnswer = gApp ? gApp->evaluate(expression) : std::string();
    return gAnswer.c_str();
}

EMSCRIPTEN_KEEPALIVE int tombola_run(const char* script) {
    const int result = gApp ? gApp->run(script) : 2;
    wake();
    return result;
}

// The page saw an event (a touch, a key, a resize): frames until it has
// been dealt with.
EMSCRIPTEN_KEEPALIVE void tombola_wake() { wake(); }

// Whether the app rests: no frames are asked for until an event or a due time.
EMSCRIPTEN_KEEPALIVE int tombola_resting() { return gApp && !gRunning ? 1 : 0; }

EMSCRIPTEN_KEEPALIVE const char* tombola_scene() {
    gAnswer = gApp ? gApp->sceneName() : std::string();
    return gAnswer.c_str();
}

// The newest game on record, as its JSON export.
EMSCRIPTEN_KEEPALIVE const char* tombola_record() {
    gAnswer = gApp ? gApp->newestRecord() : std::string();
    return gAnswer.c_str();
}

EMSCRIPTEN_KEEPALIVE const char* tombola_rect(const char* object) {
    gAnswer = gApp ? gApp->screenRect(object) : std::string();
    return gAnswer.c_str();
}

// A hall window draws a state the moment it arrives, not on the next
// animation frame, which a busy browser may hold back.
EMSCRIPTEN_KEEPALIVE void tombola_hall_draw() {
    if (gHall) gHall->frame();
}

EMSCRIPTEN_KEEPALIVE int tombola_frames() {
    return gHall ? gHall->framesDrawn() : gApp ? gApp->framesDrawn() : 0;
}

EMSCRIPTEN_KEEPALIVE int tombola_frames_run() { return gApp ? gApp->framesRun() : 0; }

EMSCRIPTEN_KEEPALIVE double tombola_first_frame_ms() { return gApp ? gApp->firstFrameMs() : 0; }

// The page calls this when it is hidden or closed: what the store committed
// goes to the browser's storage now, not after the next write.
EMSCRIPTEN_KEEPALIVE void tombola_flush_saves() { tombola::engine::WebStorageSync::flush(); }

EMSCRIPTEN_KEEPALIVE int tombola_saves_pending() {
    using tombola::engine::WebStorageSync;
    return WebStorageSync::started() - WebStorageSync::finished();
}

}  // extern "C"

int main(int argc, char** argv) {
    using namespace tombola;
    std::vector<std::string> args(argv + 1, argv + argc);
    if (!args.empty() && args[0] == "--hall-view") {
        gHall = app::WebHallView::start();
        if (!gHall) {
            // clang-format off
            EM_ASM({ if (Module.tombolaFailed) Module.tombolaFailed(); });
            // clang-format on
            return 1;
        }
        // clang-format off
        EM_ASM({ if (Module.tombolaStarted) Module.tombolaStarted(); });
        // clang-format on
        emscripten_set_main_loop(frame, 0, false);
        return 0;
    }
    app::CliResult cli = app::parseCli(args);
    if (!cli.error.empty()) {
        std::fprintf(stderr, "tombola: %s\n", cli.error.c_str());
        return 2;
    }
    gApp = app::WebApp::start(cli.options);
    if (!gApp) {
        // clang-format off
        EM_ASM({ if (Module.tombolaFailed) Module.tombolaFailed(); });
        // clang-format on
        return 1;
    }
    // clang-format off
    EM_ASM({ if (Module.tombolaStarted) Module.tombolaStarted(); });
    // clang-format on
    // The runtime stays after main() returns; the frames go on from here.
    wake();
    return 0;
}
