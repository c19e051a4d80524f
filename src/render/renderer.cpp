#include "render/renderer.hpp"

#include <cstring>

#include "engine/core/log.hpp"
#include "render/dirty_area.hpp"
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
    const engine::ScreenFit fit = engine::ScreenFit::of(static_cast<float>(width), static_cast<float>(height));

    // Gather the frame: backdrop, meshes, the world's interface, the interface.
    Gathered now;
    now.width = target_.width();
    now.height = target_.height();
    now.hasScene = scene != nullptr;
    flat_.clear();
    // A deep blue backdrop, lighter at the top, as behind a stage.
    flat_.begin(width, height);
    flat_.backdrop({0.12f, 0.17f, 0.36f, 1}, {0.02f, 0.03f, 0.09f, 1});
    now.backdropEnd = flat_.count();
    std::optional<CameraView> view;
    if (scene) {
        PassStats s3 = scenePass_.prepare(*scene, fit, *pictures_, view);
        PassStats world = view ? worldPass_.draw(*scene, *view, fit, *pictures_, *texts_, flat_) : PassStats{};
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
        return a.width == b.width && a.height == b.height && a.hasScene == b.hasScene;
    };
    changed_ = !(sameSize(now, previous_) && sameQuads(now, previous_) && ScenePass::same(now.meshes, previous_.meshes, 0));
    const bool draw = !drawnValid_ || !sameSize(now, drawn_) || !sameQuads(now, drawn_) ||
                      !ScenePass::same(now.meshes, drawn_.meshes, kStillPixels);
    if (draw) {
        target_.bindForDrawing();
        // A small change is drawn again inside its box only; the rest of the
        // frame stays as it was drawn.
        PixelBox box{0, 0, target_.width(), target_.height()};
        if (drawnValid_ && sameSize(now, drawn_) && now.backdropEnd == drawn_.backdropEnd &&
            now.worldEnd == drawn_.worldEnd) {
            DirtyArea dirty(target_.width(), target_.height());
            dirty.addChanges(drawn_.quads, now.quads);
            dirty.addChanges(drawn_.meshes, now.meshes, kStillPixels);
            box = dirty.box();
        }
        stats_.redrawnPixels = box.area();
        const bool part = box.area() < static_cast<long>(target_.width()) * target_.height() / 2;
        if (part) {
            glEnable(GL_SCISSOR_TEST);
            glScissor(box.x, box.y, box.w, box.h);
        }
        glClearColor(0.02f, 0.03f, 0.07f, 1.0f);
        glClearDepth(1.0);
        glDepthMask(GL_TRUE);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        pictures_->bind(GL_TEXTURE0);
        const PixelBox* only = part ? &box : nullptr;
        flat_.submit(0, now.backdropEnd, only);
        if (scene) scenePass_.submit(*pictures_, only, target_.width(), target_.height());
        pictures_->bind(GL_TEXTURE0);
        flat_.submit(now.backdropEnd, now.quads.size(), only);
        if (part) glDisable(GL_SCISSOR_TEST);
        target_.resolve();
        drawnValid_ = true;
    }
    texts_->endFrame();
    if (draw) drawn_ = now;
    previous_ = std::move(now);
    return draw;
}

void Renderer::present() { target_.present(); }

bool Renderer::saveScreenshot(const std::string& path) const { return writePng(target_.read(), path); }

}  // namespace tombola::render
