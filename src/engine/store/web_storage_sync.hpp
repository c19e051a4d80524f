#pragma once
// The browser build keeps the settings file in a folder backed by the
// browser's IndexedDB (emscripten's IDBFS). SQLite's commit lands in memory;
// this copies it to IndexedDB straight after, so a reload or a closed tab
// finds it. Copies never overlap: a commit during one is copied right after.

namespace tombola::engine {

class WebStorageSync {
public:
    // The folder the page mounts and fills before main() starts.
    static constexpr const char* kFolder = "/data";

    // Starts a copy of everything written so far to IndexedDB.
    static void afterCommit();
    // Copies started and copies finished; the page's test hook reads them.
    static int started();
    static int finished();
};

}  // namespace tombola::engine
