/*
 * Counts the drawn flags and compares two states field by field.
 */
#include "hall/hall_state.hpp"

#include <algorithm>

namespace tombola::hall {

int HallState::drawnCount() const {
    return static_cast<int>(std::count(drawn.begin(), drawn.end(), true));
}

// HallSource raises its version by this comparison, so a new field must be added here to be
// noticed. The tint's alpha is not compared.
bool HallState::operator==(const HallState& o) const {
    return phase == o.phase && set == o.set && low == o.low && high == o.high &&
           parity == o.parity && columnLetters == o.columnLetters && language == o.language &&
           look == o.look && tint.r == o.tint.r && tint.g == o.tint.g && tint.b == o.tint.b &&
           cells == o.cells && drawn == o.drawn && count == o.count && total == o.total &&
           last == o.last && lastTen == o.lastTen;
}

}  // namespace tombola::hall
