#include "engine/store/web_storage_sync.hpp"

#include <emscripten.h>

#include <cstdlib>

// The state lives on the JS side because the completion comes back there.
// `commit`: the store's last commit, which a copy started from now holds
// (0: none new). A copy that finished without error holds every commit up to
// the one it started after.
// clang-format off
EM_JS(void, tombola_sync_start, (double commit), {
    var s = Module.tombolaSync ||
            (Module.tombolaSync = {started : 0, finished : 0, running : false, again : false, wanted : 0, copied : 0});
    if (commit > s.wanted) s.wanted = commit;
    if (s.running) {
        s.again = true;
        return;
    }
    var run = function() {
        s.running = true;
        s.again = false;
        s.started++;
        var holds = s.wanted;
        FS.syncfs(false, function(err) {
            s.running = false;
            s.finished++;
            if (err) console.warn("tombola: settings could not be saved to the browser's storage: " + err);
            else if (holds > s.copied) s.copied = holds;
            if (s.again) run();
        });
    };
    run();
});
// clang-format on

// clang-format off
EM_JS(double, tombola_sync_copied, (), {
    var s = Module.tombolaSync;
    return s ? s.copied : 0;
});
// clang-format on

// localStorage writes are synchronous: once setItem returns, a tab closed
// right after still leaves the value to the next page of this origin. When it
// cannot be written (storage full or refused) the old snapshot goes, so that a
// stale one never overrides the newer copied file.
// clang-format off
EM_JS(void, tombola_snapshot_keep, (const char* text, int length), {
    try {
        localStorage.setItem("tombola.settings", UTF8ToString(text, length));
    } catch (err) {
        try { localStorage.removeItem("tombola.settings"); } catch (ignored) {}
        console.warn("tombola: the settings snapshot could not be kept (" + err + ")");
    }
});
// clang-format on

// clang-format off
EM_JS(char*, tombola_snapshot_read, (), {
    var text = null;
    try { text = localStorage.getItem("tombola.settings"); } catch (err) { text = null; }
    if (text === null) return 0;
    var size = lengthBytesUTF8(text) + 1;
    var p = _malloc(size);
    stringToUTF8(text, p, size);
    return p;
});
// clang-format on

// clang-format off
EM_JS(int, tombola_sync_count, (int which), {
    var s = Module.tombolaSync;
    if (!s) return 0;
    return which ? s.finished : s.started;
});
// clang-format on

namespace tombola::engine {

void WebStorageSync::afterCommit(std::string_view snapshot, std::uint64_t commit) {
    tombola_snapshot_keep(snapshot.data(), static_cast<int>(snapshot.size()));
    tombola_sync_start(static_cast<double>(commit));
}

std::uint64_t WebStorageSync::copiedThrough() {
    return static_cast<std::uint64_t>(tombola_sync_copied());
}

std::string WebStorageSync::lastSnapshot() {
    char* p = tombola_snapshot_read();
    if (p == nullptr) return {};
    std::string text(p);
    std::free(p);
    return text;
}

void WebStorageSync::flush() { tombola_sync_start(0); }

int WebStorageSync::started() { return tombola_sync_count(0); }
int WebStorageSync::finished() { return tombola_sync_count(1); }

}  // namespace tombola::engine
