#include "hall/hall_drum_view.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/engine.hpp"
#include "engine/core/object.hpp"
#include "engine/gfx/mesh_renderer.hpp"
#include "engine/gfx/screen_fit.hpp"
#include "hall/hall_drum_setting.hpp"
#include "render/gl.hpp"
#include "render/renderer.hpp"

namespace tombola::hall {

namespace {

constexpr const char* kDrumCage = "bombo";
// The filling ramp high above the cage is left out of the picture.
constexpr const char* kDrumRamp = "rampa";
constexpr const char* kBallTag = "bola";
// How far round from the front the hall's camera stands, degrees.
constexpr float kSideDegrees = 35.0f;

bool under(const engine::Object& o, const engine::Object& root) {
    for (const engine::Object* p = &o; p; p = p->parent())
        if (p == &root) return true;
    return false;
}

}  // namespace

HallDrumView::~HallDrumView() = default;

bool HallDrumView::hasDrum(const engine::Scene& scene) { return sceneHasDrum(scene); }

void HallDrumView::aim(const engine::Scene& scene) {
    const engine::Object* root = scene.find(kDrumRoot);
    if (!root) return;
    // The box round every part of the drum that is drawn, from its mesh's
    // points where it stands; the turning cage's parts by the sphere round
    // them, the same whichever way the cage has turned.
    const engine::Object* cage = scene.find(kDrumCage);
    const engine::Object* ramp = scene.find(kDrumRamp);
    engine::Vec3 lo{1e30f, 1e30f, 1e30f}, hi{-1e30f, -1e30f, -1e30f};
    bool any = false;
    auto grow = [&](engine::Vec3 p, float rad) {
        lo = {std::min(lo.x, p.x - rad), std::min(lo.y, p.y - rad), std::min(lo.z, p.z - rad)};
        hi = {std::max(hi.x, p.x + rad), std::max(hi.y, p.y + rad), std::max(hi.z, p.z + rad)};
        any = true;
    };
    for (engine::Component* c : scene.componentsInOrder()) {
        const auto* r = dynamic_cast<const engine::MeshRenderer*>(c);
        if (!r || !r->drawn() || !under(r->object(), *root)) continue;
        const engine::Object& o = r->object();
        if (ramp && under(o, *ramp)) continue;
        if (cage && under(o, *cage)) {
            const engine::Vec3 sc = o.lossyScale();
            grow(o.position(),
                 r->mesh->radius() * std::max({std::fabs(sc.x), std::fabs(sc.y), std::fabs(sc.z)}));
            continue;
        }
        for (const engine::Vec3& p : r->mesh->positions) grow(o.transformPoint(p), 0);
    }
    if (!any) return;
    if (!own_ || &own_->engine() != &scene.engine()) {
        own_ = std::make_unique<engine::Scene>(scene.engine(), "hallDrumCamera");
        camera_ = &own_->create("hallDrumEye").add<engine::Camera>();
    }
    const engine::Vec3 centre = (lo + hi) * 0.5f, half = (hi - lo) * 0.5f;
    const float reach = half.length();
    // In front of the drum and a little to the side of its axle, so the
    // stand's column does not hide the heap; a little above its middle so the
    // heap shows over the bowl's rim.
    const engine::Vec3 back =
        engine::Quat::axisAngle({0, 1, 0}, kSideDegrees).rotate({0, 0, -reach * 3.0f});
    const engine::Vec3 eye = centre + engine::Vec3{back.x, reach * 0.35f, back.z};
    const engine::Vec3 to = (centre - eye).normalized();
    const float yaw = std::atan2(to.x, to.z) * engine::kRadToDeg;
    const float pitch = std::asin(std::clamp(to.y, -1.0f, 1.0f)) * engine::kRadToDeg;
    engine::Object& o = camera_->object();
    o.setPosition(eye);
    // The turn that looks along `to`, whichever way the angles' signs run.
    float best = -2;
    for (const float sy : {1.0f, -1.0f})
        for (const float sp : {1.0f, -1.0f}) {
            const engine::Quat q = engine::Quat::axisAngle({0, 1, 0}, sy * yaw) *
                                   engine::Quat::axisAngle({1, 0, 0}, sp * pitch);
            const float along = engine::dot(q.rotate({0, 0, 1}), to);
            if (along > best) {
                best = along;
                o.setRotation(q);
            }
        }
    const float distance = (centre - eye).length();
    camera_->nearPlane = std::max(0.3f, distance - reach * 1.5f);
    camera_->farPlane = distance + reach * 1.5f;
    camera_->framing = engine::CameraFraming{{{centre, half}}, 0.5f, 0.5f};
    // The drum's parts and the balls, wherever they are; nothing else of
    // the game (its board, its lights) shows in the drum's box.
    pass_.setFilter([root, ramp](const engine::MeshRenderer& r) {
        const engine::Object& part = r.object();
        if (part.compareTag(kBallTag)) return true;
        return under(part, *root) && !(ramp && under(part, *ramp));
    });
    aimed_ = true;
}

bool HallDrumView::prepare(const engine::Scene& scene, render::PictureArray& pictures, int width,
                           int height) {
    prepared_ = false;
    // Each scene built (even at the same address) is aimed at afresh; the
    // filter holds its parts.
    const uint64_t built = scene.engine().scenesBuilt();
    if (built != aimedScene_ || !aimed_) {
        aimed_ = false;
        aimedScene_ = built;
        pass_.setFilter(nullptr);
        aim(scene);
    }
    if (!aimed_ || !hasDrum(scene)) return false;
    render::CameraView view;
    pass_.prepare(scene, *camera_,
                  engine::ScreenFit::of(static_cast<float>(width), static_cast<float>(height)),
                  pictures, view);
    prepared_ = true;
    return true;
}

bool HallDrumView::changed() const {
    if (!prepared_) return false;
    return !drawnValid_ ||
           !render::ScenePass::same(pass_.frame(), drawn_, render::Renderer::kStillPixels);
}

void HallDrumView::draw(render::PictureArray& pictures, float x, float y, float w, float h,
                        int frameHeight) {
    if (!prepared_) return;
    const int x0 = static_cast<int>(std::lround(x)), y0 = static_cast<int>(std::lround(y));
    const int pw = std::max(1, static_cast<int>(std::lround(w))),
              ph = std::max(1, static_cast<int>(std::lround(h)));
    const int glY = frameHeight - y0 - ph;
    glViewport(x0, glY, pw, ph);
    glEnable(GL_SCISSOR_TEST);
    glScissor(x0, glY, pw, ph);
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT);
    pass_.submit(pictures);
    glDisable(GL_SCISSOR_TEST);
    drawn_ = pass_.frame();
    drawnValid_ = true;
}

}  // namespace tombola::hall
