#pragma once
// Where tombola.toml is looked for: the --config file when given, else
// $XDG_CONFIG_HOME/tombola/tombola.toml, else ~/.config/tombola/tombola.toml.

#include <filesystem>
#include <optional>

#include "engine/system/environment.hpp"

namespace tombola::engine {

class ConfigPath {
  public:
    // Nothing when neither an override, an XDG folder nor a home is known.
    [[nodiscard]] static std::optional<std::filesystem::path> resolve(
        const std::optional<std::filesystem::path>& override, const Environment& env);
};

}  // namespace tombola::engine
