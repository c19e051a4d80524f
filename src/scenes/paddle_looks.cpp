#include "scenes/paddle_looks.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/object.hpp"
#include "engine/gfx/mesh_renderer.hpp"
#include "scenes/drum_model.hpp"

namespace tombola::scenes {

using namespace engine;

namespace {

// Within the glass's flat facets (about 2 cm inside its radius at 48 by 24)
// and the wire cage's bars (5 cm thick round its radius).
constexpr float kInsideWall = 0.06f;
constexpr int kEndSegments = 24;  // along the cut end

Vec3 v(PhysVec3 p) { return {p.x, p.y, p.z}; }
Quat q(PhysQuat r) { return {r.w, r.x, r.y, r.z}; }

struct Box {
    Vec3 half;     // along, off the wall, thickness
    float centre;  // cage centre to the box centre, fully in
};

Box paddleBox(const DrumModel& model) {
    const PhysVec3 h = model.part(DrumModel::paddleName(0)).shape.halfExtents;
    return {{h.x, h.y, h.z}, v(model.paddlePose(0, 1.0f).position).length()};
}

// Height off the box centre, towards the wall, where the cut end meets the
// box's long edges: below it every point of the box is within reach.
float pivotHeight(const Box& b) {
    const float r = PaddleLooks::reach();
    return std::min(b.half.y,
                    std::sqrt(r * r - b.half.x * b.half.x - b.half.z * b.half.z) - b.centre);
}

uint32_t vertex(Mesh& m, Vec3 p, Vec3 n) {
    m.positions.push_back(p);
    m.normals.push_back(n.normalized());
    m.uvs.push_back({});
    return static_cast<uint32_t>(m.positions.size() - 1);
}

// Wound to face along the vertices' normals.
void triangle(Mesh& m, uint32_t a, uint32_t b, uint32_t c) {
    const Vec3 face = cross(m.positions[b] - m.positions[a], m.positions[c] - m.positions[a]);
    if (dot(face, m.normals[a] + m.normals[b] + m.normals[c]) < 0) std::swap(b, c);
    m.indices.insert(m.indices.end(), {a, b, c});
}

void quad(Mesh& m, uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
    triangle(m, a, b, c);
    triangle(m, a, c, d);
}

}  // namespace

float PaddleLooks::reach() { return DrumModel::kCageRadius - kInsideWall; }

Mesh PaddleLooks::mesh(const DrumModel& model) {
    const Box b = paddleBox(model);
    const float r = reach(), pivot = pivotHeight(b);
    const float hx = b.half.x, hz = b.half.z, bottom = -b.half.y - pivot;
    // The cut end over x: on the sphere of reach at the box's faces.
    auto top = [&](float x) {
        return std::min(b.half.y, std::sqrt(r * r - x * x - hz * hz) - b.centre) - pivot;
    };
    auto xAt = [&](int i) { return -hx + 2.0f * hx * static_cast<float>(i) / kEndSegments; };

    Mesh m;
    // The two broad faces.
    for (float side : {-1.0f, 1.0f}) {
        const Vec3 n{0, 0, side};
        for (int i = 0; i < kEndSegments; ++i) {
            const float x0 = xAt(i), x1 = xAt(i + 1);
            quad(m, vertex(m, {x0, bottom, side * hz}, n), vertex(m, {x1, bottom, side * hz}, n),
                 vertex(m, {x1, top(x1), side * hz}, n), vertex(m, {x0, top(x0), side * hz}, n));
        }
    }
    // The cut end, shaded as the sphere it follows.
    for (int i = 0; i < kEndSegments; ++i) {
        const float x0 = xAt(i), x1 = xAt(i + 1);
        const Vec3 n0{x0, top(x0) + pivot + b.centre, 0}, n1{x1, top(x1) + pivot + b.centre, 0};
        quad(m, vertex(m, {x0, top(x0), -hz}, n0), vertex(m, {x1, top(x1), -hz}, n1),
             vertex(m, {x1, top(x1), hz}, n1), vertex(m, {x0, top(x0), hz}, n0));
    }
    // The inner face and the two short ends.
    const Vec3 down{0, -1, 0};
    quad(m, vertex(m, {-hx, bottom, -hz}, down), vertex(m, {hx, bottom, -hz}, down),
         vertex(m, {hx, bottom, hz}, down), vertex(m, {-hx, bottom, hz}, down));
    for (float side : {-1.0f, 1.0f}) {
        const Vec3 n{side, 0, 0};
        const float x = side * hx;
        quad(m, vertex(m, {x, bottom, -hz}, n), vertex(m, {x, top(x), -hz}, n),
             vertex(m, {x, top(x), hz}, n), vertex(m, {x, bottom, hz}, n));
    }
    return m;
}

PaddleLooks::Place PaddleLooks::place(const DrumModel& model, int i) {
    const PhysTransform pose = model.paddlePose(i, 1.0f);
    const Quat turn = q(pose.rotation);
    return {v(pose.position) + turn.rotate({0, pivotHeight(paddleBox(model)), 0}), turn};
}

void PaddleLooks::configure(const DrumModel& model) {
    const Box b = paddleBox(model);
    inPlace_ = b.centre;
    depth_ = pivotHeight(b) + b.half.y;
}

void PaddleLooks::Update() {
    Object* stops = topes.get();
    const bool shown = stops && stops->activeInHierarchy();
    for (size_t i = 0; i < object().childCount(); ++i) {
        Object* look = object().child(i);
        auto* drawn = look->get<MeshRenderer>();
        if (!drawn) continue;
        // A paddle part way in shows as deep as its box has come through:
        // its inner face where the box's is, its end still at the wall.
        float depth = 0;
        if (shown)
            if (Object* paddle = stops->findChild(DrumModel::paddleName(static_cast<int>(i)))) {
                const float out = paddle->localPosition().length() - inPlace_;
                depth = std::clamp((depth_ - out) / depth_, 0.0f, 1.0f);
            }
        // Written only when it changes: a moved object is drawn again.
        const bool visible = depth > 0.02f;
        if (drawn->visible != visible) drawn->visible = visible;
        const Vec3 scale{1, std::max(depth, 0.02f), 1};
        if (visible && !(look->localScale() == scale)) look->setLocalScale(scale);
    }
}

}  // namespace tombola::scenes
