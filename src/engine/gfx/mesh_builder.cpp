/*
 * Builds triangle meshes for simple solids, flat sheets and bar frameworks. Most curved shapes
 * describe themselves as a function of u and v from 0 to 1, which addSurface samples into a grid
 * of vertices and joins into quads. Triangle direction follows from the vertex normals, so a
 * builder has to get its normals right and may list corners either way round. The grid and the
 * cage are put together by appending bars and rings to one mesh.
 */
#include "engine/gfx/mesh_builder.hpp"

#include <algorithm>
#include <cmath>

namespace tombola::engine {

namespace {

uint32_t addVertex(Mesh& m, Vec3 p, Vec3 n, Vec2 uv) {
    m.positions.push_back(p);
    m.normals.push_back(n.normalized());
    m.uvs.push_back(uv);
    return static_cast<uint32_t>(m.positions.size() - 1);
}

// Adds a triangle, turned round if needed so that it faces along its normals;
// the builders then never have to track winding by hand.
void addTriangle(Mesh& m, uint32_t a, uint32_t b, uint32_t c) {
    // The cross product gives the side the triangle faces. If it points against the sum of the
    // three normals, swapping two corners turns it round. A triangle with no area, as at a
    // sphere's pole, gives 0 and keeps its order.
    Vec3 pa = m.positions[a], pb = m.positions[b], pc = m.positions[c];
    Vec3 face = cross(pb - pa, pc - pa);
    Vec3 n = m.normals[a] + m.normals[b] + m.normals[c];
    if (dot(face, n) < 0) std::swap(b, c);
    m.indices.insert(m.indices.end(), {a, b, c});
}

// The corners must go round the quad in order, as it is split along the line from a to c.
void addQuad(Mesh& m, uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
    addTriangle(m, a, b, c);
    addTriangle(m, a, c, d);
}

// A grid of (cols + 1) x (rows + 1) vertices from a surface function, joined
// into quads.
template <class F>
void addSurface(Mesh& m, int cols, int rows, F&& surface) {
    // Taken before any vertex is added, so that several surfaces can share one mesh, as the tube's
    // do.
    const auto base = static_cast<uint32_t>(m.positions.size());
    for (int j = 0; j <= rows; ++j)
        for (int i = 0; i <= cols; ++i) {
            // Needs at least one column and one row, or this divides by 0. On a closed shape the
            // last column repeats the positions of the first with u at 1 instead of 0, so that a
            // picture can wrap without running backwards over the last quads.
            float u = static_cast<float>(i) / static_cast<float>(cols);
            float v = static_cast<float>(j) / static_cast<float>(rows);
            Vec3 p, n;
            Vec2 uv;
            surface(u, v, p, n, uv);
            addVertex(m, p, n, uv);
        }
    const auto stride = static_cast<uint32_t>(cols + 1);
    for (int j = 0; j < rows; ++j)
        for (int i = 0; i < cols; ++i) {
            // With 16 columns the stride is 17, so the quad in row 1, column 2 starts at base + 19
            // and joins 19, 20, 37 and 36.
            uint32_t a = base + static_cast<uint32_t>(j) * stride + static_cast<uint32_t>(i);
            addQuad(m, a, a + 1, a + 1 + stride, a + stride);
        }
}

void addDisc(Mesh& m, float radius, float y, Vec3 normal, int segments) {
    uint32_t centre = addVertex(m, {0, y, 0}, normal, {0.5f, 0.5f});
    for (int i = 0; i <= segments; ++i) {
        float a = 2.0f * kPi * static_cast<float>(i) / static_cast<float>(segments);
        Vec3 p{radius * std::cos(a), y, radius * std::sin(a)};
        // The v coordinate is flipped so that the picture's top lies towards +z.
        uint32_t v =
            addVertex(m, p, normal, {0.5f + 0.5f * std::cos(a), 0.5f - 0.5f * std::sin(a)});
        // The first rim vertex has no neighbour yet. From then on v - 1 is the rim vertex before
        // it, since the centre was added ahead of them all.
        if (i > 0) addTriangle(m, centre, v - 1, v);
    }
}

void addAnnulus(Mesh& m, float inner, float outer, float y, Vec3 normal, int segments) {
    addSurface(m, segments, 1, [&](float u, float v, Vec3& p, Vec3& n, Vec2& uv) {
        float a = 2.0f * kPi * u;
        float r = inner + (outer - inner) * v;
        p = {r * std::cos(a), y, r * std::sin(a)};
        n = normal;
        uv = {u, v};
    });
}

// Any unit vector at right angles to `d`.
Vec3 perpendicular(Vec3 d) {
    // A helper nearly parallel to d would give a cross product close to zero, so for steep
    // directions the x axis stands in for the y axis.
    Vec3 helper = std::fabs(d.y) < 0.9f ? Vec3{0, 1, 0} : Vec3{1, 0, 0};
    return cross(d, helper).normalized();
}

// Moves the arrays instead of copying them; the mesh keeps the id it was given when it was
// constructed.
std::shared_ptr<Mesh> share(Mesh&& m) { return std::make_shared<Mesh>(std::move(m)); }

}  // namespace

MeshPtr MeshBuilder::sphere(float radius, int segments, int rings) {
    Mesh m;
    addSurface(m, segments, rings, [&](float u, float v, Vec3& p, Vec3& n, Vec2& uv) {
        // Theta goes round the y axis and phi runs from the top pole (0) to the bottom one (pi).
        // The whole first and last rows fall on the poles, where one triangle of each quad has no
        // area.
        float theta = 2.0f * kPi * u, phi = kPi * v;
        n = {std::sin(phi) * std::cos(theta), std::cos(phi), std::sin(phi) * std::sin(theta)};
        p = n * radius;
        uv = {u, v};
    });
    return share(std::move(m));
}

namespace {
// Declared ahead because ball calls it before its definition below.
Mesh ballMesh(float radius, int segments, int rings);
}

MeshPtr MeshBuilder::ball(float radius, int segments, int rings) {
    auto m = std::make_shared<Mesh>(ballMesh(radius, segments, rings));
    // Balls far off in the drum are a few pixels wide; a third of the
    // triangles do there.
    if (segments > 16)
        m->coarse = std::make_shared<Mesh>(ballMesh(radius, 16, std::max(4, rings / 2)));
    return m;
}

namespace {
Mesh ballMesh(float radius, int segments, int rings) {
    Mesh m;
    // Each hemisphere is a cap round the x axis with the picture laid flat
    // on it, upright along +z: the carrier shows a ball with its x towards
    // the camera and turns it about z, so each face comes round upright. The
    // back face is mirrored so the number is not seen reversed; the seam at
    // the equator lies in the picture's plain outer band.
    for (float side : {-1.0f, 1.0f}) {
        // Each half has its own vertices along the equator, because the same point needs different
        // picture coordinates on the two sides.
        addSurface(m, segments, rings, [&](float u, float v, Vec3& p, Vec3& n, Vec2& uv) {
            float theta = 2.0f * kPi * u, phi = 0.5f * kPi * v;  // phi from the pole to the equator
            n = {side * std::cos(phi), std::sin(phi) * std::cos(theta),
                 std::sin(phi) * std::sin(theta)};
            p = n * radius;
            // Kept just inside the picture's round edge, whose outermost
            // pixel fades out.
            float across = side < 0 ? n.y : -n.y;
            // The pole takes the picture's centre (0.5, 0.5). At the equator towards +z, n.z is 1
            // and v is 0.01, just below the picture's top edge.
            uv = {0.5f + 0.49f * across, 0.5f - 0.49f * n.z};
        });
    }
    return m;
}
}  // namespace

MeshPtr MeshBuilder::box(Vec3 size) {
    Mesh m;
    Vec3 h = size * 0.5f;
    const Vec3 axes[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    for (int a = 0; a < 3; ++a)
        for (float s : {-1.0f, 1.0f}) {
            // Four vertices of its own for each face, so that the normals stay flat and the edges
            // sharp.
            Vec3 n = axes[a] * s;
            Vec3 t = axes[(a + 1) % 3], b = axes[(a + 2) % 3];
            // The centre of the face; et and eb lead from it to the sides. For a size of 2, 4, 6
            // the +y face has its centre at (0, 2, 0), et is (0, 0, 3) and eb is (1, 0, 0).
            Vec3 c = n.mul(h);
            Vec3 et = t.mul(h), eb = b.mul(h);
            uint32_t v0 = addVertex(m, c - et - eb, n, {0, 1});
            uint32_t v1 = addVertex(m, c + et - eb, n, {1, 1});
            uint32_t v2 = addVertex(m, c + et + eb, n, {1, 0});
            uint32_t v3 = addVertex(m, c - et + eb, n, {0, 0});
            addQuad(m, v0, v1, v2, v3);
        }
    return share(std::move(m));
}

MeshPtr MeshBuilder::cylinder(float radius, float height, int segments, bool caps) {
    Mesh m;
    float h = height * 0.5f;
    addSurface(m, segments, 1, [&](float u, float v, Vec3& p, Vec3& n, Vec2& uv) {
        float a = 2.0f * kPi * u;
        n = {std::cos(a), 0, std::sin(a)};
        p = {radius * n.x, h - height * v, radius * n.z};
        uv = {u, v};
    });
    // The caps bring their own rim vertices with upright normals, so the edge is shaded sharp.
    // Without them the cylinder is open at both ends.
    if (caps) {
        addDisc(m, radius, h, {0, 1, 0}, segments);
        addDisc(m, radius, -h, {0, -1, 0}, segments);
    }
    return share(std::move(m));
}

MeshPtr MeshBuilder::tube(float innerRadius, float outerRadius, float height, int segments) {
    Mesh m;
    float h = height * 0.5f;
    for (float r : {outerRadius, innerRadius}) {
        // The inner wall's normals point to the axis, which also makes addTriangle turn its
        // triangles inwards.
        float out = r == outerRadius ? 1.0f : -1.0f;
        addSurface(m, segments, 1, [&](float u, float v, Vec3& p, Vec3& n, Vec2& uv) {
            float a = 2.0f * kPi * u;
            n = Vec3{std::cos(a), 0, std::sin(a)} * out;
            p = {r * std::cos(a), h - height * v, r * std::sin(a)};
            uv = {u, v};
        });
    }
    addAnnulus(m, innerRadius, outerRadius, h, {0, 1, 0}, segments);
    addAnnulus(m, innerRadius, outerRadius, -h, {0, -1, 0}, segments);
    return share(std::move(m));
}

MeshPtr MeshBuilder::torus(float majorRadius, float minorRadius, int majorSegments,
                           int minorSegments) {
    Mesh m;
    addSurface(m, majorSegments, minorSegments, [&](float u, float v, Vec3& p, Vec3& n, Vec2& uv) {
        // The ring lies flat around the y axis: a goes round the ring, b round its cross-section.
        float a = 2.0f * kPi * u, b = 2.0f * kPi * v;
        Vec3 centre{majorRadius * std::cos(a), 0, majorRadius * std::sin(a)};
        n = {std::cos(b) * std::cos(a), std::sin(b), std::cos(b) * std::sin(a)};
        p = centre + n * minorRadius;
        uv = {u, v};
    });
    return share(std::move(m));
}

MeshPtr MeshBuilder::capsule(float radius, float length, int segments) {
    Mesh m;
    // The length covers just the straight part, so the whole capsule is length + 2 x radius tall.
    // With 16 segments there are 8 rows for each half sphere and 1 between them, 17 in all.
    int rings = std::max(4, segments / 2);
    float h = length * 0.5f;
    // One surface from the top pole to the bottom one, the straight part
    // stretched between the two half spheres.
    addSurface(m, segments, rings * 2 + 1, [&](float u, float v, Vec3& p, Vec3& n, Vec2& uv) {
        float theta = 2.0f * kPi * u;
        float t = v * static_cast<float>(rings * 2 + 1);
        float phi;
        float offset;
        if (t <= static_cast<float>(rings)) {
            phi = 0.5f * kPi * t / static_cast<float>(rings);
            offset = h;
        } else if (t >= static_cast<float>(rings + 1)) {
            phi = 0.5f * kPi *
                  (1.0f + (t - static_cast<float>(rings + 1)) / static_cast<float>(rings));
            offset = -h;
        } else {
            // Rows fall on whole values of t, so this case is for a t that rounding has put just
            // between the two half spheres. It joins both neighbours without a jump.
            phi = 0.5f * kPi;
            offset = h - length * (t - static_cast<float>(rings));
        }
        n = {std::sin(phi) * std::cos(theta), std::cos(phi), std::sin(phi) * std::sin(theta)};
        p = n * radius + Vec3{0, offset, 0};
        uv = {u, v};
    });
    return share(std::move(m));
}

// Returned by value, since the grid and the cage append it straight away. The ends are open, and
// the two points must differ for the bar to have a direction.
Mesh MeshBuilder::bar(Vec3 from, Vec3 to, float radius, int segments) {
    Mesh m;
    Vec3 d = (to - from).normalized();
    Vec3 s = perpendicular(d), t = cross(d, s);
    addSurface(m, segments, 1, [&](float u, float v, Vec3& p, Vec3& n, Vec2& uv) {
        float a = 2.0f * kPi * u;
        n = s * std::cos(a) + t * std::sin(a);
        // Uses the full difference, not the unit direction, so that v = 1 lands on the far end.
        p = from + (to - from) * v + n * radius;
        uv = {u, v};
    });
    return m;
}

MeshPtr MeshBuilder::quad(float width, float height) {
    Mesh m;
    float w = width * 0.5f, h = height * 0.5f;
    // The sheet faces -z, with the picture's top towards +y.
    Vec3 n{0, 0, -1};
    uint32_t a = addVertex(m, {-w, h, 0}, n, {0, 0});
    uint32_t b = addVertex(m, {w, h, 0}, n, {1, 0});
    uint32_t c = addVertex(m, {w, -h, 0}, n, {1, 1});
    uint32_t d = addVertex(m, {-w, -h, 0}, n, {0, 1});
    addQuad(m, a, b, c, d);
    return share(std::move(m));
}

MeshPtr MeshBuilder::plane(float width, float depth) {
    Mesh m;
    float w = width * 0.5f, d = depth * 0.5f;
    // The sheet faces up, with the picture's top towards +z.
    Vec3 n{0, 1, 0};
    uint32_t a = addVertex(m, {-w, 0, d}, n, {0, 0});
    uint32_t b = addVertex(m, {w, 0, d}, n, {1, 0});
    uint32_t c = addVertex(m, {w, 0, -d}, n, {1, 1});
    uint32_t e = addVertex(m, {-w, 0, -d}, n, {0, 1});
    addQuad(m, a, b, c, e);
    return share(std::move(m));
}

MeshPtr MeshBuilder::barGrid(float width, float height, int columns, int rows, float barRadius) {
    Mesh m;
    float w = width * 0.5f, h = height * 0.5f;
    for (int i = 0; i <= columns; ++i) {
        // One bar more than there are columns, the outer two on the edges: 4 columns over a width
        // of 2 give -1, -0.5, 0, 0.5 and 1. With 0 columns a single bar stands at the left edge,
        // and the max avoids dividing by 0.
        float x = -w + width * static_cast<float>(i) / static_cast<float>(std::max(columns, 1));
        m.append(bar({x, -h, 0}, {x, h, 0}, barRadius));
    }
    for (int j = 0; j <= rows; ++j) {
        float y = -h + height * static_cast<float>(j) / static_cast<float>(std::max(rows, 1));
        m.append(bar({-w, y, 0}, {w, y, 0}, barRadius));
    }
    return share(std::move(m));
}

MeshPtr MeshBuilder::sphereCage(float radius, int meridians, int parallels, float barRadius,
                                float bottomHole, float topHole) {
    Mesh m;
    // Meridians run between the holes' rims (or the poles).
    float top = topHole > 0 ? std::asin(std::min(topHole / radius, 1.0f)) : 0.0f;
    // Angles are measured from the top pole. A hole of radius 1 in a cage of radius 2 has its rim
    // at asin(0.5), 30 degrees from its pole, so the meridians run from 30 to 150 degrees. The cap
    // at 1 stops a larger hole at the equator.
    float bottom = bottomHole > 0 ? kPi - std::asin(std::min(bottomHole / radius, 1.0f)) : kPi;
    const int steps = 24;
    for (int k = 0; k < meridians; ++k) {
        float theta = 2.0f * kPi * static_cast<float>(k) / static_cast<float>(meridians);
        Vec3 prev{};
        for (int i = 0; i <= steps; ++i) {
            float phi = top + (bottom - top) * static_cast<float>(i) / static_cast<float>(steps);
            Vec3 p{radius * std::sin(phi) * std::cos(theta), radius * std::cos(phi),
                   radius * std::sin(phi) * std::sin(theta)};
            // Each meridian is a chain of 24 straight bars, begun once there is a previous point
            // to start from.
            if (i > 0) m.append(bar(prev, p, barRadius, 6));
            prev = p;
        }
    }
    for (int j = 1; j <= parallels; ++j) {
        float phi = kPi * static_cast<float>(j) / static_cast<float>(parallels + 1);
        // The parallels are spaced evenly between the poles, 3 of them at 45, 90 and 135 degrees.
        // Those that fall inside a hole or on its rim are left out.
        if (phi <= top || phi >= bottom) continue;
        auto ring = torus(radius * std::sin(phi), barRadius, 48, 6);
        m.append(*ring, {0, radius * std::cos(phi), 0});
    }
    for (float phi : {top, bottom}) {
        // Without a hole the angle is exactly 0 or pi, and there is no rim to draw. A rim is 1.8
        // times as thick as the other bars.
        if (phi <= 0.0f || phi >= kPi) continue;
        auto rim = torus(radius * std::sin(phi), barRadius * 1.8f, 40, 8);
        m.append(*rim, {0, radius * std::cos(phi), 0});
    }
    return share(std::move(m));
}

}  // namespace tombola::engine
