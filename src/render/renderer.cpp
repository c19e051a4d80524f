#include "render/renderer.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <span>

#include "engine/core/log.hpp"
#include "render/png_writer.hpp"

namespace tombola::render {

Renderer::Renderer(int samples) : samples_(samples) {}

Renderer::~Renderer() = default;

std::unique_ptr<Renderer> Renderer::create(int samples) {
    std::unique_ptr<Renderer> r(new Renderer(samples));
    if (!r->init()) return nullptr;
    return r;
}

bool Renderer::init() {
    if (!flat_.init() || !scenePass_.init()) {
        engine::Log::error("render: the shaders did not build; drawing nothing");
        return false;
    }
    pictures_ = std::make_unique<PictureArray>(factory_);
    texts_ = std::make_unique<TextCache>(text_);
    return true;
}

bool Renderer::sameQuads(const Gathered& a, const Gathered& b) {
    return a.quads.size() == b.quads.size() && a.backdropEnd == b.backdropEnd && a.worldEnd == b.worldEnd &&
           std::memcmp(a.quads.data(), b.quads.data(), a.quads.size() * sizeof(FlatQuad)) == 0;
}

bool Renderer::render(const engine::Scene* scene, int width, int height) {
    stats_ = {};
    if (!target_.ensure(width, height, samples_)) return false;
    stats_.samples = target_.samples();
    pictures_->beginFrame(pictureBudgetMs_);
    width = target_.width();
    height = target_.height();
    // The 3D view's size: the frame's own, or less where its pixels are rationed.
    const long pixels = static_cast<long>(width) * height;
    float k = 1.0f;
    if (viewPixelBudget_ > 0 && pixels > viewPixelBudget_ && target_.samples() == 0)
        k = static_cast<float>(std::sqrt(static_cast<double>(viewPixelBudget_) / static_cast<double>(pixels)));
    viewW_ = std::max(1, static_cast<int>(std::lround(static_cast<float>(width) * k)));
    viewH_ = std::max(1, static_cast<int>(std::lround(static_cast<float>(height) * k)));
    if (k < 1.0f && !view_.ensure(viewW_, viewH_, 0)) viewW_ = width, viewH_ = height;
    const engine::ScreenFit fit = engine::ScreenFit::of(static_cast<float>(width), static_cast<float>(height));
    const engine::ScreenFit viewFit =
        engine::ScreenFit::of(static_cast<float>(viewW_), static_cast<float>(viewH_));

    // Gather the frame: backdrop, meshes, the world's interface (at the 3D
    // view's size), the interface (at the frame's).
    Gathered now;
    now.width = width;
    now.height = height;
    now.viewWidth = viewW_;
    now.viewHeight = viewH_;
    now.hasScene = scene != nullptr;
    flat_.clear();
    // A deep blue backdrop, lighter at the top, as behind a stage.
    flat_.begin(viewW_, viewH_);
    flat_.backdrop({0.12f, 0.17f, 0.36f, 1}, {0.02f, 0.03f, 0.09f, 1});
    now.backdropEnd = flat_.count();
    std::optional<CameraView> view;
    if (scene) {
        PassStats s3 = scenePass_.prepare(*scene, viewFit, *pictures_, view);
        PassStats world = view ? worldPass_.draw(*scene, *view, viewFit, *pictures_, *texts_, flat_) : PassStats{};
        now.worldEnd = flat_.count();
        PassStats ui = uiPass_.draw(*scene, fit, *pictures_, *texts_, flat_);
        stats_.drawCalls = s3.drawCalls + world.drawCalls + ui.drawCalls + 1;
        stats_.instances = s3.instances;
        stats_.culled = s3.culled;
        now.meshes = scenePass_.frame();
    } else {
        now.worldEnd = flat_.count();
    }
    now.quads = flat_.quads();

    const auto sameSize = [](const Gathered& a, const Gathered& b) {
        return a.width == b.width && a.height == b.height && a.viewWidth == b.viewWidth &&
               a.viewHeight == b.viewHeight && a.hasScene == b.hasScene;
    };
    changed_ = !(sameSize(now, previous_) && sameQuads(now, previous_) && ScenePass::same(now.meshes, previous_.meshes, 0));
    const bool draw = !drawnValid_ || !sameSize(now, drawn_) || !sameQuads(now, drawn_) ||
                      !ScenePass::same(now.meshes, drawn_.meshes, kStillPixels);
    if (draw) {
        const PixelBox box = drawnValid_ && sameSize(now, drawn_) ? changedBox(now) : PixelBox{0, 0, width, height};
        stats_.redrawnPixels = box.area();
        lastWhole_ = box.area() >= static_cast<long>(width) * height / 2;
        lastBox_ = box;
        submit(scene, now, box);
        drawnValid_ = true;
    }
    texts_->endFrame();
    if (draw) drawn_ = now;
    previous_ = std::move(now);
    return draw;
}

PixelBox Renderer::changedBox(const Gathered& now) const {
    const Gathered& was = drawn_;
    if (now.backdropEnd != was.backdropEnd || now.worldEnd != was.worldEnd) return {0, 0, now.width, now.height};
    // The 3D view's changes, in its own pixels, then on the frame.
    DirtyArea view(now.viewWidth, now.viewHeight);
    view.addChanges(std::span(was.quads).first(was.worldEnd), std::span(now.quads).first(now.worldEnd));
    view.addChanges(was.meshes, now.meshes, kStillPixels);
    DirtyArea ui(now.width, now.height);
    ui.addChanges(std::span(was.quads).subspan(was.worldEnd), std::span(now.quads).subspan(now.worldEnd));
    if (view.whole() || ui.whole()) return {0, 0, now.width, now.height};
    PixelBox a = view.empty() ? PixelBox{} : view.box();
    if (now.viewWidth != now.width || now.viewHeight != now.height) {
        // One view pixel more each side: the stretch blends neighbours.
        const float kx = static_cast<float>(now.width) / static_cast<float>(now.viewWidth);
        const float ky = static_cast<float>(now.height) / static_cast<float>(now.viewHeight);
        if (!view.empty())
            a = {std::max(0, static_cast<int>(std::floor(static_cast<float>(a.x - 1) * kx))),
                 std::max(0, static_cast<int>(std::floor(static_cast<float>(a.y - 1) * ky))),
                 static_cast<int>(std::ceil(static_cast<float>(a.w + 2) * kx)) + 1,
                 static_cast<int>(std::ceil(static_cast<float>(a.h + 2) * ky)) + 1};
    }
    const PixelBox b = ui.empty() ? PixelBox{} : ui.box();
    if (a.area() == 0) return b;
    if (b.area() == 0) return a;
    const int x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
    const int x1 = std::max(a.x + a.w, b.x + b.w), y1 = std::max(a.y + a.h, b.y + b.h);
    return {x0, y0, std::min(now.width, x1) - x0, std::min(now.height, y1) - y0};
}

void Renderer::submit(const engine::Scene* scene, const Gathered& now, const PixelBox& box) {
    // A small change is drawn again inside its box only; the rest of the
    // frame stays as it was drawn.
    const bool part = box.area() < static_cast<long>(now.width) * now.height / 2;
    const PixelBox* only = part ? &box : nullptr;
    const bool stretched = now.viewWidth != now.width || now.viewHeight != now.height;
    auto clear = [] {
        glClearColor(0.02f, 0.03f, 0.07f, 1.0f);
        glClearDepth(1.0);
        glDepthMask(GL_TRUE);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    };
    auto drawView = [&](const PixelBox* within) {
        pictures_->bind(GL_TEXTURE0);
        flat_.submit(0, now.backdropEnd, within);
        if (scene) scenePass_.submit(*pictures_, within, now.viewWidth, now.viewHeight);
        pictures_->bind(GL_TEXTURE0);
        flat_.submit(now.backdropEnd, now.worldEnd, within);
    };
    if (stretched) {
        // The 3D view whole at its own size (it is small), stretched over the frame.
        view_.bindForDrawing();
        clear();
        drawView(nullptr);
        view_.resolve();
    }
    target_.bindForDrawing();
    if (part) {
        glEnable(GL_SCISSOR_TEST);
        glScissor(box.x, box.y, box.w, box.h);
    }
    if (stretched) {
        target_.stretchFrom(view_);
        target_.bindForDrawing();
        if (part) glScissor(box.x, box.y, box.w, box.h);
    } else {
        clear();
        drawView(only);
    }
    pictures_->bind(GL_TEXTURE0);
    flat_.submit(now.worldEnd, now.quads.size(), only);
    if (part) glDisable(GL_SCISSOR_TEST);
    target_.resolve();
}

void Renderer::present() {
    // A whole copy now and then all the same, should the window lose what it held.
    constexpr int kWholeEvery = 600;
    if (windowKeeps_ && !lastWhole_ && presentsSinceWhole_ < kWholeEvery) {
        target_.present(&lastBox_);
        ++presentsSinceWhole_;
        return;
    }
    target_.present();
    presentsSinceWhole_ = 0;
    wholePresented_ = true;
}

void Renderer::afterSwap() {
    // The first few whole frames, then one in a hundred: each look stalls the pipeline.
    if (!wholePresented_) return;
    wholePresented_ = false;
    if (keepChecks_++ % 100 >= 3) return;
    windowKeeps_ = target_.windowHoldsFrame();
}

bool Renderer::saveScreenshot(const std::string& path) const { return writePng(target_.read(), path); }

}  // namespace tombola::render
