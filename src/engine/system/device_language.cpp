/*
 * Turns a locale string into an English language name by cutting off the language code,
 * lowercasing it and looking it up in a small table.
 */
#include "engine/system/device_language.hpp"

#include <cctype>

namespace tombola::engine {
namespace {

struct Known {
    std::string_view code;
    std::string_view name;
};
constexpr Known kKnown[] = {
    {"en", "English"},
    {"es", "Spanish"},
    {"pt", "Portuguese"},
    {"fr", "French"},
};

}  // namespace

std::string DeviceLanguage::fromLocale(std::string_view locale) {
    // language[_territory][.codeset][@modifier]
    const size_t end = locale.find_first_of("_.@-");
    std::string code(locale.substr(0, end));
    for (char& ch : code) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    for (const Known& k : kKnown)
        if (code == k.code) return std::string(k.name);
    return "English";
}

std::string DeviceLanguage::fromEnvironment(const Environment& env) {
    // The first variable with a value decides, even when its language isn't in the table:
    // LC_ALL=de_DE with LANG=es_ES gives English.
    for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"})
        if (auto v = env.get(var)) return fromLocale(*v);
    return "English";
}

}  // namespace tombola::engine
