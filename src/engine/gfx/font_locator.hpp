#pragma once
// Finds the interface font, DejaVu Sans (Debian's fonts-dejavu-core): first
// at its usual path, then through fontconfig.

#include <string>

namespace tombola::engine {

class FontLocator {
  public:
    // The font file, or "" when neither the path nor fontconfig knows one.
    static std::string find(bool bold = false);
};

}  // namespace tombola::engine
