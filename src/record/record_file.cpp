/*
 * Chooses a folder for an export, gives the export a dated name and puts its bytes there. On a
 * desktop, offer() takes the folder from documentsFolder() and passes it to write(); in a browser
 * build it skips both and hands the bytes to the page. A file that cannot be written is reported
 * as text in Written::error, so a caller looks there, not at the path, to learn how it went.
 */
#include "record/record_file.hpp"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <system_error>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

// A Blob and a link clicked from code: the browser saves it as a download.
// The name and the text go over as bytes, never into the script's source.
// clang-format off
EM_JS(void, tombola_offer_download, (const char* name, const char* bytes, int size), {
    const file = UTF8ToString(name);
    const data = HEAPU8.slice(bytes, bytes + size);
    const type = file.endsWith(".csv") ? "text/csv" : "application/json";
    const url = URL.createObjectURL(new Blob([data], {type : type}));
    const a = document.createElement("a");
    a.href = url;
    a.download = file;
    document.body.appendChild(a);
    a.click();
    a.remove();
    setTimeout(() => URL.revokeObjectURL(url), 10000);
});
// clang-format on
#endif

namespace tombola::record {

namespace fs = std::filesystem;

fs::path RecordFile::documentsFolder() {
    // A relative value is passed over, since the folder would then depend on the working
    // directory.
    if (const char* d = std::getenv("XDG_DOCUMENTS_DIR"); d && d[0] == '/') return d;
    const char* home = std::getenv("HOME");
    if (!home || !*home) return {};
    std::error_code ec;
    const fs::path docs = fs::path(home) / "Documents";
    // This overload reports through ec instead of throwing, so a Documents folder that cannot be
    // examined counts as absent and HOME is used.
    return fs::is_directory(docs, ec) ? docs : fs::path(home);
}

std::string RecordFile::fileName(long long gameId, const std::string& extension) {
    const std::time_t now = std::time(nullptr);
    std::tm tm{};
    localtime_r(&now, &tm);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y-%m-%d-%H%M%S", &tm);
    // An id of zero or below names an export of several games.
    const std::string what =
        gameId > 0 ? "tombola-game-" + std::to_string(gameId) : std::string("tombola-games");
    return what + "-" + stamp + "." + extension;
}

RecordFile::Written RecordFile::write(const fs::path& folder, const std::string& name,
                                      const std::string& content) {
    Written w;
    if (folder.empty()) {
        w.error = "no folder to export into (HOME is not set)";
        return w;
    }
    // Set before anything is written, so the path is filled in even when the write then fails.
    w.path = folder / name;
    // Being in the target's own folder keeps the rename below within one file system.
    const fs::path part = folder / ("." + name + ".part");
    {
        // Binary mode keeps the CSV's CRLF line ends byte for byte.
        std::ofstream out(part, std::ios::binary | std::ios::trunc);
        if (!out) {
            w.error = "cannot write in " + folder.string() + " (" + std::strerror(errno) +
                      "); nothing was exported";
            return w;
        }
        out << content;
        // Flushing now brings out errors, such as a full disk, that buffering could hide until
        // after the check.
        out.flush();
        if (!out) {
            out.close();
            std::error_code ec;
            fs::remove(part, ec);
            w.error = "writing " + w.path.string() + " failed (" + std::strerror(errno) +
                      "); nothing was exported";
            return w;
        }
    }
    // The stream's block has ended and closed it, so the final name goes to a complete file.
    std::error_code ec;
    fs::rename(part, w.path, ec);
    if (ec) {
        fs::remove(part, ec);
        w.error =
            "cannot write " + w.path.string() + " (" + ec.message() + "); nothing was exported";
    }
    return w;
}

RecordFile::Written RecordFile::offer(const std::string& name, const std::string& content) {
#ifdef __EMSCRIPTEN__
    tombola_offer_download(name.c_str(), content.data(), static_cast<int>(content.size()));
    // The page sends no answer back, so the result has no error once the bytes are handed over.
    Written w;
    w.path = name;
    return w;
#else
    return write(documentsFolder(), name, content);
#endif
}

}  // namespace tombola::record
