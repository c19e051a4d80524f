#pragma once
// The device's language by its English name, taken from the locale the way
// POSIX picks the messages locale: LC_ALL, then LC_MESSAGES, then LANG.
// Only the languages the app speaks are named; everything else, and no
// locale at all ("C", "POSIX", unset), is "English".

#include <string>
#include <string_view>

#include "engine/system/environment.hpp"

namespace tombola::engine {

class DeviceLanguage {
  public:
    // "es_ES.UTF-8" -> "Spanish", "pt_BR" -> "Portuguese", "de_DE" -> "English".
    [[nodiscard]] static std::string fromLocale(std::string_view locale);
    [[nodiscard]] static std::string fromEnvironment(const Environment& env);
    [[nodiscard]] static std::string current() { return fromEnvironment(Environment::process()); }
};

}  // namespace tombola::engine
