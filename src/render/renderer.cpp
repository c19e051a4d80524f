#include "render/renderer.hpp"

#include <algorithm>
#include <cmath>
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

void Renderer::render(const engine::Scene* scene, int width, int height) {
    stats_ = {};
    if (!target_.ensure(width, height, samples_)) return;
    stats_.samples = target_.samples();
    pictures_->beginFrame(pictureBudgetMs_);
    target_.bindForDrawing();
    glClearColor(0.02f, 0.03f, 0.07f, 1.0f);
    glClearDepth(1.0);
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    const engine::ScreenFit fit = engine::ScreenFit::of(static_cast<float>(width), static_cast<float>(height));

    // A deep blue backdrop, lighter at the top, as behind a stage.
    flat_.begin(width, height);
    flat_.backdrop({0.12f, 0.17f, 0.36f, 1}, {0.02f, 0.03f, 0.09f, 1});

    if (scene) {
        // The main camera, then the insets over it, each in its viewport.
        std::vector<const engine::Camera*> cameras;
        if (const engine::Camera* main = ScenePass::activeCamera(*scene)) cameras.push_back(main);
        std::vector<const engine::Camera*> insets;
        for (engine::Component* c : scene->componentsInOrder())
            if (auto* cam = dynamic_cast<engine::Camera*>(c); cam && cam->inset && cam->isActiveAndEnabled())
                insets.push_back(cam);
        std::stable_sort(insets.begin(), insets.end(), [](auto* a, auto* b) { return a->depth < b->depth; });
        cameras.insert(cameras.end(), insets.begin(), insets.end());
        for (const engine::Camera* cam : cameras) {
            const bool clipped = !cam->viewport.empty();
            if (clipped) {
                const engine::Rect& v = cam->viewport;
                const int x0 = static_cast<int>(std::floor(fit.toWindowX(v.left())));
                const int x1 = static_cast<int>(std::ceil(fit.toWindowX(v.right())));
                const int y0 = static_cast<int>(std::floor(fit.toWindowY(v.top())));
                const int y1 = static_cast<int>(std::ceil(fit.toWindowY(v.bottom())));
                glEnable(GL_SCISSOR_TEST);
                glScissor(x0, height - y1, std::max(0, x1 - x0), std::max(0, y1 - y0));
                glClear(GL_DEPTH_BUFFER_BIT);
            }
            CameraView view;
            PassStats s3 = scenePass_.draw(*scene, *cam, fit, *pictures_, view);
            PassStats world = worldPass_.draw(*scene, view, fit, *pictures_, *texts_, flat_);
            if (clipped) glDisable(GL_SCISSOR_TEST);
            stats_.drawCalls += s3.drawCalls + world.drawCalls;
            stats_.instances += s3.instances;
            stats_.culled += s3.culled;
        }
        PassStats ui = uiPass_.draw(*scene, fit, *pictures_, *texts_, flat_);
        stats_.drawCalls += ui.drawCalls + 1;
    }
    texts_->endFrame();
    target_.resolve();
}

void Renderer::present() { target_.present(); }

bool Renderer::saveScreenshot(const std::string& path) const { return writePng(target_.read(), path); }

}  // namespace tombola::render
