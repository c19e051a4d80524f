#pragma once
// Writes an export beside the user's documents: named by the date and time,
// written whole to a temporary name first, so a failed write leaves no
// half file and the record in the database is untouched either way.

#include <filesystem>
#include <string>

namespace tombola::record {

class RecordFile {
  public:
    // $XDG_DOCUMENTS_DIR, else ~/Documents when it exists, else $HOME; empty without HOME.
    static std::filesystem::path documentsFolder();
    // "tombola-games-2026-12-25-013000.csv", or "tombola-game-7-2026-12-25-013000.json" for one
    // game.
    static std::string fileName(long long gameId, const std::string& extension);

    struct Written {
        std::filesystem::path path;  // where it went
        std::string error;           // one line when it did not
    };
    static Written write(const std::filesystem::path& folder, const std::string& name,
                         const std::string& content);
    // What the history screen does: on a desktop writes into the documents
    // folder; in a browser hands the file to the page as a download.
    static Written offer(const std::string& name, const std::string& content);
};

}  // namespace tombola::record
