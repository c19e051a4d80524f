#pragma once
// Reads tombola.toml into an AppConfig. Nothing here throws: a missing file
// gives the defaults (quietly, unless it was named); only a regular file of
// at most kMaxFileBytes is read, anything else is one line and the defaults; a file that does not
// parse gives the defaults and one line naming the file and line; a key of the wrong type keeps its
// default with one line naming file, line and key; unknown keys are named in one line and ignored.
// Every other key still counts.

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "engine/config/app_config.hpp"
#include "engine/system/environment.hpp"

namespace tombola::engine {

class ConfigLoader {
  public:
    // A settings file is a few lines; anything larger is not one.
    static constexpr std::size_t kMaxFileBytes = 256 * 1024;

    // `required`: the file was asked for by name (--config), so its absence
    // is worth a warning rather than a quiet note.
    [[nodiscard]] static AppConfig load(const std::filesystem::path& file, bool required = false);
    // The app's settings: the --config file when given (`override`), else the
    // file at its XDG place (see ConfigPath), else the defaults.
    [[nodiscard]] static AppConfig loadForApp(const std::optional<std::filesystem::path>& override,
                                              const Environment& env);
    // The same rules over text already read; `source` names it in messages.
    [[nodiscard]] static AppConfig parse(std::string_view text, std::string_view source);
};

}  // namespace tombola::engine
