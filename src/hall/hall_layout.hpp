#pragma once
// The hall display laid out for a display of any size: a flat list of what
// is drawn (panels, discs and texts in display pixels, in drawing order),
// each tagged with what it stands for, so that the renderer only paints it
// and a test can read what the players would see. Sizes follow the display's
// height, so the same layout reads the same from the back of a hall on a
// projector or a 55-inch television.

#include <string>
#include <vector>

#include "engine/core/math.hpp"
#include "hall/hall_state.hpp"

namespace tombola::hall {

struct HallItem {
    // Drum: the box the drum's own 3D view is drawn into, over a panel.
    enum class Kind { Panel, Disc, Text, Drum };
    Kind kind = Kind::Panel;
    // What it shows: "ball", "ballNumber", "ballLetter", "waiting", "over",
    // "count", "set", "cell", "cellNumber", "lastTenTitle", "lastTen",
    // "lastTenNumber", "drum", or "" for a frame, ring or shadow.
    std::string role;
    int ball = 0;                      // the ball a cell, slot or the ball just drawn stands for
    float x = 0, y = 0, w = 0, h = 0;  // top-left and size, display pixels
    engine::Color color{1, 1, 1, 1};   // fill, or the text's ink
    engine::Color edge{0, 0, 0, 0};    // a soft inner border of a panel or disc
    float radius = 0;                  // panel corners, pixels
    bool lit = false;                  // a drawn ball's cell
    // Texts: centred in the box, `fontPx` high, on `back`.
    std::string text;
    int fontPx = 0;
    engine::Color back{0, 0, 0, 1};

    // Height of capitals and digits in the bold face the hall is set in.
    static constexpr float kCapHeight = 0.73f;
    [[nodiscard]] float inkHeight() const { return static_cast<float>(fontPx) * kCapHeight; }
};

struct HallLayout {
    int width = 0, height = 0;
    std::vector<HallItem> items;

    // With `withDrum`, the drum turning above the board where the display is
    // wide enough for it and for every number to keep its size; left out
    // where there is no room for both.
    static HallLayout build(const HallState& state, int width, int height, bool withDrum = false);

    // The drum's box, null where it is left out.
    [[nodiscard]] const HallItem* drum() const { return find("drum"); }

    // The first item with this role (and ball, when given); null if none.
    [[nodiscard]] const HallItem* find(const std::string& role, int ball = -1) const;
    [[nodiscard]] std::vector<const HallItem*> all(const std::string& role) const;

    static constexpr engine::Color kBackdrop{0.03f, 0.04f, 0.10f, 1};
    // The drum is offered from this width to height on (16:10 and wider).
    static constexpr float kDrumAspect = 1.6f;
    // The board's numbers keep at least this share of the display's height.
    static constexpr float kBoardInk = 0.04f;
    // The ball just drawn keeps at least this share of it.
    static constexpr float kBallShare = 0.40f;
};

// WCAG contrast ratio of two colours (1 to 21).
float contrastRatio(engine::Color a, engine::Color b);

}  // namespace tombola::hall
