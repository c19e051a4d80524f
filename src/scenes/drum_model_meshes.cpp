/*
 * Builds indexed triangle meshes for round shapes by laying out rings of vertices and joining
 * neighbouring rings with two triangles per segment. Sphere bands, tubes and holed plates place
 * their own rings and leave the joining to one shared helper, which needs the same number of
 * vertices in both rings. A dish is the bottom of a sphere band, moved up to rest on the origin.
 * The functions keep no state, and moving or merging changes a mesh in place. Turning three axes
 * into a quaternion is separate from the meshes.
 */
#include "drum_model_meshes.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace tombola::scenes::drum_meshes {

namespace {

constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;

float azimuth(int j, int segments) {
    return kTwoPi * static_cast<float>(j) / static_cast<float>(segments);
}

// Joins ring a to ring b (each `segments` vertices starting at the given index).
void stitch(TriangleMeshData& m, std::uint32_t a, std::uint32_t b, int segments) {
    for (int j = 0; j < segments; ++j) {
        const auto j0 = static_cast<std::uint32_t>(j);
        // The modulo joins the last segment back to the first vertex, so a ring stores no
        // duplicate: with a = 0, b = 4 and 4 segments, j = 3 gives 3, 7, 4 and 3, 4, 0. When ring
        // a lies above ring b, the triangles face the axis.
        const auto j1 = static_cast<std::uint32_t>((j + 1) % segments);
        m.indices.insert(m.indices.end(), {a + j0, b + j0, b + j1, a + j0, b + j1, a + j1});
    }
}

}  // namespace

TriangleMeshData sphereBand(float radius, float fromPolar, float toPolar, int segments,
                            float maxRingStep) {
    TriangleMeshData m;
    const float span = toPolar - fromPolar;
    // Rounding up keeps the angle between rings within maxRingStep: a span of 1.0 with a step of
    // 0.3 gives 4 bands of 0.25.
    const int rings = std::max(1, static_cast<int>(std::ceil(span / maxRingStep)));
    const bool topPole = fromPolar <= 0.0f;
    const bool bottomPole = toPolar >= std::numbers::pi_v<float>;
    std::vector<std::uint32_t> ringStart;
    for (int r = 0; r <= rings; ++r) {
        // At a pole a whole ring would collapse into one point and give triangles without area, so
        // it is left out and the fan closes the gap. A full sphere needs a step below pi, or no
        // ring remains for the fans to join.
        if ((r == 0 && topPole) || (r == rings && bottomPole)) continue;
        const float polar = fromPolar + span * static_cast<float>(r) / static_cast<float>(rings);
        ringStart.push_back(static_cast<std::uint32_t>(m.vertices.size()));
        for (int j = 0; j < segments; ++j) {
            const float phi = azimuth(j, segments);
            m.vertices.push_back({radius * std::sin(polar) * std::cos(phi),
                                  radius * std::cos(polar),
                                  radius * std::sin(polar) * std::sin(phi)});
        }
    }
    for (std::size_t r = 0; r + 1 < ringStart.size(); ++r)
        stitch(m, ringStart[r], ringStart[r + 1], segments);
    // The bottom fan needs the opposite index order for its triangles to face the inside of the
    // sphere, as the stitched ones and the top fan do.
    auto fan = [&](PhysVec3 pole, std::uint32_t ring, bool flip) {
        const auto p = static_cast<std::uint32_t>(m.vertices.size());
        m.vertices.push_back(pole);
        for (int j = 0; j < segments; ++j) {
            const auto j0 = ring + static_cast<std::uint32_t>(j);
            const auto j1 = ring + static_cast<std::uint32_t>((j + 1) % segments);
            if (flip)
                m.indices.insert(m.indices.end(), {p, j1, j0});
            else
                m.indices.insert(m.indices.end(), {p, j0, j1});
        }
    };
    if (topPole) fan({0.0f, radius, 0.0f}, ringStart.front(), false);
    if (bottomPole) fan({0.0f, -radius, 0.0f}, ringStart.back(), true);
    return m;
}

TriangleMeshData tube(float radius, float yTop, float yBottom, int segments) {
    TriangleMeshData m;
    for (float y : {yTop, yBottom})
        for (int j = 0; j < segments; ++j) {
            const float phi = azimuth(j, segments);
            m.vertices.push_back({radius * std::cos(phi), y, radius * std::sin(phi)});
        }
    stitch(m, 0, static_cast<std::uint32_t>(segments), segments);
    return m;
}

TriangleMeshData plateWithHole(float y, float halfSize, float holeRadius, int segments) {
    // Each hole vertex pairs with the point of the square's edge on the same
    // ray; with segments a multiple of 8 the square's corners are on rays too.
    TriangleMeshData m;
    for (int j = 0; j < segments; ++j) {
        const float phi = azimuth(j, segments);
        m.vertices.push_back({holeRadius * std::cos(phi), y, holeRadius * std::sin(phi)});
    }
    for (int j = 0; j < segments; ++j) {
        const float phi = azimuth(j, segments);
        const float c = std::cos(phi);
        const float s = std::sin(phi);
        // Stretches the ray until its longer component reaches the edge: at 45 degrees the divisor
        // is about 0.707 and the point is the corner (halfSize, halfSize).
        const float scale = halfSize / std::max(std::abs(c), std::abs(s));
        m.vertices.push_back({scale * c, y, scale * s});
    }
    stitch(m, 0, static_cast<std::uint32_t>(segments), segments);
    return m;
}

TriangleMeshData dish(float curvature, float rimRadius, int segments, int rings) {
    // The limit of 1 keeps asin defined when the rim is wider than the sphere, which then gives a
    // hemisphere. With curvature 5 and rim 3 the angle is asin(0.6), about 0.64, and the rim ends
    // 1 above the lowest point.
    const float rimPolar = std::asin(std::min(1.0f, rimRadius / curvature));
    TriangleMeshData m =
        sphereBand(curvature, std::numbers::pi_v<float> - rimPolar, std::numbers::pi_v<float>,
                   segments, rimPolar / static_cast<float>(std::max(1, rings)));
    translate(m, {0.0f, curvature, 0.0f});
    return m;
}

void translate(TriangleMeshData& mesh, PhysVec3 offset) {
    for (PhysVec3& v : mesh.vertices) v = v + offset;
}

void append(TriangleMeshData& into, const TriangleMeshData& from) {
    // Taken before the insertion, since the copied indices must be shifted by the old count: with
    // 8 vertices present, index 3 becomes 11.
    const auto base = static_cast<std::uint32_t>(into.vertices.size());
    into.vertices.insert(into.vertices.end(), from.vertices.begin(), from.vertices.end());
    for (std::uint32_t i : from.indices) into.indices.push_back(base + i);
}

PhysQuat quatFromBasis(PhysVec3 x, PhysVec3 y, PhysVec3 z) {
    // Rotation matrix with columns x, y, z, converted the standard way.
    const float m00 = x.x, m01 = y.x, m02 = z.x;
    const float m10 = x.y, m11 = y.y, m12 = z.y;
    const float m20 = x.z, m21 = y.z, m22 = z.z;
    const float trace = m00 + m11 + m22;
    PhysQuat q;
    // The branches pick a component well away from zero to divide by, as s is four times that
    // component. The identity has trace 3, so s = 4 and w = 1; a half turn about x has trace -1
    // and w = 0, so x is used instead. The axes must be right-handed, since a mirrored basis is no
    // rotation.
    if (trace > 0.0f) {
        const float s = std::sqrt(trace + 1.0f) * 2.0f;
        q = {0.25f * s, (m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s};
    } else if (m00 > m11 && m00 > m22) {
        const float s = std::sqrt(1.0f + m00 - m11 - m22) * 2.0f;
        q = {(m21 - m12) / s, 0.25f * s, (m01 + m10) / s, (m02 + m20) / s};
    } else if (m11 > m22) {
        const float s = std::sqrt(1.0f + m11 - m00 - m22) * 2.0f;
        q = {(m02 - m20) / s, (m01 + m10) / s, 0.25f * s, (m12 + m21) / s};
    } else {
        const float s = std::sqrt(1.0f + m22 - m00 - m11) * 2.0f;
        q = {(m10 - m01) / s, (m02 + m20) / s, (m12 + m21) / s, 0.25f * s};
    }
    return q;
}

}  // namespace tombola::scenes::drum_meshes
