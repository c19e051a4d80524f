#pragma once
// An image on the interface: a named picture, a tint and a fill amount.

#include <string>

#include "engine/core/math.hpp"
#include "engine/ui/widget.hpp"

namespace tombola::engine {

class Image : public Widget {
    TOMBOLA_COMPONENT(Image)
  public:
    std::string picture;  // "<set>/<n>" or a named interface picture
    Color color = colors::white;
    float fill = 1.0f;  // 0..1, for gauges
};

}  // namespace tombola::engine
