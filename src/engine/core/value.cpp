/*
 * Turns a Value into display text, choosing the format by whether the number is whole.
 */
#include "engine/core/value.hpp"

#include <cstdio>

namespace tombola::engine {

std::string Value::toString() const {
    if (isText()) return text();
    double d = number();
    // Finite and below 1e15, so the cast to long long cannot overflow: 3.0 gives "3", 2.5 gives
    // "2.5", 1e15 gives "1e+15".
    if (std::isfinite(d) && std::fabs(d) < 1e15 && d == std::floor(d)) {
        char buf[32];
        std::snprintf(buf, sizeof buf, "%lld", static_cast<long long>(d));
        return buf;
    }
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.6g", d);
    return buf;
}

}  // namespace tombola::engine
