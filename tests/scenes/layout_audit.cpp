/*
 * Measures a laid-out scene as a player would meet it and reports what breaks the rules for touch
 * and reading. Widgets are walked bottom to top, turned from interface units into dip, and sorted
 * into controls that accept presses and texts with visible ink; each is checked alone on the way,
 * then against its own kind once the walk has gathered them all. Two further helpers project 3D
 * things, a ball and a box, into the same interface space. Rectangles here are held by their
 * centre and size, not by a corner.
 */
#include "scenes/layout_audit.hpp"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "engine/core/camera.hpp"
#include "engine/core/object.hpp"
#include "engine/gfx/screen_fit.hpp"
#include "engine/input/widget_stack.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/slider.hpp"
#include "engine/ui/text.hpp"

namespace tombola::test {

using namespace engine;

namespace {

constexpr float kMinTouch = 48.0f;
constexpr float kMinType = 9.0f;  // dip: smaller than this is not read at arm's length
constexpr float kSlack = 0.5f;

std::string describe(const Rect& r) {
    std::ostringstream s;
    s.precision(1);
    s << std::fixed << "[" << r.left() << "," << r.top() << " " << r.w << "x" << r.h << "]";
    return s.str();
}

// Each side is tested before multiplying: two rectangles apart both ways, by 10 and by 5, would
// otherwise give -10 * -5 = 50, an overlap that is not there. Rectangles that only share an edge
// give 0.
float overlapArea(const Rect& a, const Rect& b) {
    const float w = std::min(a.right(), b.right()) - std::max(a.left(), b.left());
    const float h = std::min(a.bottom(), b.bottom()) - std::max(a.top(), b.top());
    return w > 0 && h > 0 ? w * h : 0.0f;
}

// The button a text belongs to, if any: labels on their own button overlap
// it by design.
const Object* ownerControl(const Object& o) {
    for (const Object* p = &o; p; p = p->parent())
        if (p->get<Button>() || p->get<Slider>()) return p;
    return nullptr;
}

TextRasterizer::Align alignOf(TextAlign a) {
    if (a == TextAlign::Left) return TextRasterizer::Align::Left;
    if (a == TextAlign::Right) return TextRasterizer::Align::Right;
    return TextRasterizer::Align::Center;
}

}  // namespace

LayoutAudit auditLayout(const Scene& scene, const ScreenMetrics& screen, TextRasterizer& raster) {
    LayoutAudit audit;
    const ScreenFit fit = ScreenFit::of(screen.width, screen.height);
    // One factor serves both axes. Were the interface 1920 units wide on a 960-dip screen, k would
    // be 0.5 and a 96-unit button would just reach 48 dip.
    const float k = screen.width / fit.unitsWidth();  // dip per unit
    const Rect window{screen.width / 2, screen.height / 2, screen.width, screen.height};
    const Rect safe =
        Rect::edges(screen.safe.left, screen.safe.top, screen.width - screen.safe.right,
                    screen.height - screen.safe.bottom);
    struct Control {
        const Object* object;
        Rect r;
    };
    std::vector<Control> controls;
    struct Ink {
        const Object* object;
        const Object* owner;
        Rect r;
    };
    std::vector<Ink> inks;
    // Bottom to top, as touches find them and the screen shows them.
    const std::vector<Widget*> stack = WidgetStack::collect(scene);
    // A backdrop that takes the touches no control of its panel took is no
    // control of its own; what lies under it is neither seen nor reached.
    auto isSink = [](const Widget* w) {
        auto* b = dynamic_cast<const Button*>(w);
        return b && b->onClick.empty() && b->onDown.empty() && b->onUp.empty();
    };
    // Only backdrops later in the stack count, since those lie above. The test takes the widget's
    // centre alone, in interface units, so a widget partly under a backdrop is still audited while
    // its centre is clear.
    auto covered = [&](size_t at, const Rect& u) {
        for (size_t j = at + 1; j < stack.size(); ++j)
            if (isSink(stack[j]) && stack[j]->screenRect().contains(u.x, u.y)) return true;
        return false;
    };
    for (size_t i = 0; i < stack.size(); ++i) {
        Widget* w = stack[i];
        const Object& o = w->object();
        const Rect u = w->screenRect();
        const Rect r{u.x * k, u.y * k, u.w * k, u.h * k};
        if (isSink(w) || covered(i, u)) continue;
        // A button or slider that refuses presses at the moment is no control here: it goes on to
        // the Text cast below and is dropped there, so its size and place are not judged.
        const bool takes =
            (dynamic_cast<Button*>(w) && static_cast<Button*>(w)->acceptsPresses()) ||
            (dynamic_cast<Slider*>(w) && static_cast<Slider*>(w)->acceptsPresses());
        if (takes) {
            audit.items.push_back({o.name(), r, true, {}, 0});
            controls.push_back({&o, r});
            const std::string name = "control " + o.name() + " " + describe(r);
            if (r.left() < safe.left() - kSlack || r.top() < safe.top() - kSlack ||
                r.right() > safe.right() + kSlack || r.bottom() > safe.bottom() + kSlack)
                audit.faults.push_back(name + " is not wholly inside the window's safe area " +
                                       describe(safe));
            // The hundredth lets through a control laid out at exactly 48 whose size came out a
            // hair less after the scaling by k.
            if (r.w < kMinTouch - 0.01f || r.h < kMinTouch - 0.01f)
                audit.faults.push_back(name + " is smaller than 48x48 dip");
            continue;
        }
        auto* t = dynamic_cast<Text*>(w);
        if (!t || t->content.empty() || t->color.a <= 0.0f) continue;
        // Drawn as the renderer draws it: at its size, smaller if it does
        // not fit its box.
        const float pxPerDip = 4.0f;  // measure finely, independent of the device
        // Type of 60 units at k = 0.5 is 30 dip, rasterized at 120 pixels; sizes measured on the
        // image are divided by the same 4 to return to dip.
        const int px =
            std::clamp(static_cast<int>(std::lround(t->fontSize * k * pxPerDip)), 4, 1600);
        const std::string shown = drawnContent(*t);
        const std::string content =
            t->wrap && r.w > 0 ? raster.wrap(shown, px, static_cast<int>(r.w * 0.94f * pxPerDip))
                               : shown;
        RgbaImage img = raster.render(content, px, alignOf(t->align));
        float iw = static_cast<float>(img.width()) / pxPerDip,
              ih = static_cast<float>(img.height()) / pxPerDip;
        // A box side of 0 sets no limit. Ink 188 dip wide in a 100-dip box shrinks by 94 / 188 =
        // 0.5, and 18-dip type becomes 9, the smallest that passes. Height can only shrink it
        // further, and one factor for both sides keeps the proportions.
        float shrink = 1.0f;
        if (r.w > 0 && iw > r.w * 0.94f) shrink = r.w * 0.94f / iw;
        if (r.h > 0 && ih > r.h) shrink = std::min(shrink, r.h / ih);
        iw *= shrink, ih *= shrink;
        const float typeDip = t->fontSize * k * shrink;
        // Without a width there is no edge to align to, so the text stays centred on its point
        // whatever its alignment.
        float x = r.x - iw / 2;
        if (r.w > 0 && t->align == TextAlign::Left) x = r.left();
        if (r.w > 0 && t->align == TextAlign::Right) x = r.right() - iw;
        // The ink is a little inside the line box: the box has the font's
        // whole ascent and descent.
        const Rect ink{x + iw / 2, r.y, iw, ih * 0.8f};
        audit.items.push_back({o.name(), ink, false, shown, typeDip});
        const std::string name =
            "text " + o.name() + " \"" + shown.substr(0, 24) + "\" " + describe(ink);
        // Texts are held to the whole window, not to the safe area as controls are.
        if (ink.left() < -kSlack || ink.top() < -kSlack || ink.right() > window.w + kSlack ||
            ink.bottom() > window.h + kSlack)
            audit.faults.push_back(name + " runs out of the window");
        if (typeDip < kMinType)
            audit.faults.push_back(name + " is squeezed to unreadable type to fit its box");
        inks.push_back({&o, ownerControl(o), ink});
    }
    // Starting j after i compares each pair once and nothing with itself. Up to one square dip of
    // overlap passes, so neighbours that touch are no fault.
    for (size_t i = 0; i < controls.size(); ++i)
        for (size_t j = i + 1; j < controls.size(); ++j)
            if (overlapArea(controls[i].r, controls[j].r) > 1.0f)
                audit.faults.push_back("control " + controls[i].object->name() + " " +
                                       describe(controls[i].r) + " overlaps control " +
                                       controls[j].object->name() + " " + describe(controls[j].r));
    for (size_t i = 0; i < inks.size(); ++i)
        for (size_t j = i + 1; j < inks.size(); ++j)
            if (overlapArea(inks[i].r, inks[j].r) > 1.0f)
                audit.faults.push_back("text " + inks[i].object->name() + " " +
                                       describe(inks[i].r) + " runs over text " +
                                       inks[j].object->name() + " " + describe(inks[j].r));
    return audit;
}

// The ball's height on screen in dip, or 0 when there is no carrier, ball or camera, or when
// either end cannot be projected.
float presentedBallDip(const Scene& scene, const ScreenMetrics& screen) {
    const Object* mover = scene.find("mover");
    const Camera* cam = mainCamera(scene);
    if (!mover || !cam || mover->childCount() == 0) return 0;
    const Object* ball = mover->child(0);
    const ScreenFit fit = ScreenFit::of(screen.width, screen.height);
    const float k = screen.width / fit.unitsWidth();
    // The ball is of radius 0.5 in its own units, scaled with the carrier.
    const float radius = 0.5f * std::fabs(ball->lossyScale().y);
    const Vec3 c = ball->position();
    // The ends are taken along the camera's own up, not the world's, so that a tilted camera does
    // not foreshorten the diameter.
    const Vec3 up = cam->object().rotation().rotate(Vec3{0, 1, 0});
    auto top = worldToInterface(*cam, c + up * radius, fit.unitsWidth(), fit.unitsHeight());
    auto bottom = worldToInterface(*cam, c - up * radius, fit.unitsWidth(), fit.unitsHeight());
    if (!top || !bottom) return 0;
    return std::fabs(bottom->y - top->y) * k;
}

// The bounds, in interface units and not dip, of a box's eight corners. A single corner that does
// not project gives no rectangle at all, rather than one drawn from the rest.
std::optional<engine::Rect> projectedBox(const engine::Camera& camera,
                                         const engine::CameraFraming::Box& box, float unitsW,
                                         float unitsH) {
    // The limits start inside out so that the first corner sets all four. Each bit of i picks a
    // side on one axis: i = 5 is +x, -y, +z.
    float l = 1e9f, t = 1e9f, r = -1e9f, b = -1e9f;
    for (int i = 0; i < 8; ++i) {
        const engine::Vec3 c{box.centre.x + ((i & 1) ? box.halfExtents.x : -box.halfExtents.x),
                             box.centre.y + ((i & 2) ? box.halfExtents.y : -box.halfExtents.y),
                             box.centre.z + ((i & 4) ? box.halfExtents.z : -box.halfExtents.z)};
        auto p = engine::worldToInterface(camera, c, unitsW, unitsH);
        if (!p) return std::nullopt;
        l = std::min(l, p->x), r = std::max(r, p->x), t = std::min(t, p->y), b = std::max(b, p->y);
    }
    return engine::Rect::edges(l, t, r, b);
}

}  // namespace tombola::test
