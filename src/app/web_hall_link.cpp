/*
 * Carries hall calls from C++ to the page's Module.tombolaHall object through small JavaScript
 * functions. Each checks that the object exists, so a page without it ignores publish, toggle and
 * shown, and answers closed, serial 0 and an empty line.
 */
#include "app/web_hall_link.hpp"

#include <emscripten.h>

#include <cstdlib>

// The page (web/page.js) keeps the channel, the stored copy and the window.
// clang-format off
EM_JS(void, tombola_hall_publish, (const char* line), {
    if (Module.tombolaHall) Module.tombolaHall.publish(UTF8ToString(line));
});
EM_JS(void, tombola_hall_toggle, (), {
    if (Module.tombolaHall) Module.tombolaHall.toggle();
});
EM_JS(int, tombola_hall_is_open, (), { return Module.tombolaHall && Module.tombolaHall.isOpen() ? 1 : 0; });
EM_JS(int, tombola_hall_serial, (), { return Module.tombolaHall ? Module.tombolaHall.serial : 0; });
// The size counts UTF-8 bytes plus the closing zero, not characters: "é" needs 3. The caller owns
// the buffer.
EM_JS(char*, tombola_hall_latest, (), {
    var line = Module.tombolaHall ? Module.tombolaHall.line : "";
    var size = lengthBytesUTF8(line) + 1;
    var ptr = _malloc(size);
    stringToUTF8(line, ptr, size);
    return ptr;
});
EM_JS(void, tombola_hall_shown, (int serial), {
    if (Module.tombolaHall) Module.tombolaHall.shown(serial);
});
// clang-format on

namespace tombola::app {

void WebHallLink::publish(const std::string& line) { tombola_hall_publish(line.c_str()); }
void WebHallLink::toggle() { tombola_hall_toggle(); }
bool WebHallLink::isOpen() const { return tombola_hall_is_open() != 0; }
int WebHallLink::serial() { return tombola_hall_serial(); }

std::string WebHallLink::latest() {
    char* p = tombola_hall_latest();
    std::string line = p ? p : "";
    // Pairs with the _malloc on the JavaScript side, once the string holds its own copy.
    std::free(p);
    return line;
}

void WebHallLink::shown(int serial) { tombola_hall_shown(serial); }

}  // namespace tombola::app
