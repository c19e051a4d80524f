/*
 * Turns a camera's lens or framing into the tangents at the edges of the whole window, then uses
 * that frustum both ways: from an interface point to a world ray, and from a world point back to
 * the interface. Since both go through cameraFrustum, the two mappings agree with each other. The
 * rest picks a scene's main camera and compares two cameras by exact values.
 */
#include "engine/core/camera.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/object.hpp"
#include "engine/core/scene.hpp"

namespace tombola::engine {

namespace {

Rect viewportOf(const Camera& camera, float unitsW, float unitsH) {
    // A Rect is placed by its centre, so a 1920 x 1080 window gives {960, 540, 1920, 1080}.
    if (camera.viewport.empty()) return {unitsW / 2, unitsH / 2, unitsW, unitsH};
    return camera.viewport;
}

}  // namespace

CameraFrustum cameraFrustum(const Camera& camera, float unitsW, float unitsH) {
    const Rect vp = viewportOf(camera, unitsW, unitsH);
    // The tangent box that must show in the viewport.
    float x0, x1, y0, y1, ax = 0.5f, ay = 0.5f;
    const float t = std::tan(camera.fieldOfView * kDegToRad * 0.5f);
    // At 50 degrees t is about 0.466, so the box is about 0.829 to each side.
    x0 = -t * 16.0f / 9.0f, x1 = -x0, y0 = -t, y1 = t;
    if (camera.framing) {
        const Object& o = camera.object();
        const Quat inv = o.rotation().conjugate();
        const Vec3 eye = o.position();
        const CameraFraming& f = *camera.framing;
        ax = std::clamp(f.alignX, 0.0f, 1.0f), ay = std::clamp(f.alignY, 0.0f, 1.0f);
        bool any = false;
        float bx0 = 0, bx1 = 0, by0 = 0, by1 = 0;
        // Eight corners to a box: n / 8 picks the box, and the low three bits of n pick the sides;
        // i = 5 is +x, -y, +z.
        for (size_t n = 0; n < f.boxes.size() * 8; ++n) {
            const CameraFraming::Box& box = f.boxes[n / 8];
            const size_t i = n % 8;
            Vec3 corner{box.centre.x + ((i & 1) ? box.halfExtents.x : -box.halfExtents.x),
                        box.centre.y + ((i & 2) ? box.halfExtents.y : -box.halfExtents.y),
                        box.centre.z + ((i & 4) ? box.halfExtents.z : -box.halfExtents.z)};
            Vec3 c = inv.rotate(corner - eye);
            // Dividing by a z near zero or below it would give huge or mirrored tangents, so such
            // corners do not count.
            if (c.z <= camera.nearPlane) continue;
            float tx = c.x / c.z, ty = c.y / c.z;
            if (!any) {
                bx0 = bx1 = tx, by0 = by1 = ty;
                any = true;
            }
            bx0 = std::min(bx0, tx), bx1 = std::max(bx1, tx), by0 = std::min(by0, ty),
            by1 = std::max(by1, ty);
        }
        // Without a usable corner, or with a box seen flat, the field of view's box stays, which
        // keeps the scale below from dividing by zero.
        if (any && bx1 > bx0 && by1 > by0) {
            // A little room round the box so nothing touches the edge.
            // A side the box is pinned to keeps no room: what lies past it
            // stays out of sight.
            const float mx = (bx1 - bx0) * 0.03f, my = (by1 - by0) * 0.03f;
            x0 = bx0 - (ax <= 0.0f ? 0.0f : mx), x1 = bx1 + (ax >= 1.0f ? 0.0f : mx);
            // alignY runs down and tangents run up, so 1 pins the lower edge y0 and 0 the upper
            // edge y1.
            y0 = by0 - (ay >= 1.0f ? 0.0f : my), y1 = by1 + (ay <= 0.0f ? 0.0f : my);
        }
    }
    // Units per tangent: the box fits the viewport whole, placed in it by
    // its alignment.
    const float s = std::min(vp.w / (x1 - x0), vp.h / (y1 - y0));
    const float boxLeft = vp.left() + ax * (vp.w - (x1 - x0) * s);
    const float boxTop = vp.top() + ay * (vp.h - (y1 - y0) * s);
    CameraFrustum fr;
    // Carries the box on to the window's edges: with boxLeft 200 and s 400, the left edge lies 0.5
    // before x0.
    fr.left = x0 - boxLeft / s;
    fr.right = x0 + (unitsW - boxLeft) / s;
    fr.top = y1 + boxTop / s;
    fr.bottom = y1 - (unitsH - boxTop) / s;
    return fr;
}

ScreenRay screenPointToRay(const Camera& camera, float x, float y, float unitsW, float unitsH) {
    const CameraFrustum f = cameraFrustum(camera, unitsW, unitsH);
    // A window without size reads as its middle.
    const float u = unitsW > 0 ? x / unitsW : 0.5f, v = unitsH > 0 ? y / unitsH : 0.5f;
    Vec3 local{f.left + u * (f.right - f.left), f.top - v * (f.top - f.bottom), 1.0f};
    const Object& o = camera.object();
    return {o.position(), o.rotation().rotate(local).normalized()};
}

std::optional<Vec3> worldToInterface(const Camera& camera, Vec3 world, float unitsW, float unitsH) {
    const Object& o = camera.object();
    Vec3 c = o.rotation().conjugate().rotate(world - o.position());
    // Also keeps the division by z sound; the z returned is depth along the view, not distance.
    if (c.z <= 1e-4f) return std::nullopt;
    const CameraFrustum f = cameraFrustum(camera, unitsW, unitsH);
    const float tx = c.x / c.z, ty = c.y / c.z;
    return Vec3{(tx - f.left) / (f.right - f.left) * unitsW,
                (f.top - ty) / (f.top - f.bottom) * unitsH, c.z};
}

const Camera* mainCamera(const Scene& scene) {
    const Camera* best = nullptr;
    for (Component* c : scene.componentsInOrder()) {
        auto* cam = dynamic_cast<Camera*>(c);
        if (!cam || cam->inset || !cam->isActiveAndEnabled()) continue;
        // Strictly greater, so among equal depths the first in component order wins.
        if (!best || cam->depth > best->depth) best = cam;
    }
    return best;
}

namespace {

bool sameRect(const Rect& a, const Rect& b) {
    return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h;
}

bool sameFraming(const std::optional<CameraFraming>& a, const std::optional<CameraFraming>& b) {
    if (a.has_value() != b.has_value()) return false;
    if (!a) return true;
    if (a->alignX != b->alignX || a->alignY != b->alignY || a->boxes.size() != b->boxes.size())
        return false;
    for (size_t i = 0; i < a->boxes.size(); ++i)
        if (!(a->boxes[i].centre == b->boxes[i].centre) ||
            !(a->boxes[i].halfExtents == b->boxes[i].halfExtents))
            return false;
    return true;
}

}  // namespace

// Compares without tolerance, so opposite quaternions count as different although they turn alike.
// Depth and inset are left out.
bool seeAlike(const Camera& a, const Camera& b) {
    const Quat ra = a.object().rotation(), rb = b.object().rotation();
    return a.object().position() == b.object().position() && ra.w == rb.w && ra.x == rb.x &&
           ra.y == rb.y && ra.z == rb.z && sameRect(a.viewport, b.viewport) &&
           a.fieldOfView == b.fieldOfView && a.nearPlane == b.nearPlane &&
           a.farPlane == b.farPlane && sameFraming(a.framing, b.framing);
}

}  // namespace tombola::engine
