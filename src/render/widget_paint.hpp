#pragma once
// How an interface element's colour and text alignment reach the flat
// drawer: the same for the screen's interface and for what stands in the
// world.

#include "engine/core/math.hpp"
#include "engine/gfx/text_rasterizer.hpp"
#include "engine/ui/text.hpp"

namespace tombola::render {

// Pictures multiply premultiplied texels, so the tint is premultiplied too.
inline engine::Color premultiplied(engine::Color c) {
    return {c.r * c.a, c.g * c.a, c.b * c.a, c.a};
}

inline engine::TextRasterizer::Align alignOf(engine::TextAlign a) {
    switch (a) {
        case engine::TextAlign::Left:
            return engine::TextRasterizer::Align::Left;
        case engine::TextAlign::Right:
            return engine::TextRasterizer::Align::Right;
        case engine::TextAlign::Center:
            break;
    }
    return engine::TextRasterizer::Align::Center;
}

}  // namespace tombola::render
