/*
 * Paints the widgets of a scene as flat quads, back to front in the order the widget stack gives
 * them. draw() opens the flat drawer for the window size, then sends each widget by its type to
 * one of the draw methods. Those map the widget's reference rectangle to pixels, adjust colour and
 * size to the button's state, and issue panels, pictures, discs or texts. No state is kept between
 * frames here; pictures and text textures come from the caches passed in.
 */
#include "render/ui_pass.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/object.hpp"
#include "engine/gfx/interface_art.hpp"
#include "engine/input/widget_stack.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/slider.hpp"
#include "engine/ui/text.hpp"
#include "render/widget_paint.hpp"

namespace tombola::render {

namespace {

constexpr engine::Color kButtonFace{0.16f, 0.47f, 0.93f, 1.0f};
constexpr engine::Color kButtonOff{0.42f, 0.45f, 0.50f, 0.6f};
constexpr engine::Color kRim{1.0f, 1.0f, 1.0f, 0.28f};
constexpr engine::Color kTrack{0.05f, 0.07f, 0.14f, 0.75f};
constexpr engine::Color kTrackFill{0.25f, 0.78f, 1.0f, 1.0f};

// How a button's state shows: darker and pressed in while held, faded when
// it takes no presses.
struct ButtonLook {
    float shade = 1.0f;
    float shrink = 1.0f;
    float alpha = 1.0f;
};
// No button gives the neutral look, which plain images use. Whether it takes presses is asked
// before whether it is held, so a disabled button never looks pressed in.
ButtonLook lookOf(const engine::Button* b) {
    if (!b) return {};
    if (!b->acceptsPresses()) return {0.7f, 1.0f, 0.55f};
    if (b->held()) return {0.72f, 0.95f, 1.0f};
    return {};
}

// Scales about the centre: at k = 0.95 a width of 200 becomes 190 and the left edge moves in by 5.
PixelRect shrunk(PixelRect r, float k) {
    float w = r.w * k, h = r.h * k;
    return {r.x + (r.w - w) * 0.5f, r.y + (r.h - h) * 0.5f, w, h};
}

engine::Color shaded(engine::Color c, const ButtonLook& l) {
    return {c.r * l.shade, c.g * l.shade, c.b * l.shade, c.a * l.alpha};
}

}  // namespace

// Reference rectangles are placed by their centre, pixel ones by their top left corner. A centre
// of 960 with width 200 therefore starts at 860 before mapping.
PixelRect UiPass::toPixels(const engine::Rect& r, const engine::ScreenFit& fit) {
    return {fit.toWindowX(r.x - r.w * 0.5f), fit.toWindowY(r.y - r.h * 0.5f), r.w * fit.scale,
            r.h * fit.scale};
}

PassStats UiPass::draw(const engine::Scene& scene, const engine::ScreenFit& fit,
                       PictureArray& pictures, TextCache& texts, FlatDrawer& flat) {
    PassStats stats;
    flat.begin(static_cast<int>(fit.windowWidth), static_cast<int>(fit.windowHeight));
    for (engine::Widget* w : engine::WidgetStack::collect(scene)) {
        const engine::Object& o = w->object();
        // An object with both an image and a button is drawn once, through its image, which gets
        // the button so it can show the pressed or faded look.
        if (auto* img = dynamic_cast<engine::Image*>(w)) {
            drawImage(*img, o.get<engine::Button>(), fit, pictures, flat);
        } else if (auto* b = dynamic_cast<engine::Button*>(w)) {
            // A button with an image of its own is drawn by that image.
            if (!o.get<engine::Image>()) drawButton(*b, fit, flat);
        } else if (auto* s = dynamic_cast<engine::Slider*>(w)) {
            drawSlider(*s, fit, flat);
        } else if (auto* t = dynamic_cast<engine::Text*>(w)) {
            drawText(*t, fit, texts, flat);
        }
        ++stats.drawCalls;
    }
    return stats;
}

void UiPass::drawImage(const engine::Image& img, const engine::Button* owner,
                       const engine::ScreenFit& fit, PictureArray& pictures, FlatDrawer& flat) {
    if (img.rect.w <= 0 || img.rect.h <= 0 || img.color.a <= 0.0f) return;
    const ButtonLook look = lookOf(owner);
    PixelRect r = shrunk(toPixels(img.screenRect(), fit), look.shrink);
    float fill = std::clamp(img.fill, 0.0f, 1.0f);
    const engine::InterfaceArt art = engine::InterfaceArt::of(img.picture);
    // The art decides the face colour first; the button's shade and fade are applied on top of
    // that.
    engine::Color tint = shaded(art.faceFor(img.color), look);
    if (img.picture.empty()) {
        flat.panel(r, tint, 0.0f, {}, fill);
    } else if (art.kind == engine::InterfaceArt::Kind::Panel) {
        // The radius is a share of the shorter side, so corners keep their proportion at any
        // window scale.
        float radius = art.radius * std::min(r.w, r.h);
        // The shadow is drawn before the face, which then covers all but its lower edge. Its
        // strength follows the tint's alpha, so a faded button casts a fainter one.
        if (owner)
            flat.panel({r.x, r.y + r.h * 0.06f, r.w, r.h}, {0, 0, 0, 0.28f * tint.a}, radius);
        flat.panel(r, tint, radius, owner ? kRim : engine::Color{1, 1, 1, 0.08f}, fill);
        if (!art.icon.empty()) {
            // For a 300x100 button the side is 62 and the centre lies 50 from the left, so the
            // icon starts 19 in. At 150x100 the width is under twice the height and the icon is
            // centred at 75.
            float side = std::min(r.w, r.h) * 0.62f;
            // On a wide button the icon stands at its left end and leaves the
            // middle to the button's label.
            float centreX = r.w >= 2.0f * r.h ? r.x + r.h * 0.5f : r.x + r.w * 0.5f;
            PixelRect icon{centreX - side * 0.5f, r.y + (r.h - side) * 0.5f, side, side};
            flat.picture(icon, pictures.layerOf(art.icon),
                         premultiplied({1, 1, 1, look.alpha * img.color.a}));
        }
    } else {
        flat.picture(r, pictures.layerOf(img.picture), premultiplied(tint), fill);
    }
}

void UiPass::drawButton(const engine::Button& b, const engine::ScreenFit& fit, FlatDrawer& flat) {
    if (b.rect.w <= 0 || b.rect.h <= 0) return;
    const ButtonLook look = lookOf(&b);
    PixelRect r = shrunk(toPixels(b.screenRect(), fit), look.shrink);
    engine::Color face = b.acceptsPresses() ? kButtonFace : kButtonOff;
    // Only the shade is taken from the look. kButtonOff already carries its own alpha of 0.6, and
    // fading it again by 0.55 would leave 0.33.
    face = shaded(face, {look.shade, 1.0f, 1.0f});
    // A soft drop shadow under the panel lifts it off the scene.
    flat.panel({r.x, r.y + r.h * 0.06f, r.w, r.h}, {0, 0, 0, 0.25f}, std::min(r.w, r.h) * 0.3f);
    flat.panel(r, face, std::min(r.w, r.h) * 0.3f, kRim);
}

void UiPass::drawSlider(const engine::Slider& s, const engine::ScreenFit& fit, FlatDrawer& flat) {
    PixelRect r = toPixels(s.screenRect(), fit);
    if (r.w <= 0 || r.h <= 0) return;
    float alpha = s.acceptsPresses() ? 1.0f : 0.5f;
    // The track takes 28% of the height, at most 16 reference units and at least 4 pixels. At
    // scale 1 a height of 40 gives 11.2, and 100 gives 16 instead of 28.
    float trackH = std::max(4.0f, std::min(r.h * 0.28f, 16.0f * fit.scale));
    PixelRect track{r.x, r.y + (r.h - trackH) * 0.5f, r.w, trackH};
    flat.panel(track, {kTrack.r, kTrack.g, kTrack.b, kTrack.a * alpha}, trackH * 0.5f);
    float t = std::clamp(s.normalized(), 0.0f, 1.0f);
    flat.panel({track.x, track.y, track.w * t, track.h},
               {kTrackFill.r, kTrackFill.g, kTrackFill.b, alpha}, trackH * 0.5f);
    // With a height of 40 and a track of 11.2 the knob is 32 across, the larger of 20.16 and 32.
    // It is centred on the end of the fill, so at either end of the range half of it reaches past
    // the track.
    float knob = std::max(trackH * 1.8f, r.h * 0.8f);
    PixelRect k{track.x + track.w * t - knob * 0.5f, r.y + (r.h - knob) * 0.5f, knob, knob};
    flat.disc({k.x, k.y + knob * 0.08f, knob, knob}, {0, 0, 0, 0.3f * alpha});
    flat.disc(k, {alpha, alpha, alpha, alpha}, {0.55f, 0.75f, 0.95f, 0.8f});
}

void UiPass::drawText(const engine::Text& t, const engine::ScreenFit& fit, TextCache& texts,
                      FlatDrawer& flat) {
    if (t.content.empty() || t.color.a <= 0.0f) return;
    // The size is set in window pixels, so glyphs are rasterized at the size they are shown. The
    // bounds of 4 and 400 keep extreme scales from asking for unusable or huge textures.
    int px = std::clamp(static_cast<int>(std::lround(t.fontSize * fit.scale)), 4, 400);
    const std::string shown = engine::drawnContent(t);
    const std::string content =
        t.wrap && t.rect.w > 0
            ? texts.wrap(shown, px, static_cast<int>(t.screenRect().w * fit.scale * 0.94f))
            : shown;
    const TextTexture* tex = texts.get(content, px, alignOf(t.align));
    if (!tex) return;
    // Within its rectangle by its alignment, centred up and down; a text
    // with no rectangle is centred on its point. One too wide or too tall
    // for its rectangle (a longer language, a long label, a column of
    // letters) is set smaller to fit.
    const engine::Rect box = t.screenRect();
    // The 0.94 matches the width given to wrap() above, so lines broken to that width are not
    // shrunk again. A rectangle with no width or height sets no limit that way.
    const float roomW = box.w * fit.scale * 0.94f, roomH = box.h * fit.scale;
    float shrink = 1.0f;
    if (roomW > 0 && static_cast<float>(tex->width) > roomW)
        shrink = roomW / static_cast<float>(tex->width);
    if (roomH > 0 && static_cast<float>(tex->height) > roomH)
        shrink = std::min(shrink, roomH / static_cast<float>(tex->height));
    // The text is rasterized again smaller instead of scaling the texture, which keeps it sharp. A
    // width of 600 in a room of 300 takes size 31 to 15, rounded down. Line breaks stay those of
    // the first size, and if the smaller text cannot be made the first one is used.
    if (shrink < 1.0f && px > 4) {
        px = std::max(4, static_cast<int>(static_cast<float>(px) * shrink));
        if (const TextTexture* smaller = texts.get(content, px, alignOf(t.align))) tex = smaller;
    }
    float w = static_cast<float>(tex->width), h = static_cast<float>(tex->height);
    float cx = fit.toWindowX(box.x), cy = fit.toWindowY(box.y);
    float halfW = box.w * fit.scale * 0.5f;
    // With cx 500, halfW 100 and a text 60 wide, x is 470 centred, 400 at the left and 540 at the
    // right.
    float x = cx - w * 0.5f;
    if (halfW > 0 && t.align == engine::TextAlign::Left) x = cx - halfW;
    if (halfW > 0 && t.align == engine::TextAlign::Right) x = cx + halfW - w;
    // The quad has the texture's exact size, so starting on whole pixels puts each texel on one
    // pixel; a fraction would blur it through linear filtering.
    PixelRect r{std::round(x), std::round(cy - h * 0.5f), w, h};
    flat.text(r, *tex, t.color);
}

}  // namespace tombola::render
