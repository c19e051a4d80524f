#pragma once

#include <string_view>

namespace tombola::engine {

// The 27 letters of the letters game, in the order used by the letter panel, the
// ball set and the board: A..N, Ñ, O..Z.
class Letters {
  public:
    static constexpr int kCount = 27;

    // The display letter (UTF-8) for index 0..26; empty for any other index.
    static std::string_view display(int index);
};

}  // namespace tombola::engine
