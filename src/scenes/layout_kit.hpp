#pragma once
// The few moves the scenes' layouts are made of, on top of the engine's
// LayoutPlacer: a group of the 1920x1080 design scaled about a corner or an
// edge of the safe area, a row or a grid of controls in a box, and the
// touch size every control keeps (48 density-independent pixels and a
// little more).

#include <functional>
#include <initializer_list>
#include <string_view>
#include <vector>

#include "engine/core/math.hpp"
#include "engine/core/scene.hpp"
#include "engine/ui/layout_placer.hpp"

namespace tombola::scenes {

class LayoutKit {
  public:
    LayoutKit(engine::LayoutPlacer& placer, const engine::LayoutFrame& frame);

    engine::LayoutPlacer& placer;
    const engine::LayoutFrame& frame;
    engine::Rect safe;
    // The smallest side a touch control gets, in units.
    float touch;
    // How much larger than in the design the usual 110-unit buttons must be.
    float grow;

    // Where a rectangle of the design goes when the design is scaled by
    // `scale` about the point of the safe area at fractions ax, ay (0 the
    // left or top edge, 1 the right or bottom one).
    [[nodiscard]] engine::Rect anchored(const engine::Rect& design, float ax, float ay,
                                        float scale) const;
    void anchor(std::string_view name, float ax, float ay, float scale);
    // The control at its design shape, made large enough to touch, with its
    // centre at (x, y).
    void at(std::string_view name, float x, float y, float scale = 1);
    // Controls side by side across `box`, each `box.h` tall, widths in the
    // ratio of `weights` (0: the design's own width at that height).
    void row(std::initializer_list<std::string_view> names, const engine::Rect& box, float gap,
             std::initializer_list<float> weights = {});
    // Controls in a grid of `columns`, filled row by row, each cell's
    // control at its design shape and as large as the cell lets it be.
    void grid(std::initializer_list<std::string_view> names, const engine::Rect& box, int columns,
              float gap, bool keepShape = true);
    // A whole panel scaled evenly to fit `area`, never below `minScale`
    // nor above `maxScale`.
    void panel(std::string_view name, const engine::Rect& area, float minScale, float maxScale);
    // Moves `name` as `leader` was moved from its design place: a mark or a
    // frame that belongs with a control keeps to it.
    void follow(std::string_view name, std::string_view leader, float grow = 0);
    // The rectangle a control now has.
    [[nodiscard]] engine::Rect current(std::string_view name) const;
    // Scale that makes a design side of `side` units at least 48 dip.
    [[nodiscard]] float scaleFor(float side) const { return std::max(1.0f, frame.dp(49) / side); }
    // An element alone stretched over a rectangle (a backdrop, a strip).
    void stretch(std::string_view name, const engine::Rect& r) { placer.setOwn(name, r); }
};

// Where a screen's controls go in a window of the frame's shape.
using LayoutFunction = std::function<void(engine::Scene&, LayoutKit&, const engine::LayoutFrame&)>;
// Gives the scene its layout: each time the window changes, every element
// goes back to its design and `layOut` places them for the new frame.
// Installed last, when every control of the scene exists.
void installLayout(engine::Scene& s, LayoutFunction layOut);

}  // namespace tombola::scenes

namespace tombola::scenes {

// A panel laid out as rows of controls on its backdrop: the rows stack
// from the top, each `rowHeight` tall; a row's items share its width by
// their weights and a row narrower than the panel is centred.
struct PanelRow {
    struct Item {
        std::string_view name;
        float weight = 1;
    };
    std::vector<Item> items;
    float width = 1;   // of the panel's inner width
    float height = 1;  // of the usual row height
};
// Returns the backdrop's rectangle. `center` is where the panel's centre goes.
engine::Rect layOutPanel(LayoutKit& kit, std::string_view backdrop,
                         const std::vector<PanelRow>& rows, engine::Vec3 center, float width,
                         float rowHeight, float gap);

}  // namespace tombola::scenes
