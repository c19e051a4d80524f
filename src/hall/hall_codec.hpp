#pragma once
// The hall's state as one line of text, for a hall window in another browser
// window of the same device: the caller's window sends it, the hall's reads
// it. Reading checks every field; a line that is damaged or from another
// version reads as nothing.

#include <optional>
#include <string>
#include <string_view>

#include "hall/hall_state.hpp"

namespace tombola::hall {

std::string encodeHallState(const HallState& state);
std::optional<HallState> decodeHallState(std::string_view line);

}  // namespace tombola::hall
