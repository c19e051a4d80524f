/*
 * Paints interface pictures by name into a square image, with measures given as fractions of its
 * side so that they scale with the size asked for. A name is first checked against the picture
 * list and the panel table; an unknown one gives no image. Known names then go down a chain of
 * cases that draw with a Canvas, with text rendering for the two multiplier marks and a rounded
 * square for what is left over.
 */
#include "engine/gfx/icon_painter.hpp"

#include <array>
#include <cmath>

#include "engine/gfx/ball_face_painter.hpp"
#include "engine/gfx/canvas.hpp"
#include "engine/gfx/interface_art.hpp"

namespace tombola::engine {

namespace {

// InterfaceArt::of consults this list through drawsPicture: a "ui/" name that is missing here is
// treated as a panel. A new picture therefore needs an entry here as well as a case in paint. The
// bare "ui/" is listed because the panel rule wants more than three characters.
constexpr std::array<std::string_view, 19> kIcons{
    "icon/menu",        "icon/back",       "icon/sound",     "icon/clock", "icon/grip",
    "icon/close",       "icon/left",       "icon/mute",      "icon/list",  "ui/banderaIngles",
    "ui/banderaEspain", "ui/banderaPortu", "ui/banderaFran", "ui/por1",    "ui/por2",
    "ui/fondoBola",     "ui/fondoLuz",     "ui/circulo",     "ui/",
};

using Points = std::vector<std::pair<float, float>>;

// A thick line as a quadrilateral.
void stroke(Canvas& c, float x0, float y0, float x1, float y1, float width, Color col) {
    float dx = x1 - x0, dy = y1 - y0, len = std::hypot(dx, dy);
    // Two equal ends have no direction, and dividing by the length would fail, so nothing is
    // drawn, not even the caps.
    if (len <= 0) return;
    // The band's normal, scaled to half the width: the corners lie that far to either side of the
    // line.
    float nx = -dy / len * width * 0.5f, ny = dx / len * width * 0.5f;
    c.fillPolygon({{x0 + nx, y0 + ny}, {x1 + nx, y1 + ny}, {x1 - nx, y1 - ny}, {x0 - nx, y0 - ny}},
                  col);
    // Round caps, which reach half the width beyond each end.
    c.fillCircle(x0, y0, width * 0.5f, col);
    c.fillCircle(x1, y1, width * 0.5f, col);
}

// A speaker's body and cone, facing right, on an icon of size s.
void speaker(Canvas& c, float s, Color col) {
    c.fillPolygon({{s * 0.14f, s * 0.38f},
                   {s * 0.3f, s * 0.38f},
                   {s * 0.5f, s * 0.2f},
                   {s * 0.5f, s * 0.8f},
                   {s * 0.3f, s * 0.62f},
                   {s * 0.14f, s * 0.62f}},
                  col);
}

// A name that matches none of the first three cases gets the last flag, including an unlisted one
// that starts with "ui/bandera", since paint sends that whole prefix here.
void flag(RgbaImage& img, std::string_view name) {
    const float s = static_cast<float>(img.width());
    Canvas c(img);
    const Color red{0.80f, 0.10f, 0.15f, 1}, white{1, 1, 1, 1}, blue{0.0f, 0.15f, 0.45f, 1};
    if (name == "ui/banderaEspain") {
        c.fillRect(0, 0, s, s, red);
        c.fillRect(0, s * 0.25f, s, s * 0.5f, {1.0f, 0.77f, 0.0f, 1});
    } else if (name == "ui/banderaPortu") {
        c.fillRect(0, 0, s, s, {0.85f, 0.05f, 0.1f, 1});
        c.fillRect(0, 0, s * 0.4f, s, {0.0f, 0.45f, 0.15f, 1});
        c.fillCircle(s * 0.4f, s * 0.5f, s * 0.16f, {1.0f, 0.85f, 0.0f, 1});
        c.fillCircle(s * 0.4f, s * 0.5f, s * 0.1f, red);
    } else if (name == "ui/banderaFran") {
        c.fillRect(0, 0, s / 3, s, {0.0f, 0.2f, 0.6f, 1});
        c.fillRect(s / 3, 0, s / 3, s, white);
        // A pixel wider than its third, so that rounding cannot leave the last column partly
        // covered; what sticks out is clipped.
        c.fillRect(2 * s / 3, 0, s / 3 + 1, s, {0.93f, 0.16f, 0.22f, 1});
    } else {
        // A plain union flag: blue field, white and red saltires and cross.
        c.fillRect(0, 0, s, s, blue);
        // Order matters: each red band goes over its wider white one, and the upright cross over
        // the saltires.
        stroke(c, 0, 0, s, s, s * 0.2f, white);
        stroke(c, s, 0, 0, s, s * 0.2f, white);
        stroke(c, 0, 0, s, s, s * 0.07f, red);
        stroke(c, s, 0, 0, s, s * 0.07f, red);
        c.fillRect(s * 0.4f, 0, s * 0.2f, s, white);
        c.fillRect(0, s * 0.36f, s, s * 0.28f, white);
        c.fillRect(s * 0.44f, 0, s * 0.12f, s, red);
        c.fillRect(0, s * 0.42f, s, s * 0.16f, red);
    }
}

}  // namespace

bool IconPainter::drawsPicture(std::string_view name) {
    for (auto n : kIcons)
        if (n == name) return true;
    return false;
}

bool IconPainter::knows(std::string_view name) {
    // Panels count as known too, so paint also accepts a name such as "ui/btnSi" and gives it the
    // plain rounded square.
    return drawsPicture(name) || InterfaceArt::of(name).kind == InterfaceArt::Kind::Panel;
}

std::optional<RgbaImage> IconPainter::paint(std::string_view name, int size) const {
    if (!knows(name)) return std::nullopt;
    const float s = static_cast<float>(size), m = s * 0.5f;
    const Color w = colors::white;
    RgbaImage img(size, size);
    Canvas c(img);
    if (name.rfind("ui/bandera", 0) == 0) {
        flag(img, name);
    } else if (name == "icon/menu" || name == "icon/list") {
        bool list = name == "icon/list";
        for (int i = 0; i < 3; ++i) {
            float y = s * (0.28f + 0.22f * static_cast<float>(i));
            if (list) c.fillCircle(s * 0.2f, y, s * 0.06f, w);
            // Both kinds of bar end at 0.84 of the side (0.32 + 0.52 and 0.16 + 0.68); the list's
            // start later to leave room for the dots.
            c.fillRoundRect(list ? s * 0.32f : s * 0.16f, y - s * 0.055f,
                            list ? s * 0.52f : s * 0.68f, s * 0.11f, s * 0.055f, w);
        }
    } else if (name == "icon/back") {
        // A curved arrow turning back to the left: three quarters of a band
        // round the middle, and the head at its open end.
        c.fillCircleWith(m + s * 0.04f, m + s * 0.06f, s * 0.3f, [&](float x, float y) {
            float r = std::hypot(x - m - s * 0.04f, y - m - s * 0.06f);
            // Drops the inner disc and the lower left quarter. Pixels outside the band return a
            // clear colour, so the disc shows as an open ring.
            bool band = r > s * 0.19f && (y < m + s * 0.06f || x > m + s * 0.04f);
            return band ? w : Color{0, 0, 0, 0};
        });
        // The head sits at the level of the disc's centre, where the missing quarter begins on the
        // left, with its tip pointing down.
        c.fillPolygon(
            {{s * 0.08f, m + s * 0.06f}, {s * 0.42f, m + s * 0.06f}, {s * 0.25f, m + s * 0.3f}}, w);
    } else if (name == "icon/close") {
        // A cross: close this panel.
        stroke(c, s * 0.28f, s * 0.28f, s * 0.72f, s * 0.72f, s * 0.1f, w);
        stroke(c, s * 0.72f, s * 0.28f, s * 0.28f, s * 0.72f, s * 0.1f, w);
    } else if (name == "icon/left") {
        // An arrow to the left: back to the screen before.
        stroke(c, s * 0.3f, m, s * 0.78f, m, s * 0.1f, w);
        c.fillPolygon({{s * 0.16f, m}, {s * 0.42f, m - s * 0.22f}, {s * 0.42f, m + s * 0.22f}}, w);
    } else if (name == "icon/mute") {
        // The speaker without its waves, crossed out: the sound is off.
        speaker(c, s, w);
        stroke(c, s * 0.6f, s * 0.38f, s * 0.84f, s * 0.62f, s * 0.07f, w);
        stroke(c, s * 0.84f, s * 0.38f, s * 0.6f, s * 0.62f, s * 0.07f, w);
    } else if (name == "icon/sound") {
        speaker(c, s, w);
        for (float r : {0.16f, 0.3f}) {
            // Each wave is a whole ring on a scratch image of its own, from which just the part in
            // front of the speaker is taken over.
            RgbaImage arc(size, size);
            Canvas a(arc);
            a.fillRing(s * 0.5f, m, s * (r + 0.05f), s * r, w);
            for (int y = 0; y < size; ++y)
                for (int x = 0; x < size; ++x) {
                    float dx = static_cast<float>(x) - s * 0.5f,
                          dy = std::fabs(static_cast<float>(y) - m);
                    // Keeps a wedge opening to the right, a little under 48 degrees up and down.
                    // The ring's alpha serves as coverage, which carries its soft edges across.
                    if (dx > s * 0.04f && dy < dx * 1.1f) img.blend(x, y, w, arc.pixel(x, y).a);
                }
        }
    } else if (name == "icon/clock") {
        c.fillRing(m, m, s * 0.4f, s * 0.32f, w);
        stroke(c, m, m, m, s * 0.26f, s * 0.07f, w);
        stroke(c, m, m, s * 0.68f, s * 0.6f, s * 0.07f, w);
    } else if (name == "icon/grip") {
        for (int i = 0; i < 3; ++i)
            c.fillRoundRect(s * (0.3f + 0.16f * static_cast<float>(i)), s * 0.2f, s * 0.08f,
                            s * 0.6f, s * 0.04f, w);
    } else if (name == "ui/por1" || name == "ui/por2") {
        // The literals are split because a hex escape swallows every hex digit after it: joined,
        // the digit 1 or 2 would become part of \x97.
        RgbaImage glyphs = text_->render(name == "ui/por1" ? "\xC3\x97"
                                                             "1"
                                                           : "\xC3\x97"
                                                             "2",
                                         size / 2, TextRasterizer::Align::Center, true);
        InkBounds ink = InkBounds::of(glyphs);
        // Centres the visible ink, not the text image with its margins. With ink from 10 to 29 and
        // a size of 64, the offset is 32 - 19 = 13. Without ink the picture stays clear.
        if (!ink.empty())
            img.draw(glyphs, static_cast<int>(m) - (ink.x0 + ink.x1) / 2,
                     static_cast<int>(m) - (ink.y0 + ink.y1) / 2, w);
    } else if (name == "ui/fondoBola" || name == "ui/fondoLuz") {
        // Half a pixel short of the full radius, so that the soft edge fits inside the picture.
        c.fillCircle(m, m, m - 0.5f, w);
    } else if (name == "ui/circulo") {
        c.fillRing(m, m, m - 0.5f, m * 0.84f, w);
    } else {
        // A panel name asked for as a picture, or the bare "ui/" prefix.
        c.fillRoundRect(0, 0, s, s, s * 0.2f, w);
    }
    return img;
}

}  // namespace tombola::engine
