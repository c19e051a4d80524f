#pragma once
// File-system steps of the settings store that need no SQLite: private
// folders, moving a damaged file aside with its siblings, keeping only the
// last few such copies, and clearing what a failed open left behind.

#include <filesystem>
#include <string>

namespace tombola::engine::store_files {

// Files SQLite keeps beside a database; they travel with it.
inline constexpr const char* kSiblingSuffixes[] = {"-wal", "-shm", "-journal"};

// How many moved-aside copies of one store are kept; older ones are removed.
inline constexpr int kKeptDamagedCopies = 3;

// "<p><suffix>", e.g. settings.db-wal.
std::filesystem::path withSuffix(const std::filesystem::path& p, const std::string& suffix);

// Creates the missing folders of `dir`, each private to the user (0700)
// whatever the umask. Folders that exist are left as they are.
bool makePrivateFolders(const std::filesystem::path& dir, std::string& error);

// Renames the file (and its SQLite siblings, keeping their pairing so the
// moved copy still opens with its WAL) to "<name>.damaged-<UTC stamp>".
// Never overwrites: a second damage in the same second gets "-2", "-3", ...
// Then removes all but the newest kKeptDamagedCopies such copies.
bool moveAside(const std::filesystem::path& file, std::filesystem::path& movedTo,
               std::string& error);

// After an open that failed: removes the store and its siblings when this
// open created the store, else only siblings that hold nothing (an empty
// -wal, and a -shm with no -wal beside it).
void clearFailedOpen(const std::filesystem::path& file, bool createdHere);

// "a folder", "a device", ... for a path that is not a regular file.
std::string kindOfNonFile(const std::filesystem::path& p);

}  // namespace tombola::engine::store_files
