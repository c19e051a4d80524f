// The browser build's side of UrlOpener: a checked address opens in a new
// tab of the browser the game runs in. There are no processes to reap.

#include <emscripten.h>

#include "engine/core/log.hpp"
#include "engine/system/url_opener.hpp"

// The new tab gets no handle on this page (opener cleared), the usual safe
// form for links leaving the app.
EM_JS(int, tombola_open_tab, (const char* url), {
    var w = window.open(UTF8ToString(url), "_blank");
    if (!w) return 0;
    try {
        w.opener = null;
    } catch (e) {
    }
    return 1;
});

namespace tombola::engine {

bool UrlOpener::spawn(const std::string& url) {
    if (tombola_open_tab(url.c_str()) == 0) {
        Log::warning("could not open " + url + ": the browser blocked the new tab");
        return false;
    }
    return true;
}

void UrlOpener::reap(bool) {}

}  // namespace tombola::engine
