#pragma once
// Read access to environment variables, so code that depends on them (the
// locale, the config folder) can be given a made-up environment in tests.

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace tombola::engine {

class Environment {
  public:
    using Lookup = std::function<std::optional<std::string>(std::string_view)>;

    explicit Environment(Lookup lookup) : lookup_(std::move(lookup)) {}

    // The process's own environment.
    static Environment process();
    // A fixed set of variables; everything else is unset.
    static Environment fixed(std::map<std::string, std::string, std::less<>> vars);

    // The value, or nothing when unset. An empty value reads as unset, as the
    // locale and XDG rules treat it.
    [[nodiscard]] std::optional<std::string> get(std::string_view name) const;

  private:
    Lookup lookup_;
};

}  // namespace tombola::engine
