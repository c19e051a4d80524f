#pragma once
// Where the app's read-only files (house adverts, ...) are. An installed binary
// finds them beside its own prefix (<prefix>/bin/tombola looks in
// <prefix>/share/tombola), so a copy of the whole tree anywhere, or a DESTDIR
// staging folder, works as well as the configured prefix. A binary run from
// its build folder finds the "assets" link the build puts beside it.

#include <filesystem>
#include <string>

namespace tombola::engine {

class AssetDir {
  public:
    // The first folder that exists of: <exe's folder>/<fromBinDir>, then
    // <exe's folder>/assets. Empty when neither does. `fromBinDir` is the
    // relative way from the install's bin folder to its data folder.
    static std::filesystem::path find(const std::filesystem::path& executable,
                                      const std::string& fromBinDir);

    // The running program's own file (Linux: /proc/self/exe); empty when the
    // system does not say.
    static std::filesystem::path executable();
};

}  // namespace tombola::engine
