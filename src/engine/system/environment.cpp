/*
 * Puts the process's variables and a fixed map behind one stored lookup function, which get()
 * calls.
 */
#include "engine/system/environment.hpp"

#include <cstdlib>

namespace tombola::engine {

Environment Environment::process() {
    return Environment([](std::string_view name) -> std::optional<std::string> {
        // getenv needs a terminated string, which a string_view doesn't promise, so the name is
        // copied first.
        const char* v = std::getenv(std::string(name).c_str());
        if (!v) return std::nullopt;
        return std::string(v);
    });
}

Environment Environment::fixed(std::map<std::string, std::string, std::less<>> vars) {
    return Environment(
        [vars = std::move(vars)](std::string_view name) -> std::optional<std::string> {
            auto it = vars.find(name);
            if (it == vars.end()) return std::nullopt;
            return it->second;
        });
}

std::optional<std::string> Environment::get(std::string_view name) const {
    // Calling an empty std::function would throw, so without a lookup everything reads as unset.
    auto v = lookup_ ? lookup_(name) : std::nullopt;
    if (v && v->empty()) return std::nullopt;
    return v;
}

}  // namespace tombola::engine
