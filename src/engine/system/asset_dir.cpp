/*
 * Locates the read-only data folder by testing folders relative to the program's own path, which
 * it reads from Linux's /proc.
 */
#include "engine/system/asset_dir.hpp"

#include <system_error>
#include <vector>

namespace tombola::engine {

namespace fs = std::filesystem;

fs::path AssetDir::find(const fs::path& executable, const std::string& fromBinDir) {
    if (executable.empty()) return {};
    const fs::path binDir = executable.parent_path();
    std::error_code ec;
    std::vector<fs::path> candidates;
    if (!fromBinDir.empty()) candidates.push_back(binDir / fromBinDir);
    candidates.push_back(binDir / "assets");
    // With `ec` passed, a candidate that can't be examined counts as absent instead of throwing.
    for (const fs::path& candidate : candidates)
        if (fs::is_directory(candidate, ec)) return candidate.lexically_normal();
    return {};
}

fs::path AssetDir::executable() {
    std::error_code ec;
    fs::path self = fs::read_symlink("/proc/self/exe", ec);
    return ec ? fs::path() : self;
}

}  // namespace tombola::engine
