/*
 * Each frame takes two steps: prepareDrum gathers the drum and reports whether it moved, then
 * render paints everything or renderDrum repaints the drum's box alone. A completed draw uses up
 * the preparation, so a frame that should show the drum needs a new one. Both painters queue quads
 * in flat_ and submit them around the drum's own draw. render notes which layout it painted, and
 * renderDrum falls back to it when that note no longer fits.
 */
#include "hall/hall_renderer.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/log.hpp"
#include "render/png_writer.hpp"

namespace tombola::hall {

namespace {
// Scales the colour by its alpha, as panels and discs are queued: {1, 0.5, 0, 0.5} becomes {0.5,
// 0.25, 0, 0.5}.
engine::Color premultiplied(engine::Color c) { return {c.r * c.a, c.g * c.a, c.b * c.a, c.a}; }
}  // namespace

std::unique_ptr<HallRenderer> HallRenderer::create(int samples) {
    std::unique_ptr<HallRenderer> r(new HallRenderer(samples));
    if (!r->flat_.init()) {
        engine::Log::error("hall display: the shaders did not build; drawing nothing");
        return nullptr;
    }
    r->texts_ = std::make_unique<render::TextCache>(r->text_);
    // A drum that fails here is not fatal: drumReady_ stays false, prepareDrum then refuses, and
    // the box is painted without it.
    r->drumReady_ = r->drum_.init();
    if (!r->drumReady_)
        engine::Log::warning("hall display: the drum's shaders did not build; showing no drum");
    return r;
}

HallRenderer::~HallRenderer() = default;

void HallRenderer::render(const HallLayout& layout) {
    if (!target_.ensure(layout.width, layout.height, samples_)) return;
    target_.bindForDrawing();
    const engine::Color back = HallLayout::kBackdrop;
    glClearColor(back.r, back.g, back.b, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    // The drawer gathers the frame's quads first and draws them on submit.
    flat_.clear();
    flat_.begin(layout.width, layout.height);
    // The drum is drawn over what comes before its box and under the rest.
    size_t drumAt = 0;
    const HallItem* drumBox = nullptr;
    for (const HallItem& it : layout.items) {
        const render::PixelRect r{it.x, it.y, it.w, it.h};
        switch (it.kind) {
            case HallItem::Kind::Panel:
                flat_.panel(r, premultiplied(it.color), it.radius, it.edge);
                break;
            case HallItem::Kind::Disc:
                flat_.disc(r, premultiplied(it.color), it.edge);
                break;
            case HallItem::Kind::Text:
                drawText(it);
                break;
            case HallItem::Kind::Drum:
                // Only the place in the queue is kept: with 12 quads queued so far, those 12 go
                // under the drum and the later ones over it.
                drumAt = flat_.count();
                drumBox = &it;
                break;
        }
    }
    if (drumBox && drumPrepared_ && pictures_) {
        flat_.submit(0, drumAt);
        drum_.draw(*pictures_, drumBox->x, drumBox->y, drumBox->w, drumBox->h, target_.height());
        // The quads still to come are laid out for the whole frame, so the full viewport is set
        // again after the drum's draw.
        glViewport(0, 0, target_.width(), target_.height());
        flat_.submit(drumAt, flat_.count());
    } else {
        flat_.submit(0, flat_.count());
    }
    drumPrepared_ = false;
    texts_->endFrame();
    target_.resolve();
    // renderDrum compares this address and count, not the items themselves. After a change in
    // place that keeps the count, the caller must call render for it to show.
    painted_ = &layout;
    paintedItems_ = layout.items.size();
}

void HallRenderer::renderDrum(const HallLayout& layout) {
    const HallItem* box = layout.drum();
    if (!box || !drumPrepared_ || !pictures_ || painted_ != &layout ||
        paintedItems_ != layout.items.size() || target_.width() != layout.width ||
        target_.height() != layout.height) {
        render(layout);
        return;
    }
    target_.bindForDrawing();
    // The box and a pixel round it: the panel under the drum, then the drum.
    const int x0 = std::max(0, static_cast<int>(std::floor(box->x)) - 1);
    const int y0 = std::max(0, static_cast<int>(std::floor(box->y)) - 1);
    const int x1 = std::min(layout.width, static_cast<int>(std::ceil(box->x + box->w)) + 1);
    const int y1 = std::min(layout.height, static_cast<int>(std::ceil(box->y + box->h)) + 1);
    glEnable(GL_SCISSOR_TEST);
    // GL counts scissor rows from the bottom, the layout from the top. A box at y 100, 300 high,
    // gives y0 99 and y1 401; in a frame 1080 high the scissor starts at 679 and is 302 high.
    glScissor(x0, layout.height - y1, x1 - x0, y1 - y0);
    const engine::Color back = HallLayout::kBackdrop;
    glClearColor(back.r, back.g, back.b, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    flat_.clear();
    flat_.begin(layout.width, layout.height);
    for (const HallItem& it : layout.items) {
        // Nothing from the box onwards is queued, and texts before it are skipped, so this pass
        // relies on the layout keeping both clear of the box.
        if (&it == box) break;
        const bool meets = it.x < static_cast<float>(x1) && it.x + it.w > static_cast<float>(x0) &&
                           it.y < static_cast<float>(y1) && it.y + it.h > static_cast<float>(y0);
        if (!meets || it.kind == HallItem::Kind::Text) continue;
        const render::PixelRect r{it.x, it.y, it.w, it.h};
        if (it.kind == HallItem::Kind::Panel)
            flat_.panel(r, premultiplied(it.color), it.radius, it.edge);
        else if (it.kind == HallItem::Kind::Disc)
            flat_.disc(r, premultiplied(it.color), it.edge);
    }
    flat_.submit(0, flat_.count());
    drum_.draw(*pictures_, box->x, box->y, box->w, box->h, target_.height());
    glDisable(GL_SCISSOR_TEST);
    glViewport(0, 0, target_.width(), target_.height());
    drumPrepared_ = false;
    target_.resolve();
}

bool HallRenderer::prepareDrum(const HallLayout& layout, const engine::Scene* scene,
                               render::PictureArray* pictures) {
    drumPrepared_ = false;
    pictures_ = pictures;
    const HallItem* box = layout.drum();
    if (!drumReady_ || !box || !scene || !pictures) return false;
    drumPrepared_ = drum_.prepare(*scene, *pictures, static_cast<int>(std::lround(box->w)),
                                  static_cast<int>(std::lround(box->h)));
    // A drum that is ready but did not move also gives false; drumPrepared_ stays true then, so a
    // full render still draws it.
    return drumPrepared_ && drum_.changed();
}

void HallRenderer::drawText(const HallItem& it) {
    int px = it.fontPx;
    const render::TextTexture* tex =
        texts_->get(it.text, px, engine::TextRasterizer::Align::Center, true);
    if (!tex) return;
    // The layout sizes texts from the face's widths; where a text still runs
    // wider than its box it is set smaller, never past the box.
    if (static_cast<float>(tex->width) > it.w && px > 4) {
        px = std::max(
            4, static_cast<int>(static_cast<float>(px) * it.w / static_cast<float>(tex->width)));
        if (const render::TextTexture* smaller =
                texts_->get(it.text, px, engine::TextRasterizer::Align::Center, true))
            tex = smaller;
    }
    const float w = static_cast<float>(tex->width), h = static_cast<float>(tex->height);
    // Centring can land on half a pixel, which would blur the glyphs, so the corner is rounded: 10
    // + (101 - 50) / 2 = 35.5 becomes 36.
    const render::PixelRect r{std::round(it.x + (it.w - w) * 0.5f),
                              std::round(it.y + (it.h - h) * 0.5f), w, h};
    flat_.text(r, *tex, it.color);
}

void HallRenderer::present() { target_.present(); }

bool HallRenderer::saveScreenshot(const std::string& path) const {
    return render::writePng(target_.read(), path);
}

}  // namespace tombola::hall
