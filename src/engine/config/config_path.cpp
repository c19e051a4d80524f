/*
 * Chooses the settings file's path from the override or the environment alone; the disk is not
 * consulted, so the path returned may name a file that does not exist.
 */
#include "engine/config/config_path.hpp"

namespace tombola::engine {

std::optional<std::filesystem::path> ConfigPath::resolve(
    const std::optional<std::filesystem::path>& override, const Environment& env) {
    // An empty override counts as none given.
    if (override && !override->empty()) return *override;
    const std::filesystem::path file = std::filesystem::path("tombola") / "tombola.toml";
    // The XDG rules ignore a relative XDG_CONFIG_HOME.
    if (auto xdg = env.get("XDG_CONFIG_HOME"); xdg && std::filesystem::path(*xdg).is_absolute())
        return std::filesystem::path(*xdg) / file;
    if (auto home = env.get("HOME")) return std::filesystem::path(*home) / ".config" / file;
    return std::nullopt;
}

}  // namespace tombola::engine
