/*
 * Builds the names of the three key series and tells the kind of a key from its name. The builders
 * and kindOf share the prefixes of keys.hpp, and seriesIndex accepts just the spelling seriesKey
 * produces, so a name kindOf knows is one the game can write.
 */
#include "core/keys.hpp"

#include <algorithm>
#include <cassert>
#include <charconv>

#include "core/codes.hpp"

namespace tombola::keys {

namespace {

std::string seriesKey(std::string_view prefix, int index) {
    assert(index >= 0 && "a series key index is never negative");
    std::string key(prefix);
    key += std::to_string(index);
    return key;
}

// The index of `name` in the series `prefix`, if it is one of its keys.
std::optional<int> seriesIndex(std::string_view name, std::string_view prefix, int last) {
    if (!name.starts_with(prefix)) return std::nullopt;
    const std::string_view digits = name.substr(prefix.size());
    if (digits.empty() || (digits.size() > 1 && digits.front() == '0')) return std::nullopt;
    // from_chars takes a leading minus, so without this test "ContinuaNumero-1" would parse as -1
    // and pass the upper bound.
    if (!std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; })) {
        return std::nullopt;
    }
    int index = 0;
    const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), index);
    if (ec != std::errc{} || end != digits.data() + digits.size() || index > last) {
        return std::nullopt;
    }
    return index;
}

}  // namespace

std::string ContinuaNumero(int ball) { return seriesKey(ContinuaNumeroPrefix, ball); }
std::string EliminaLetra(int letter) { return seriesKey(EliminaLetraPrefix, letter); }
std::string GuardaNumeDiez(int slot) { return seriesKey(GuardaNumeDiezPrefix, slot); }

std::optional<Kind> kindOf(std::string_view name) {
    for (const KeyInfo& k : fixed_keys) {
        if (k.name == name) return k.kind;
    }
    // Each test asks whether an index was found, not what it is, so index 0 counts:
    // "EliminaLetra0" is Int, while "GuardaNumeDiez10" is past the last slot and gives empty.
    if (seriesIndex(name, ContinuaNumeroPrefix, kMaxBall) ||
        seriesIndex(name, EliminaLetraPrefix, kLetterCount - 1) ||
        seriesIndex(name, GuardaNumeDiezPrefix, kLastTenSlots - 1)) {
        return Kind::Int;
    }
    return std::nullopt;
}

}  // namespace tombola::keys
