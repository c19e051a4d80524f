#include "render/renderer.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <span>
#include <vector>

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

namespace {

bool sameRect(const engine::Rect& a, const engine::Rect& b) {
    return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h;
}

// A camera's viewport (interface units) in the GL pixels of a frame of that
// fit (origin bottom left).
PixelBox viewportBox(const engine::Rect& v, const engine::ScreenFit& f, int frameWidth,
                     int frameHeight) {
    const int x0 = static_cast<int>(std::floor(f.toWindowX(v.left())));
    const int x1 = static_cast<int>(std::ceil(f.toWindowX(v.right())));
    const int y0 = static_cast<int>(std::floor(f.toWindowY(v.top())));
    const int y1 = static_cast<int>(std::ceil(f.toWindowY(v.bottom())));
    return PixelBox{x0, frameHeight - y1, std::max(0, x1 - x0), std::max(0, y1 - y0)}.meet(
        {0, 0, frameWidth, frameHeight});
}

engine::ScreenFit fitOf(int w, int h) {
    return engine::ScreenFit::of(static_cast<float>(w), static_cast<float>(h));
}

// The changed box of one area, cut to where its camera draws.
PixelBox boxWithin(const DirtyArea& area, const PixelBox& clip) {
    if (area.empty()) return {};
    return area.box().meet(clip);
}

}  // namespace

bool Renderer::sameLayout(const Gathered& a, const Gathered& b) {
    if (a.width != b.width || a.height != b.height || a.viewWidth != b.viewWidth ||
        a.viewHeight != b.viewHeight || a.hasScene != b.hasScene || a.onWindow != b.onWindow ||
        !sameRect(a.mainViewport, b.mainViewport) || a.insets.size() != b.insets.size())
        return false;
    for (size_t i = 0; i < a.insets.size(); ++i)
        if (!sameRect(a.insets[i].viewport, b.insets[i].viewport) ||
            a.insets[i].quadsFrom != b.insets[i].quadsFrom ||
            a.insets[i].quadsTo != b.insets[i].quadsTo)
            return false;
    return true;
}

bool Renderer::sameQuads(const Gathered& a, const Gathered& b, float pixels) {
    if (a.quads.size() != b.quads.size() || a.backdropEnd != b.backdropEnd ||
        a.worldEnd != b.worldEnd || a.uiEnd != b.uiEnd)
        return false;
    if (std::memcmp(a.quads.data(), b.quads.data(), a.quads.size() * sizeof(FlatQuad)) == 0)
        return true;
    if (pixels <= 0) return false;
    // The 3D view's quads in its pixels, the rest in the frame's.
    for (size_t i = 0; i < a.quads.size(); ++i) {
        const bool inView = i < a.worldEnd;
        if (!DirtyArea::nearlySame(a.quads[i], b.quads[i], pixels, inView ? a.viewWidth : a.width,
                                   inView ? a.viewHeight : a.height))
            return false;
    }
    return true;
}

bool Renderer::sameMeshes(const Gathered& a, const Gathered& b, float pixels) {
    if (a.insets.size() != b.insets.size() || !ScenePass::same(a.meshes, b.meshes, pixels))
        return false;
    for (size_t i = 0; i < a.insets.size(); ++i)
        if (!ScenePass::same(a.insets[i].meshes, b.insets[i].meshes, pixels)) return false;
    return true;
}

bool Renderer::render(const engine::Scene* scene, int width, int height) {
    stats_ = {};
    width = std::max(width, 1);
    height = std::max(height, 1);
    pictures_->beginFrame(pictureBudgetMs_);
    // The 3D view's size: the frame's own, or less where its pixels are
    // rationed (on a frame without multisampling).
    const long pixels = static_cast<long>(width) * height;
    const bool smoothed = samples_ > 0 && (!target_.built() || target_.samples() > 0);
    float k = 1.0f;
    if (viewPixelBudget_ > 0 && pixels > viewPixelBudget_ && !smoothed)
        k = static_cast<float>(
            std::sqrt(static_cast<double>(viewPixelBudget_) / static_cast<double>(pixels)));
    viewW_ = std::max(1, static_cast<int>(std::lround(static_cast<float>(width) * k)));
    viewH_ = std::max(1, static_cast<int>(std::lround(static_cast<float>(height) * k)));
    if (k < 1.0f && !view_.ensure(viewW_, viewH_, 0)) viewW_ = width, viewH_ = height;
    const engine::ScreenFit fit = fitOf(width, height);
    const engine::ScreenFit viewFit = fitOf(viewW_, viewH_);

    // Gather the frame: backdrop, meshes, the world's interface (at the 3D
    // view's size), the interface (at the frame's), then each inset camera's
    // meshes and world interface (at the frame's size).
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
        now.meshes = scenePass_.frame();
        const engine::Camera* main = ScenePass::activeCamera(*scene);
        now.mainViewport = main ? main->viewport : engine::Rect{};
        PassStats world = view ? worldPass_.draw(*scene, *view, viewFit, *pictures_, *texts_, flat_)
                               : PassStats{};
        now.worldEnd = flat_.count();
        PassStats ui = uiPass_.draw(*scene, fit, *pictures_, *texts_, flat_);
        now.uiEnd = flat_.count();
        stats_.drawCalls = s3.drawCalls + world.drawCalls + ui.drawCalls + 1;
        stats_.instances = s3.instances;
        stats_.culled = s3.culled;
        // Cameras drawn over the main picture, each in its viewport (an
        // upright screen's board), lowest depth first.
        std::vector<const engine::Camera*> insets;
        for (engine::Component* c : scene->componentsInOrder())
            // An inset that sees just what the main camera sees would
            // only draw its picture again.
            if (auto* cam = dynamic_cast<engine::Camera*>(c);
                cam && cam->inset && cam->isActiveAndEnabled() &&
                !(main && engine::seeAlike(*cam, *main)))
                insets.push_back(cam);
        std::stable_sort(insets.begin(), insets.end(),
                         [](auto* a, auto* b) { return a->depth < b->depth; });
        for (const engine::Camera* cam : insets) {
            Inset inset;
            inset.viewport = cam->viewport;
            CameraView camView;
            const PassStats si = scenePass_.prepare(*scene, *cam, fit, *pictures_, camView);
            inset.meshes = scenePass_.frame();
            inset.quadsFrom = flat_.count();
            const PassStats wi = worldPass_.draw(*scene, camView, fit, *pictures_, *texts_, flat_);
            inset.quadsTo = flat_.count();
            stats_.drawCalls += si.drawCalls + wi.drawCalls;
            stats_.instances += si.instances;
            stats_.culled += si.culled;
            now.insets.push_back(std::move(inset));
        }
    } else {
        now.worldEnd = now.uiEnd = flat_.count();
    }
    now.quads = flat_.quads();
    // A stretched 3D view and no inset (which needs a depth buffer at the
    // frame's size): the frame is put together on the window itself where
    // that is asked for. Otherwise an off-screen frame, with a depth buffer
    // of its own only where meshes are drawn on it: a 3D view at its size,
    // or an inset.
    const bool stretched = viewW_ != width || viewH_ != height;
    now.onWindow = drawOnWindow_ && stretched && now.insets.empty() && samples_ <= 0;
    if (now.onWindow) {
        target_.drop();
        if (!onWindow_) drawnValid_ = false;
    } else {
        const bool depth = !stretched || !now.insets.empty();
        if (!target_.ensure(width, height, samples_, depth)) return false;
        if (depth != frameDepth_ || onWindow_) drawnValid_ = false;
        frameDepth_ = depth;
    }
    onWindow_ = now.onWindow;
    stats_.samples = onWindow_ ? 0 : target_.samples();

    changed_ =
        !(sameLayout(now, previous_) && sameQuads(now, previous_) && sameMeshes(now, previous_, 0));
    const bool draw = !drawnValid_ || !sameLayout(now, drawn_) ||
                      !sameQuads(now, drawn_, stillPixels()) ||
                      !sameMeshes(now, drawn_, stillPixels());
    if (draw) {
        // Drawn on a window that kept nothing across its last swap: whole.
        const bool known = drawnValid_ && sameLayout(now, drawn_) && !(onWindow_ && windowStale_);
        const PixelBox box = known ? changedBox(now) : PixelBox{0, 0, width, height};
        windowStale_ = false;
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
    const PixelBox whole{0, 0, now.width, now.height};
    // The 3D view's changes, in its own pixels: the backdrop anywhere, the
    // main camera's meshes and world interface within its viewport.
    const PixelBox viewWhole{0, 0, now.viewWidth, now.viewHeight};
    DirtyArea back(now.viewWidth, now.viewHeight);
    back.addChanges(std::span(was.quads).first(was.backdropEnd),
                    std::span(now.quads).first(now.backdropEnd));
    DirtyArea main(now.viewWidth, now.viewHeight);
    main.addChanges(std::span(was.quads).subspan(was.backdropEnd, was.worldEnd - was.backdropEnd),
                    std::span(now.quads).subspan(now.backdropEnd, now.worldEnd - now.backdropEnd),
                    stillPixels());
    main.addChanges(was.meshes, now.meshes, stillPixels());
    const PixelBox mainClip =
        now.mainViewport.empty()
            ? viewWhole
            : viewportBox(now.mainViewport, fitOf(now.viewWidth, now.viewHeight), now.viewWidth,
                          now.viewHeight);
    PixelBox a = boxWithin(back, viewWhole).join(boxWithin(main, mainClip));
    if (!a.empty() && (now.viewWidth != now.width || now.viewHeight != now.height)) {
        // One view pixel more each side: the stretch blends neighbours.
        const float kx = static_cast<float>(now.width) / static_cast<float>(now.viewWidth);
        const float ky = static_cast<float>(now.height) / static_cast<float>(now.viewHeight);
        a = PixelBox{std::max(0, static_cast<int>(std::floor(static_cast<float>(a.x - 1) * kx))),
                     std::max(0, static_cast<int>(std::floor(static_cast<float>(a.y - 1) * ky))),
                     static_cast<int>(std::ceil(static_cast<float>(a.w + 2) * kx)) + 1,
                     static_cast<int>(std::ceil(static_cast<float>(a.h + 2) * ky)) + 1}
                .meet(whole);
    }
    // The interface, and each inset within its viewport, at the frame's size.
    DirtyArea ui(now.width, now.height);
    ui.addChanges(std::span(was.quads).subspan(was.worldEnd, was.uiEnd - was.worldEnd),
                  std::span(now.quads).subspan(now.worldEnd, now.uiEnd - now.worldEnd),
                  stillPixels());
    PixelBox box = a.join(boxWithin(ui, whole));
    const engine::ScreenFit fit = fitOf(now.width, now.height);
    for (size_t i = 0; i < now.insets.size(); ++i) {
        const Inset &p = was.insets[i], &q = now.insets[i];
        DirtyArea in(now.width, now.height);
        in.addChanges(std::span(was.quads).subspan(p.quadsFrom, p.quadsTo - p.quadsFrom),
                      std::span(now.quads).subspan(q.quadsFrom, q.quadsTo - q.quadsFrom),
                      stillPixels());
        in.addChanges(p.meshes, q.meshes, stillPixels());
        box = box.join(boxWithin(in, viewportBox(q.viewport, fit, now.width, now.height)));
    }
    return box;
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
    auto scissor = [](const PixelBox& b) {
        glEnable(GL_SCISSOR_TEST);
        glScissor(b.x, b.y, b.w, b.h);
    };
    // Back to the frame's box after drawing within a smaller one.
    auto unclip = [&] {
        if (part)
            scissor(box);
        else
            glDisable(GL_SCISSOR_TEST);
    };
    auto drawView = [&](const PixelBox* within) {
        pictures_->bind(GL_TEXTURE0);
        flat_.submit(0, now.backdropEnd, within, now.viewWidth, now.viewHeight);
        // The main camera draws inside its viewport where it has one.
        PixelBox clip{0, 0, now.viewWidth, now.viewHeight};
        if (!now.mainViewport.empty())
            clip = viewportBox(now.mainViewport, fitOf(now.viewWidth, now.viewHeight),
                               now.viewWidth, now.viewHeight);
        if (within) clip = clip.meet(*within);
        if (clip.empty()) return;
        const bool clipped = !now.mainViewport.empty();
        if (clipped) scissor(clip);
        const PixelBox* only3d = within || clipped ? &clip : nullptr;
        if (scene) scenePass_.submit(now.meshes, *pictures_, only3d, now.viewWidth, now.viewHeight);
        pictures_->bind(GL_TEXTURE0);
        flat_.submit(now.backdropEnd, now.worldEnd, only3d, now.viewWidth, now.viewHeight);
        if (clipped) {
            if (within)
                scissor(*within);
            else
                glDisable(GL_SCISSOR_TEST);
        }
    };
    // The insets, at the frame's own resolution, over the main picture and
    // under the interface; each clears only the depth inside its viewport.
    auto drawInsets = [&] {
        const engine::ScreenFit fit = fitOf(now.width, now.height);
        for (const Inset& inset : now.insets) {
            PixelBox clip = viewportBox(inset.viewport, fit, now.width, now.height);
            if (only) clip = clip.meet(*only);
            if (clip.empty()) continue;
            scissor(clip);
            glDepthMask(GL_TRUE);
            glClear(GL_DEPTH_BUFFER_BIT);
            scenePass_.submit(inset.meshes, *pictures_, &clip, now.width, now.height);
            pictures_->bind(GL_TEXTURE0);
            flat_.submit(inset.quadsFrom, inset.quadsTo, &clip, now.width, now.height);
            unclip();
        }
    };
    // The frame is the window's back buffer or the off-screen one.
    auto bindFrame = [&] {
        if (now.onWindow)
            RenderTarget::bindWindowForDrawing(now.width, now.height);
        else
            target_.bindForDrawing();
    };
    if (stretched) {
        // The 3D view at its own size, stretched over the frame. A small
        // change draws it again only under the box (one view pixel more each
        // side, which the stretch blends in); the rest of it stays as drawn.
        view_.bindForDrawing();
        PixelBox under{0, 0, now.viewWidth, now.viewHeight};
        if (part) {
            const double kx = static_cast<double>(now.viewWidth) / now.width;
            const double ky = static_cast<double>(now.viewHeight) / now.height;
            const int x0 = static_cast<int>(std::floor(box.x * kx)) - 1;
            const int y0 = static_cast<int>(std::floor(box.y * ky)) - 1;
            const int x1 = static_cast<int>(std::ceil((box.x + box.w) * kx)) + 1;
            const int y1 = static_cast<int>(std::ceil((box.y + box.h) * ky)) + 1;
            under = under.meet({x0, y0, x1 - x0, y1 - y0});
            scissor(under);
        }
        clear();
        if (!under.empty()) drawView(part ? &under : nullptr);
        if (part) glDisable(GL_SCISSOR_TEST);
        view_.resolve();
    }
    bindFrame();
    if (part) scissor(box);
    if (stretched) {
        if (now.onWindow)
            view_.stretchOntoWindow(now.width, now.height);
        else
            target_.stretchFrom(view_);
        bindFrame();
        if (part) scissor(box);
    } else {
        clear();
        drawView(only);
    }
    if (scene) drawInsets();
    pictures_->bind(GL_TEXTURE0);
    flat_.submit(now.worldEnd, now.uiEnd, only, now.width, now.height);
    if (part) glDisable(GL_SCISSOR_TEST);
    if (!now.onWindow) target_.resolve();
}

std::optional<PixelBox> Renderer::present() {
    // A whole frame now and then all the same, should the window lose what it held.
    constexpr int kWholeEvery = 600;
    const bool partial = windowKeeps_ && !lastWhole_ && presentsSinceWhole_ < kWholeEvery;
    if (onWindow_) {
        // Already on the back buffer; a frame drawn whole is looked at below.
        if (partial) {
            ++presentsSinceWhole_;
            return lastBox_;
        }
        if (windowKeeps_ && !lastWhole_) windowStale_ = true;  // the next drawn whole
        presentsSinceWhole_ = 0;
        if (lastWhole_) wholePresented_ = true;
    } else if (partial) {
        target_.present(&lastBox_);
        ++presentsSinceWhole_;
        return lastBox_;
    } else {
        target_.present();
        presentsSinceWhole_ = 0;
        wholePresented_ = true;
    }
    // The first few whole frames, then one in a hundred: each look stalls the pipeline.
    // Only once afterSwap() is known to follow.
    if (wholePresented_ && swapsWatched_ && keepChecks_ % 100 < 3)
        probe_.before(drawn_.width, drawn_.height);
    return std::nullopt;
}

void Renderer::afterSwap() {
    swapsWatched_ = true;
    if (wholePresented_) {
        wholePresented_ = false;
        if (keepChecks_++ % 100 < 3 && probe_.taken()) windowKeeps_ = probe_.after();
    }
    // A frame drawn on a window that keeps nothing is drawn whole next time.
    if (onWindow_ && !windowKeeps_) windowStale_ = true;
}

engine::RgbaImage Renderer::readFrame() const {
    return onWindow_ ? RenderTarget::readWindow(drawn_.width, drawn_.height) : target_.read();
}

bool Renderer::saveScreenshot(const std::string& path) const { return writePng(readFrame(), path); }

}  // namespace tombola::render
