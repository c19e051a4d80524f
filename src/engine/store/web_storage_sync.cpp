#include "engine/store/web_storage_sync.hpp"

#include <emscripten.h>

// The state lives on the JS side because the completion comes back there.
EM_JS(void, tombola_sync_start, (), {
    var s = Module.tombolaSync || (Module.tombolaSync = {started : 0, finished : 0, running : false, again : false});
    if (s.running) {
        s.again = true;
        return;
    }
    var run = function() {
        s.running = true;
        s.again = false;
        s.started++;
        FS.syncfs(false, function(err) {
            s.running = false;
            s.finished++;
            if (err) console.warn("tombola: settings could not be saved to the browser's storage: " + err);
            if (s.again) run();
        });
    };
    run();
});

EM_JS(int, tombola_sync_count, (int which), {
    var s = Module.tombolaSync;
    if (!s) return 0;
    return which ? s.finished : s.started;
});

namespace tombola::engine {

void WebStorageSync::afterCommit() { tombola_sync_start(); }
int WebStorageSync::started() { return tombola_sync_count(0); }
int WebStorageSync::finished() { return tombola_sync_count(1); }

}  // namespace tombola::engine
