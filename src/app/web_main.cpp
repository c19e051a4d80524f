// The tombola page's program: the same flags as the desktop binary, handed
// over by the page from its address (?scene=juego&seed=7), then the browser
// drives the frames. The page can read the game through the test hook below.

#include <emscripten.h>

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

void frame() {
    if (gHall)
        gHall->frame();
    else
        gApp->frame();
}

}  // namespace

// The page's test hook (web/tombola.js wraps these as Module.tombola).
extern "C" {

EMSCRIPTEN_KEEPALIVE const char* tombola_eval(const char* expression) {
    gAnswer = gApp ? gApp->evaluate(expression) : std::string();
    return gAnswer.c_str();
}

EMSCRIPTEN_KEEPALIVE int tombola_run(const char* script) { return gApp ? gApp->run(script) : 2; }

EMSCRIPTEN_KEEPALIVE const char* tombola_scene() {
    gAnswer = gApp ? gApp->sceneName() : std::string();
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

EMSCRIPTEN_KEEPALIVE int tombola_frames() { return gHall ? gHall->framesDrawn() : gApp ? gApp->framesDrawn() : 0; }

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
            EM_ASM({ if (Module.tombolaFailed) Module.tombolaFailed(); });
            return 1;
        }
        EM_ASM({ if (Module.tombolaStarted) Module.tombolaStarted(); });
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
        EM_ASM({ if (Module.tombolaFailed) Module.tombolaFailed(); });
        return 1;
    }
    EM_ASM({ if (Module.tombolaStarted) Module.tombolaStarted(); });
    // 0 frames per second: every display refresh (requestAnimationFrame).
    emscripten_set_main_loop(frame, 0, false);
    return 0;
}
