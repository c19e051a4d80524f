/*
 * Turns rectangles of the 1920x1080 design into rectangles for the current window. On each layout
 * run the callback set by installLayout resets the shared LayoutPlacer, wraps it in a short-lived
 * LayoutKit and passes that to the screen's own function, whose moves end in writes through the
 * placer. Sizes come from the design, but current and follow read what has been placed so far, so
 * their order among the other calls matters. Rectangles are held by their centre, hence the half
 * widths and heights added to left and top edges.
 */
#include "scenes/layout_kit.hpp"

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/engine.hpp"
#include "engine/core/object.hpp"
#include "engine/ui/button.hpp"

namespace tombola::scenes {

using namespace engine;

LayoutKit::LayoutKit(LayoutPlacer& p, const LayoutFrame& f)
    : placer(p), frame(f), safe(f.safe), touch(f.dp(54)), grow(std::max(1.0f, f.dp(54) / 110.0f)) {}

// With a safe area 2400 wide from 0, scale 1 and ax 1, x0 is 480: a design x of 1800 lands at
// 2280, still 120 from the right edge.
Rect LayoutKit::anchored(const Rect& d, float ax, float ay, float scale) const {
    const float x0 = safe.left() + ax * (safe.w - 1920.0f * scale);
    const float y0 = safe.top() + ay * (safe.h - 1080.0f * scale);
    return {x0 + d.x * scale, y0 + d.y * scale, d.w * scale, d.h * scale};
}

void installLayout(Scene& s, LayoutFunction layOut) {
    // The placer takes the design of every element on the first run, when
    // the scene is whole, and is kept for the runs after.
    std::shared_ptr<LayoutPlacer> placer;
    s.setLayout([placer, layOut = std::move(layOut)](Scene& scene) mutable {
        if (!placer) placer = std::make_shared<LayoutPlacer>(scene);
        placer->reset();
        const LayoutFrame f = LayoutFrame::of(scene.engine().screen());
        // The kit refers to f and the placer without owning them, so layOut must not keep it past
        // this call.
        LayoutKit kit(*placer, f);
        layOut(scene, kit, f);
    });
}

void LayoutKit::anchor(std::string_view name, float ax, float ay, float scale) {
    placer.place(name, anchored(placer.design(name), ax, ay, scale));
}

void LayoutKit::at(std::string_view name, float x, float y, float scale) {
    const Rect d = placer.design(name);
    if (d.w <= 0 || d.h <= 0) return;
    float k = scale;
    // The larger ratio wins, so both sides reach the touch size: a 60 by 90 design with touch 90
    // gets k = 1.5 and becomes 90 by 135.
    k = std::max({k, touch / d.w, touch / d.h});
    placer.place(name, {x, y, d.w * k, d.h * k});
}

Rect LayoutKit::current(std::string_view name) const {
    Object* o = placer.find(name);
    if (!o) return {};
    if (auto* b = o->get<Button>()) return b->rect;
    if (auto* w = o->get<Widget>()) return w->rect;
    return {};
}

// Reads the leader's present rectangle, so the leader must be placed first. growBy is added after
// scaling and, as the centre stays put, half of it shows on each side.
void LayoutKit::follow(std::string_view name, std::string_view leader, float growBy) {
    const Rect from = placer.design(leader), to = current(leader), d = placer.design(name);
    if (from.w <= 0 || from.h <= 0 || d.w <= 0) return;
    const float sx = to.w / from.w, sy = to.h / from.h;
    Rect r{to.x + (d.x - from.x) * sx, to.y + (d.y - from.y) * sy, d.w * sx + growBy,
           d.h * sy + growBy};
    placer.place(name, r);
}

void LayoutKit::row(std::initializer_list<std::string_view> names, const Rect& box, float gap,
                    std::initializer_list<float> weights) {
    std::vector<float> w;
    auto wi = weights.begin();
    for (std::string_view n : names) {
        // Names beyond the end of the weights count as 0 and so take their design's
        // width-to-height ratio.
        float weight = wi != weights.end() ? *wi++ : 0.0f;
        if (weight <= 0) {
            const Rect d = placer.design(n);
            weight = d.h > 0 ? d.w / d.h : 1.0f;
        }
        w.push_back(weight);
    }
    float total = 0;
    for (float v : w) total += v;
    // Gaps come off before the split: a box 1000 wide, gap 20 and weights 1, 1, 2 leave 960,
    // shared as 240, 240 and 480.
    const float room = box.w - gap * static_cast<float>(names.size() - 1);
    float x = box.left();
    size_t i = 0;
    for (std::string_view n : names) {
        const float width = room * w[i++] / total;
        placer.place(n, {x + width / 2, box.y, width, box.h});
        x += width + gap;
    }
}

void LayoutKit::grid(std::initializer_list<std::string_view> names, const Rect& box, int columns,
                     float gap, bool keepShape) {
    const int n = static_cast<int>(names.size());
    // Rounds up so a part-filled last row gets its height: 7 names in 3 columns make 3 rows.
    // columns must be at least 1.
    const int rows = (n + columns - 1) / columns;
    const float cw = (box.w - gap * static_cast<float>(columns - 1)) / static_cast<float>(columns);
    const float ch = (box.h - gap * static_cast<float>(rows - 1)) / static_cast<float>(rows);
    int i = 0;
    for (std::string_view name : names) {
        const int c = i % columns, r = i / columns;
        ++i;
        const Rect cell{box.left() + cw / 2 + static_cast<float>(c) * (cw + gap),
                        box.top() + ch / 2 + static_cast<float>(r) * (ch + gap), cw, ch};
        if (keepShape)
            placer.fit(name, cell);
        else
            placer.place(name, cell);
    }
}

void LayoutKit::panel(std::string_view name, const Rect& area, float minScale, float maxScale) {
    const Rect d = placer.design(name);
    if (d.w <= 0 || d.h <= 0) return;
    float k = std::min(area.w / d.w, area.h / d.h);
    // std::clamp needs its bounds in order, so minScale also wins over a smaller maxScale. It wins
    // over the fit too, and the panel may then reach beyond the area.
    k = std::clamp(k, minScale, std::max(minScale, maxScale));
    placer.place(name, {area.x, area.y, d.w * k, d.h * k});
}

}  // namespace tombola::scenes

namespace tombola::scenes {

using namespace engine;

Rect layOutPanel(LayoutKit& kit, std::string_view backdrop, const std::vector<PanelRow>& rows,
                 Vec3 center, float width, float rowHeight, float gap) {
    float total = 0;
    for (const PanelRow& r : rows) total += r.height * rowHeight;
    // One gap above each row and one below the last: three rows of 100 with gap 10 give 340.
    total += gap * static_cast<float>(rows.size() + 1);
    const Rect back{center.x, center.y, width, total};
    kit.stretch(backdrop, back);
    float y = back.top() + gap;
    const float inner = width - 2 * gap;
    for (const PanelRow& r : rows) {
        const float h = r.height * rowHeight;
        const float w = inner * r.width;
        float weights = 0;
        for (const auto& it : r.items) weights += it.weight;
        const float room = w - gap * static_cast<float>(r.items.size() - 1);
        float x = center.x - w / 2;
        for (const auto& it : r.items) {
            // Only the ratio of the weights within a row counts. A row without items places
            // nothing but still takes its height.
            const float iw = room * it.weight / weights;
            kit.placer.place(it.name, {x + iw / 2, y + h / 2, iw, h});
            x += iw + gap;
        }
        y += h + gap;
    }
    return back;
}

}  // namespace tombola::scenes
