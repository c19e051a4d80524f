#include "render/world_widget_pass.hpp"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "engine/core/object.hpp"
#include "engine/gfx/interface_art.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "render/widget_paint.hpp"

namespace tombola::render {

namespace {

// Whether the plane's x and y axes land on screen turned the wrong way round.
bool seenFromBehind(const glm::mat4& clip) {
    auto screen = [&](float x, float y) {
        const glm::vec4 p = clip * glm::vec4(x, y, 0.0f, 1.0f);
        const float pw = std::abs(p.w) > 1e-6f ? p.w : 1e-6f;
        return std::pair<float, float>{p.x / pw, p.y / pw};
    };
    auto [ox, oy] = screen(0, 0);
    auto [xx, xy] = screen(1, 0);
    auto [yx, yy] = screen(0, 1);
    return (xx - ox) * (yy - oy) - (xy - oy) * (yx - ox) < 0.0f;
}

}  // namespace

float WorldWidgetPass::drawDepth(const engine::Object& object, engine::Vec3 eye) {
    // An element lies in its object's x-y plane.
    const engine::Vec3 normal = object.rotation().rotate({0, 0, 1});
    return std::fabs(engine::dot(eye - object.position(), normal));
}

PassStats WorldWidgetPass::draw(const engine::Scene& scene, const CameraView& view,
                                const engine::ScreenFit& fit, PictureArray& pictures,
                                TextCache& texts, FlatDrawer& flat) {
    PassStats stats;
    struct Item {
        engine::Widget* widget;
        float depth;     // to its plane, for the order
        float distance;  // to its middle, for its size on screen
    };
    std::vector<Item> items;
    for (engine::Component* c : scene.componentsInOrder()) {
        auto* w = dynamic_cast<engine::Widget*>(c);
        if (!w || !w->worldSpace || !w->drawn()) continue;
        if (!dynamic_cast<engine::Image*>(w) && !dynamic_cast<engine::Text*>(w)) continue;
        // What stands well outside this camera's view (the board, seen from
        // the drum's camera) is not drawn through it.
        const glm::vec4 clip = transformPoint(view.viewProj, w->object().position());
        const float clipW = clip.w;
        const float reach = std::max(w->rect.w, w->rect.h) * 2.0f + 1.0f;
        if (clipW <= -reach || std::fabs(clip.x) > clipW * 1.3f + reach * view.projection[0][0] ||
            std::fabs(clip.y) > clipW * 1.3f + reach * view.projection[1][1])
            continue;
        items.push_back({w, drawDepth(w->object(), view.eye),
                         engine::distance(w->object().position(), view.eye)});
    }
    if (items.empty()) return stats;
    std::stable_sort(items.begin(), items.end(),
                     [](const Item& a, const Item& b) { return a.depth > b.depth; });

    // Behind the 3D view's meshes where they stand in front.
    flat.begin(static_cast<int>(fit.windowWidth), static_cast<int>(fit.windowHeight), true);
    // Screen pixels per world unit at distance 1.
    const float pixelsAtOne = view.projection[1][1] * fit.windowHeight * 0.5f;

    for (const Item& it : items) {
        const engine::Widget& w = *it.widget;
        const engine::Object& o = w.object();
        // rect.x and rect.y shift the element within its object's plane, y up.
        glm::mat4 model = glm::translate(placement(o.position(), o.rotation(), o.lossyScale()),
                                         glm::vec3(w.rect.x, w.rect.y, 0.0f));
        const float ppu = pixelsAtOne / std::max(it.distance, 0.01f);
        if (auto* img = dynamic_cast<const engine::Image*>(&w)) {
            if (img->rect.w <= 0 || img->rect.h <= 0 || img->color.a <= 0.0f) continue;
            const float width = img->rect.w, height = img->rect.h;
            engine::InterfaceArt art = engine::InterfaceArt::of(img->picture);
            if (img->picture.empty() || art.kind == engine::InterfaceArt::Kind::Panel) {
                flat.worldPanel(view.viewProj, model, width, height, ppu, art.faceFor(img->color),
                                art.radius * std::min(width, height), {1, 1, 1, 0.12f});
            } else {
                flat.worldPicture(view.viewProj, model, width, height,
                                  pictures.layerOf(img->picture), premultiplied(img->color));
            }
        } else if (auto* t = dynamic_cast<const engine::Text*>(&w)) {
            if (t->content.empty() || t->color.a <= 0.0f) continue;
            // A world text's font size is its height in world units; its
            // bitmap is made near the size it shows at, in steps of 4 pixels.
            int px = static_cast<int>(std::lround(t->fontSize * ppu / 4.0f)) * 4;
            px = std::clamp(px, 12, 256);
            const TextTexture* tex = texts.get(t->content, px, alignOf(t->align), true);
            if (!tex) continue;
            float unit = t->fontSize / static_cast<float>(px);
            // A text seen from behind would read mirrored: turn it to face the camera.
            if (seenFromBehind(view.viewProj * model))
                model = glm::scale(model, glm::vec3(-1.0f, 1.0f, 1.0f));
            flat.worldText(view.viewProj, model, static_cast<float>(tex->width) * unit,
                           static_cast<float>(tex->height) * unit, *tex, t->color);
        }
        ++stats.drawCalls;
    }
    return stats;
}

}  // namespace tombola::render
