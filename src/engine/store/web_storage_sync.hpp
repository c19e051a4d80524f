#pragma once
// The browser build keeps the settings file in a folder backed by the
// browser's IndexedDB (emscripten's IDBFS). SQLite's commit lands in memory;
// this copies it to IndexedDB straight after, so a reload finds it. Copies
// never overlap: a commit during one is copied right after.
//
// A copy to IndexedDB takes a while, and a phone closes a background tab
// without waiting for it. So every commit also leaves a snapshot of all the
// settings, and of the record of every game written to since the last copy
// that finished, in the page's localStorage, which is written before the
// commit returns; the next start puts back whatever of it the copied file
// lacks. The page also starts a copy when it is hidden or closed.

#include <cstdint>
#include <string>
#include <string_view>

namespace tombola::engine {

class WebStorageSync {
  public:
    // The folder the page mounts and fills before main() starts.
    static constexpr const char* kFolder = "/data";

    // Keeps `snapshot` (as the store writes it) for the next start, then
    // starts a copy of everything written so far, commit `commit` and those
    // before it, to IndexedDB.
    static void afterCommit(std::string_view snapshot, std::uint64_t commit);
    // The last commit a finished copy holds (0 before the first): the
    // snapshot need not carry what was written up to it.
    static std::uint64_t copiedThrough();
    // The snapshot the last commit left, or empty when there is none (or it
    // could not be kept, in which case the copied file is the newest state).
    static std::string lastSnapshot();
    // Starts a copy to IndexedDB now (the page is being hidden or closed).
    static void flush();
    // Copies started and copies finished; the page's test hook reads them.
    static int started();
    static int finished();
};

}  // namespace tombola::engine
