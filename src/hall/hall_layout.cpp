#include "hall/hall_layout.hpp"

#include <algorithm>
#include <cmath>

#include "engine/gfx/ball_palette.hpp"
#include "engine/gfx/picture_name.hpp"
#include "hall/hall_texts.hpp"

namespace tombola::hall {

namespace {

using engine::Color;

constexpr Color kCellOff{0.07f, 0.10f, 0.20f, 1};
constexpr Color kInkOff{0.70f, 0.75f, 0.85f, 1};
constexpr Color kCream{0.99f, 0.98f, 0.95f, 1};
constexpr Color kInk{0.08f, 0.09f, 0.14f, 1};
constexpr Color kWhite{1, 1, 1, 1};
constexpr Color kSoft{0.78f, 0.82f, 0.92f, 1};
constexpr Color kGold{1.0f, 0.82f, 0.15f, 1};
constexpr Color kHollow{0.22f, 0.28f, 0.45f, 1};
// A line of text in the hall's face is this many font pixels high.
constexpr float kLineHeight = 1.17f;

struct Box {
    float x = 0, y = 0, w = 0, h = 0;
};

// A conservative width of a text at one font pixel: digits, capitals and
// the few signs the hall uses, each UTF-8 character once.
float widthPerPixel(const std::string& text) {
    float widest = 0, line = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if ((c & 0xC0) == 0x80) continue;
        if (c == '\n') {
            widest = std::max(widest, line);
            line = 0;
            continue;
        }
        if (c >= '0' && c <= '9')
            line += 0.70f;
        else if (c == ' ')
            line += 0.35f;
        else if (c == '/' || c == '.' || c == ':')
            line += 0.40f;
        else if (c == 'M' || c == 'W')
            line += 1.0f;
        else
            line += 0.80f;
    }
    return std::max(widest, line);
}

int linesOf(const std::string& text) {
    return 1 + static_cast<int>(std::count(text.begin(), text.end(), '\n'));
}

// The largest font that sets `text` inside the box, at most `capPx` capitals high.
int fitFont(const std::string& text, Box b, float capPx) {
    float px = capPx / HallItem::kCapHeight;
    px = std::min(px, b.h / (kLineHeight * static_cast<float>(linesOf(text))));
    const float perPx = widthPerPixel(text);
    if (perPx > 0) px = std::min(px, b.w / perPx);
    return std::max(4, static_cast<int>(std::floor(px)));
}

class Builder {
  public:
    Builder(const HallState& s, HallLayout& out) : s_(s), out_(out) {}

    void panel(const std::string& role, int ball, Box b, Color c, float radius,
               Color edge = {0, 0, 0, 0}, bool lit = false) {
        HallItem it;
        it.kind = HallItem::Kind::Panel;
        it.role = role;
        it.ball = ball;
        place(it, b);
        it.color = c;
        it.edge = edge;
        it.radius = radius;
        it.lit = lit;
        out_.items.push_back(std::move(it));
    }
    void disc(const std::string& role, int ball, Box b, Color c, Color edge = {0, 0, 0, 0}) {
        HallItem it;
        it.kind = HallItem::Kind::Disc;
        it.role = role;
        it.ball = ball;
        place(it, b);
        it.color = c;
        it.edge = edge;
        out_.items.push_back(std::move(it));
    }
    void text(const std::string& role, int ball, Box b, const std::string& content, float capPx,
              Color ink, Color back) {
        if (content.empty()) return;
        HallItem it;
        it.kind = HallItem::Kind::Text;
        it.role = role;
        it.ball = ball;
        place(it, b);
        it.text = content;
        it.fontPx = fitFont(content, b, capPx);
        it.color = ink;
        it.back = back;
        out_.items.push_back(std::move(it));
    }

    // Where the drum's own view goes.
    void drum(Box b) {
        HallItem it;
        it.kind = HallItem::Kind::Drum;
        it.role = "drum";
        place(it, b);
        out_.items.push_back(std::move(it));
    }

    // A ball as the game paints it: shell, rim, the light disc with its label.
    void ball(const std::string& role, int n, Box b, bool withLetter) {
        const engine::BallColours c = coloursOf(n);
        disc(role, n, b, c.body);
        const float d = b.w;
        disc("", n, centred(b, d * 0.76f), c.rim);
        const Box label = centred(b, d * 0.70f);
        disc("", n, label, c.label);
        const std::string letter = withLetter ? columnLetterOf(s_, n) : std::string();
        const std::string number = ballLabel(s_, n);
        const std::string prefix = role == "ball" ? "ball" : role;
        if (letter.empty()) {
            Box inner = centred(label, label.w * 0.86f);
            text(prefix + "Number", n, inner, number, d * 0.36f, c.ink, c.label);
        } else {
            Box top{label.x + label.w * 0.2f, label.y + label.h * 0.08f, label.w * 0.6f,
                    label.h * 0.3f};
            Box bottom{label.x + label.w * 0.07f, label.y + label.h * 0.39f, label.w * 0.86f,
                       label.h * 0.50f};
            text(prefix + "Letter", n, top, letter, d * 0.15f, c.ink, c.label);
            text(prefix + "Number", n, bottom, number, d * 0.30f, c.ink, c.label);
        }
    }

    [[nodiscard]] engine::BallColours coloursOf(int n) const {
        engine::PictureName name;
        name.letters = s_.set == HallSet::Letters;
        name.number = n;
        name.look = s_.look == HallLook::Wooden   ? engine::BallLook::Wooden
                    : s_.look == HallLook::Custom ? engine::BallLook::Custom
                                                  : engine::BallLook::Coloured;
        return engine::BallPalette::of(name, s_.tint);
    }

    static Box centred(Box b, float side) {
        return {b.x + (b.w - side) * 0.5f, b.y + (b.h - side) * 0.5f, side, side};
    }

  private:
    static void place(HallItem& it, Box b) {
        it.x = b.x;
        it.y = b.y;
        it.w = b.w;
        it.h = b.h;
    }
    const HallState& s_;
    HallLayout& out_;
};

// The hero: the ball just called, or the waiting or game-over sign in its place.
void layHero(Builder& k, const HallState& s, Box b, float unit) {
    const HallTexts& t = HallTexts::of(s.language);
    if (s.phase != HallPhase::Waiting && s.last != 0) {
        k.disc("", 0, {b.x + unit * 0.006f, b.y + unit * 0.012f, b.w, b.h}, {0, 0, 0, 0.45f});
        k.ball("ball", s.last, b, true);
        return;
    }
    k.disc("", 0, b, kHollow);
    const Box inner = Builder::centred(b, b.w * 0.95f);
    k.disc("", 0, inner, HallLayout::kBackdrop);
    const Box words = Builder::centred(b, b.w * 0.80f);
    k.text("waiting", 0, words, t.waiting, b.w * 0.08f, kWhite, HallLayout::kBackdrop);
}

// Under the count: what is in play, or at the end that the game is over.
void layUnderCount(Builder& k, const HallState& s, Box b) {
    if (s.phase == HallPhase::Over)
        k.text("over", s.last, b, HallTexts::of(s.language).gameOver, b.h * 0.7f, kGold,
               HallLayout::kBackdrop);
    else
        k.text("set", 0, b, describeSet(s), b.h * 0.6f, kSoft, HallLayout::kBackdrop);
}

// The columns and rows that give the board's numbers the largest face.
struct Grid {
    int cols = 1, rows = 1;
    int font = 0;
};

constexpr float kCellGap = 0.10f;

// A cell's box and the box its label is set in.
Box cellBox(Box board, Grid g, int i) {
    const float cw = board.w / static_cast<float>(g.cols),
                ch = board.h / static_cast<float>(g.rows);
    const int col = i % g.cols, row = i / g.cols;
    return {board.x + cw * static_cast<float>(col) + cw * kCellGap * 0.5f,
            board.y + ch * static_cast<float>(row) + ch * kCellGap * 0.5f, cw * (1.0f - kCellGap),
            ch * (1.0f - kCellGap)};
}
// Digits have no descenders: their line may fill the cell's height.
Box labelBox(Box cell) {
    return {cell.x + cell.w * 0.06f, cell.y + cell.h * 0.02f, cell.w * 0.88f, cell.h * 0.96f};
}

Grid gridOf(int cells, int cols, Box board, const std::string& widest) {
    Grid g{cols, (cells + cols - 1) / cols, 0};
    const Box cell = cellBox(board, g, 0);
    g.font = fitFont(widest, labelBox(cell), cell.h * 0.64f);
    return g;
}

Grid bestGrid(int cells, Box board, const std::string& widest) {
    Grid best;
    for (int cols = 1; cols <= cells; ++cols) {
        Grid g = gridOf(cells, cols, board, widest);
        if (g.font > best.font) best = g;
    }
    return best;
}

// The board's grid in this box: the largest face for the common width of
// label (two digits in a game to 100: the one "100" is set to its cell's width).
Grid boardGrid(const HallState& s, Box b) {
    const int n = static_cast<int>(s.cells.size());
    if (n == 0) return {};
    std::string widest = "W";
    if (s.set != HallSet::Letters)
        widest = std::string(std::to_string(s.cells[s.cells.size() / 2]).size(), '8');
    Grid g = bestGrid(n, b, widest);
    // Rows of ten read as players expect in a 90 or 100-ball game, where
    // they cost little.
    if (s.set != HallSet::Letters && n >= 80) {
        const Grid tens = gridOf(n, 10, b, widest);
        if (static_cast<float>(tens.font) >= static_cast<float>(g.font) * 0.9f) g = tens;
    }
    return g;
}

void layBoard(Builder& k, const HallState& s, Box b) {
    const int n = static_cast<int>(s.cells.size());
    if (n == 0) return;
    const Grid g = boardGrid(s, b);
    for (int i = 0; i < n; ++i) {
        const int ball = s.cells[static_cast<size_t>(i)];
        const Box cell = cellBox(b, g, i);
        const float radius = std::min(cell.w, cell.h) * 0.14f;
        const bool lit = s.isDrawn(ball);
        const std::string label = ballLabel(s, ball);
        const Box words = labelBox(cell);
        if (!lit) {
            k.panel("cell", ball, cell, kCellOff, radius);
            k.text("cellNumber", ball, words, label, cell.h * 0.64f, kInkOff, kCellOff);
            continue;
        }
        if (ball == s.last && s.phase != HallPhase::Waiting) {
            // A gold ring with a dark gap, so it shows round a gold ball too.
            const float ring = std::min(cell.w, cell.h) * 0.10f, gapW = ring * 0.45f;
            k.panel("", ball, {cell.x - ring, cell.y - ring, cell.w + 2 * ring, cell.h + 2 * ring},
                    kGold, radius + ring);
            k.panel("", ball, {cell.x - gapW, cell.y - gapW, cell.w + 2 * gapW, cell.h + 2 * gapW},
                    HallLayout::kBackdrop, radius + gapW);
        }
        // The ball's own colour frames the light, so players can match it.
        k.panel("cell", ball, cell, k.coloursOf(ball).body, radius, {0, 0, 0, 0}, true);
        const float frame = std::min(cell.w, cell.h) * 0.10f;
        const Box face{cell.x + frame, cell.y + frame, cell.w - 2 * frame, cell.h - 2 * frame};
        k.panel("", ball, face, kCream, std::max(0.0f, radius - frame));
        k.text("cellNumber", ball, words, label, cell.h * 0.64f, kInk, kCream);
    }
}

// The gold ring round the newest ball: its outer and inner edge, as parts
// of the ball's width.
struct Ring {
    float outer, inner;
};

// Slot i of the last ten at `place`: an empty disc, or its ball, the newest
// ringed in gold while the game is on.
void laySlot(Builder& k, const HallState& s, int i, Box place, Ring ring) {
    if (i >= static_cast<int>(s.lastTen.size())) {
        k.disc("", 0, place, {0.10f, 0.13f, 0.24f, 1});
        return;
    }
    const int n = s.lastTen[static_cast<size_t>(i)];
    if (i + 1 == static_cast<int>(s.lastTen.size()) && s.phase != HallPhase::Waiting) {
        k.disc("", n, Builder::centred(place, place.w * ring.outer), kGold);
        k.disc("", n, Builder::centred(place, place.w * ring.inner), HallLayout::kBackdrop);
    }
    k.ball("lastTen", n, place, false);
}

void layLastTen(Builder& k, const HallState& s, Box b, bool withTitle) {
    const HallTexts& t = HallTexts::of(s.language);
    float x = b.x;
    if (withTitle) {
        const Box title{b.x, b.y, b.h * 1.6f, b.h};
        k.text("lastTenTitle", 0, title, t.lastTen, b.h * 0.22f, kSoft, HallLayout::kBackdrop);
        x += title.w + b.h * 0.2f;
    }
    const float room = b.x + b.w - x;
    const float slot = std::min(b.h, room / static_cast<float>(kLastTenSlots));
    const float d = slot * 0.90f;
    for (int i = 0; i < kLastTenSlots; ++i) {
        const Box place{x + slot * static_cast<float>(i) + (slot - d) * 0.5f,
                        b.y + (b.h - d) * 0.5f, d, d};
        laySlot(k, s, i, place, {1.12f, 1.05f});
    }
}

// The last ten in rows of five, the oldest first, under the count.
void layLastTenRows(Builder& k, const HallState& s, Box b) {
    constexpr int kPerRow = kLastTenSlots / 2;
    const float slot = std::min(b.w / static_cast<float>(kPerRow), b.h / 2.0f);
    const float d = slot * 0.90f;
    const float x0 = b.x + (b.w - slot * static_cast<float>(kPerRow)) * 0.5f;
    for (int i = 0; i < kLastTenSlots; ++i) {
        const float cx = x0 + slot * static_cast<float>(i % kPerRow),
                    cy = b.y + slot * static_cast<float>(i / kPerRow);
        const Box place{cx + (slot - d) * 0.5f, cy + (slot - d) * 0.5f, d, d};
        laySlot(k, s, i, place, {1.10f, 1.04f});
    }
}

// A wide display with the drum: the ball, the count and the last ten in
// rows of five on the left; the drum turning above the board on the right.
// False (and nothing laid) when the board under the drum would set its
// numbers smaller than the hall reads.
bool layWideWithDrum(Builder& k, const HallState& s, float W, float H) {
    const float m = H * 0.03f;
    const float d = H * 0.56f;  // the ball, its number a good eighth of the height
    const float countH = H * 0.08f, setH = H * 0.04f;
    const float top = m;
    const float countY = top + d + m * 0.3f;
    const float tenY = countY + countH + setH + m * 0.5f;
    const Box ten{m, tenY, d, H - m - tenY};
    const float colX = m + d + 2 * m, colW = W - m - colX;
    // The tallest drum the board leaves room for.
    const float minInk = HallLayout::kBoardInk * H;
    for (const float share : {0.36f, 0.32f, 0.28f, 0.25f}) {
        const float drumH = H * share;
        const Box board{colX, top + drumH + m * 0.5f, colW, H - m - (top + drumH + m * 0.5f)};
        if (static_cast<float>(boardGrid(s, board).font) * HallItem::kCapHeight < minInk) continue;
        // The drum's box is no wider than it needs to be.
        const float drumW = std::min(colW, drumH * 1.6f);
        const Box drum{colX + (colW - drumW) * 0.5f, top, drumW, drumH};
        layHero(k, s, {m, top, d, d}, H);
        k.text("count", 0, {m, countY, d, countH}, describeCount(s), countH * 0.62f, kWhite,
               HallLayout::kBackdrop);
        layUnderCount(k, s, {m, countY + countH, d, setH});
        k.panel("", 0, drum, {0.06f, 0.08f, 0.18f, 1}, drumH * 0.06f, {0.16f, 0.20f, 0.34f, 1});
        k.drum(drum);
        layBoard(k, s, board);
        layLastTenRows(k, s, ten);
        return true;
    }
    return false;
}

}  // namespace

HallLayout HallLayout::build(const HallState& s, int width, int height, bool withDrum) {
    HallLayout out;
    out.width = std::max(1, width);
    out.height = std::max(1, height);
    const float W = static_cast<float>(out.width), H = static_cast<float>(out.height);
    Builder k(s, out);
    out.items.reserve(s.cells.size() * 3 + 80);
    if (withDrum && W >= H * kDrumAspect && layWideWithDrum(k, s, W, H)) return out;
    if (W >= H * 1.15f) {
        // Landscape: the ball with the count under it on the left, the board
        // on the right, the last ten along the foot.
        const float m = H * 0.03f;
        const float strip = H * 0.15f;
        const float top = m, foot = H - m - strip;
        const float countH = H * 0.12f, setH = H * 0.055f;
        const float d = std::min(foot - m - top - countH - setH, W * 0.36f);
        const Box hero{m, top, d, d};
        layHero(k, s, hero, H);
        const Box count{m, top + d + m * 0.3f, d, countH};
        k.text("count", 0, count, describeCount(s), countH * 0.62f, kWhite, kBackdrop);
        layUnderCount(k, s, {m, count.y + countH, d, setH});
        const float boardX = m + d + 2 * m;
        layBoard(k, s, {boardX, top, W - m - boardX, foot - m - top});
        layLastTen(k, s, {m, foot, W - 2 * m, strip}, true);
    } else {
        // Upright: the ball on top, the count, the board, the last ten.
        const float m = std::min(W, H) * 0.03f;
        const float d = std::min(H * 0.42f, W - 2 * m);
        const Box hero{(W - d) * 0.5f, m, d, d};
        layHero(k, s, hero, H);
        const float countH = H * 0.07f, setH = H * 0.035f;
        const Box count{m, m + d + m * 0.3f, W - 2 * m, countH};
        k.text("count", 0, count, describeCount(s), countH * 0.62f, kWhite, kBackdrop);
        layUnderCount(k, s, {m, count.y + countH, W - 2 * m, setH});
        const float strip = std::min(H * 0.09f, (W - 2 * m) / static_cast<float>(kLastTenSlots));
        const float boardTop = count.y + countH + setH + m;
        const float foot = H - m - strip;
        layBoard(k, s, {m, boardTop, W - 2 * m, foot - m - boardTop});
        layLastTen(k, s, {m, foot, W - 2 * m, strip}, false);
    }
    return out;
}

const HallItem* HallLayout::find(const std::string& role, int ball) const {
    for (const HallItem& it : items)
        if (it.role == role && (ball < 0 || it.ball == ball)) return &it;
    return nullptr;
}

std::vector<const HallItem*> HallLayout::all(const std::string& role) const {
    std::vector<const HallItem*> out;
    for (const HallItem& it : items)
        if (it.role == role) out.push_back(&it);
    return out;
}

float contrastRatio(Color a, Color b) {
    auto lin = [](float c) {
        return c <= 0.03928f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f);
    };
    auto lum = [&](Color c) {
        return 0.2126f * lin(c.r) + 0.7152f * lin(c.g) + 0.0722f * lin(c.b);
    };
    float la = lum(a), lb = lum(b);
    if (la < lb) std::swap(la, lb);
    return (la + 0.05f) / (lb + 0.05f);
}

}  // namespace tombola::hall
