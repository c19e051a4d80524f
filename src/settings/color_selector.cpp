/*
 * Turns a held pointer into a colour. Update passes the pointer position to PickAt, which casts a
 * ray, brings the hit into the wheel's local space and chooses by distance from the centre: near
 * goes to SelectInnerColor, far to SelectOuterColor. A ring pick changes the hue, then reruns
 * SelectInnerColor on the last accepted triangle point. Both paths therefore end in
 * SelectInnerColor, which sets finalColor, the preview and the store, then calls onPicked.
 */
#include "settings/color_selector.hpp"

#include <algorithm>
#include <cmath>

#include "core/keys.hpp"
#include "engine/bodies/scene_physics.hpp"
#include "engine/core/engine.hpp"
#include "engine/gfx/mesh_renderer.hpp"
#include "engine/store/settings_store.hpp"

namespace tombola {

using namespace engine;

Ref<ColorSelector> ColorSelector::myslf;

namespace {
constexpr Vec3 kHueCorner{0, 0.125f, 0};
constexpr Vec3 kWhiteCorner{-0.145f, -0.145f, 0};
constexpr Vec3 kBlackCorner{0.145f, -0.145f, 0};
constexpr float kRingRadius = 0.225f;
// Must cover the whole triangle: its farthest corners, white and black, lie about 0.205 from the
// centre.
constexpr float kTriangleReach = 0.22f;
}  // namespace

void ColorSelector::Awake() {
    myslf = this;
    const SettingsStore& st = engine().store();
    if (matColor)
        matColor->baseColor = {st.getFloat(keys::ColorRojo), st.getFloat(keys::ColorVerde),
                               st.getFloat(keys::ColorAzul), 1};
}

Color ColorSelector::GetColor() { return myslf ? myslf->finalColor : Color{0, 0, 0, 1}; }

void ColorSelector::Update() {
    if (engine().pointer().down) UserInputUpdate();
}

void ColorSelector::UserInputUpdate() {
    const auto& p = engine().pointer();
    PickAt(p.x, p.y);
}

bool ColorSelector::PickAt(float x, float y) {
    auto* physics = scene().system<ScenePhysics>();
    if (!refCamera || !physics || !isActiveAndEnabled()) return false;
    auto hit = physics->raycastFromScreen(*refCamera, x, y, 1000.0f);
    if (!hit || hit->object->name() != "_ColorSelector") return false;
    // Local space keeps the corner and radius constants valid wherever the wheel stands.
    Vec3 local = object().inverseTransformPoint(hit->point);
    Vec3 delta{local.x, local.y, 0};
    if (std::hypot(delta.x, delta.y) <= kTriangleReach)
        SelectInnerColor(delta);
    else
        SelectOuterColor(delta);
    // True means the wheel was hit, even if SelectInnerColor then refused the point.
    return true;
}

void ColorSelector::SelectOuterColor(Vec3 delta) {
    // With x before y the angle starts at the top and grows towards positive x. A touch at (0.225,
    // 0) gives 90 degrees, hue 0.25, and so (0.5, 1, 0).
    float angle = std::atan2(delta.x, delta.y) * 57.29578f;
    if (angle < 0) angle += 360.0f;
    selectorAngle = angle / 360.0f;
    selectedColor = HSVToRGB(angle / 360.0f, 1, 1);
    if (selectorImage)
        if (auto* r = selectorImage->get<MeshRenderer>(); r && r->material)
            r->material->baseColor =
                Color{selectedColor.r, selectedColor.g, selectedColor.b, r->material->baseColor.a};
    if (outerCursor) outerCursor->setLocalPosition(ClampPosToCircle(delta));
    // Carries the new hue into finalColor, the store and onPicked, keeping the shade chosen
    // before.
    SelectInnerColor(innerDelta);
}

Vec3 ColorSelector::ClampPosToCircle(Vec3 pos) {
    float a = std::atan2(pos.x, pos.y);
    return {std::sin(a) * kRingRadius, std::cos(a) * kRingRadius, pos.z};
}

// Gives the weights of hue (u), white (v) and black (w), which sum to one; a negative weight lies
// beyond the edge opposite its corner. The point (0, -0.145), midway between white and black,
// gives 0, 0.5 and 0.5.
void ColorSelector::Barycentric(Vec3 point, float& u, float& v, float& w) {
    Vec3 e0 = kWhiteCorner - kHueCorner, e1 = kBlackCorner - kHueCorner, e2 = point - kHueCorner;
    float d00 = dot(e0, e0), d01 = dot(e0, e1), d11 = dot(e1, e1), d20 = dot(e2, e0),
          d21 = dot(e2, e1);
    float den = d00 * d11 - d01 * d01;
    v = (d11 * d20 - d01 * d21) / den;
    w = (d00 * d21 - d01 * d20) / den;
    u = 1.0f - v - w;
}

void ColorSelector::SelectInnerColor(Vec3 delta) {
    float u, v, w;
    Barycentric(delta, u, v, w);
    // A refused point changes nothing: colour, cursor and store keep the last pick.
    if (u < -0.15f || v < -0.15f || w < -0.15f) return;
    // A touch just off the triangle picks the nearest colour on its edge,
    // which is what is drawn there.
    u = std::max(u, 0.0f);
    v = std::max(v, 0.0f);
    w = std::max(w, 0.0f);
    // Raising negatives to zero makes the sum at least one, so the division is defined. Weights
    // -0.1, 0.6, 0.5 become 0, 0.6, 0.5 and v ends at 0.545. Black adds no light, so w counts only
    // in the sum.
    const float sum = u + v + w;
    u /= sum;
    v /= sum;
    auto clamp01 = [](float x) { return std::clamp(x, 0.0f, 1.0f); };
    Color c{clamp01(selectedColor.r * u + v), clamp01(selectedColor.g * u + v),
            clamp01(selectedColor.b * u + v), 1};
    finalColor = c;
    if (matColor) matColor->baseColor = c;
    if (innerCursor) innerCursor->setLocalPosition({delta.x, delta.y, 0});
    innerDelta = delta;
    engine().store().batch([&](SettingsStore::Batch& b) {
        b.setFloat(keys::ColorRojo, c.r);
        b.setFloat(keys::ColorVerde, c.g);
        b.setFloat(keys::ColorAzul, c.b);
    });
    if (onPicked) onPicked(c);
}

Color ColorSelector::HSVToRGB(float h, float s, float v) {
    if (s <= 0) return {v, v, v, 1};
    h = h - std::floor(h);
    float sector = h * 6.0f;
    // A tiny negative h can round to 1.0 after wrapping, giving sector 6; the remainder brings it
    // back to red.
    int i = static_cast<int>(std::floor(sector)) % 6;
    float f = sector - std::floor(sector);
    float p = v * (1 - s), q = v * (1 - s * f), t = v * (1 - s * (1 - f));
    Color c{0, 0, 0, 1};
    switch (i) {
        case 0:
            c = {v, t, p, 1};
            break;
        case 1:
            c = {q, v, p, 1};
            break;
        case 2:
            c = {p, v, t, 1};
            break;
        case 3:
            c = {p, q, v, 1};
            break;
        case 4:
            c = {t, p, v, 1};
            break;
        default:
            c = {v, p, q, 1};
            break;
    }
    auto clamp = [](float x) { return std::clamp(x, 0.0f, 1.0f); };
    return {clamp(c.r), clamp(c.g), clamp(c.b), 1};
}

void ColorSelector::describe(Reflection& r) {
    r.field("selectorAngle", selectorAngle);
    r.readOnly("finalColor", [this] {
        return Value(std::to_string(finalColor.r) + "," + std::to_string(finalColor.g) + "," +
                     std::to_string(finalColor.b));
    });
    r.op("UserInputUpdate", [this] { UserInputUpdate(); });
}

}  // namespace tombola
