#include "hall/hall_renderer.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/log.hpp"
#include "render/png_writer.hpp"

namespace tombola::hall {

namespace {
engine::Color premultiplied(engine::Color c) { return {c.r * c.a, c.g * c.a, c.b * c.a, c.a}; }
}  // namespace

std::unique_ptr<HallRenderer> HallRenderer::create(int samples) {
    std::unique_ptr<HallRenderer> r(new HallRenderer(samples));
    if (!r->flat_.init()) {
        engine::Log::error("hall display: the shaders did not build; drawing nothing");
        return nullptr;
    }
    r->texts_ = std::make_unique<render::TextCache>(r->text_);
    r->drumReady_ = r->drum_.init();
    if (!r->drumReady_) engine::Log::warning("hall display: the drum's shaders did not build; showing no drum");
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
        case HallItem::Kind::Panel: flat_.panel(r, premultiplied(it.color), it.radius, it.edge); break;
        case HallItem::Kind::Disc: flat_.disc(r, premultiplied(it.color), it.edge); break;
        case HallItem::Kind::Text: drawText(it); break;
        case HallItem::Kind::Drum:
            drumAt = flat_.count();
            drumBox = &it;
            break;
        }
    }
    if (drumBox && drumPrepared_ && pictures_) {
        flat_.submit(0, drumAt);
        drum_.draw(*pictures_, drumBox->x, drumBox->y, drumBox->w, drumBox->h, target_.height());
        glViewport(0, 0, target_.width(), target_.height());
        flat_.submit(drumAt, flat_.count());
    } else {
        flat_.submit(0, flat_.count());
    }
    drumPrepared_ = false;
    texts_->endFrame();
    target_.resolve();
}

bool HallRenderer::prepareDrum(const HallLayout& layout, const engine::Scene* scene, render::PictureArray* pictures) {
    drumPrepared_ = false;
    pictures_ = pictures;
    const HallItem* box = layout.drum();
    if (!drumReady_ || !box || !scene || !pictures) return false;
    drumPrepared_ = drum_.prepare(*scene, *pictures, static_cast<int>(std::lround(box->w)),
                                  static_cast<int>(std::lround(box->h)));
    return drumPrepared_ && drum_.changed();
}

void HallRenderer::drawText(const HallItem& it) {
    int px = it.fontPx;
    const render::TextTexture* tex = texts_->get(it.text, px, engine::TextRasterizer::Align::Center, true);
    if (!tex) return;
    // The layout sizes texts from the face's widths; where a text still runs
    // wider than its box it is set smaller, never past the box.
    if (static_cast<float>(tex->width) > it.w && px > 4) {
        px = std::max(4, static_cast<int>(static_cast<float>(px) * it.w / static_cast<float>(tex->width)));
        if (const render::TextTexture* smaller = texts_->get(it.text, px, engine::TextRasterizer::Align::Center, true))
            tex = smaller;
    }
    const float w = static_cast<float>(tex->width), h = static_cast<float>(tex->height);
    const render::PixelRect r{std::round(it.x + (it.w - w) * 0.5f), std::round(it.y + (it.h - h) * 0.5f), w, h};
    flat_.text(r, *tex, it.color);
}

void HallRenderer::present() { target_.present(); }

bool HallRenderer::saveScreenshot(const std::string& path) const { return render::writePng(target_.read(), path); }

}  // namespace tombola::hall
