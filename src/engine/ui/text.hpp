#pragma once
// A text on the interface, or in the scene when worldSpace is set (a 3D text).

#include <string>

#include "engine/core/math.hpp"
#include "engine/ui/widget.hpp"

namespace tombola::engine {

enum class TextAlign { Left, Center, Right };

class Text : public Widget {
    TOMBOLA_COMPONENT(Text)
  public:
    std::string content;  // UTF-8; "\n" breaks lines
    Color color = colors::white;
    float fontSize = 40;
    TextAlign align = TextAlign::Center;
    // Long lines break at spaces to fit the rectangle's width.
    bool wrap = false;
    // A text set one letter to a line (a title down a side) reads across
    // instead, where a layout lays it along a row: the letters of each word
    // joined, the words on one line. The content stays as it was set.
    bool across = false;
};

// What a text draws: its content, read across where it is set to.
std::string drawnContent(const Text& text);

}  // namespace tombola::engine
