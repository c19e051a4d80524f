/*
 * Checks the shapes MeshBuilder makes. A table pairs a recipe for each shape with the half extents
 * it should have, and three parameterised tests run over that table for size, winding and normal
 * length, building a fresh mesh each time so that no state passes between them. Two further tests
 * cover how a picture lies on the ball and how one mesh is appended to another.
 */
#include "engine/gfx/mesh_builder.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <string>

using namespace tombola::engine;

namespace {

struct MeshCase {
    std::string name;
    std::function<MeshPtr()> make;
    Vec3 extent;  // expected half extents
};

// The recipes in the table must return a MeshPtr, so the bar is wrapped in a shared pointer here.
MeshPtr fromBar() { return std::make_shared<Mesh>(MeshBuilder::bar({0, -1, 0}, {0, 1, 0}, 0.1f)); }

// Parts that stick out add to the half extent: the capsule reaches 2.0 / 2 + 0.5 = 1.5 along y,
// the torus 2.0 + 0.25 = 2.25 along x and z.
const MeshCase kMeshes[] = {
    {"sphere", [] { return MeshBuilder::sphere(2.0f); }, {2, 2, 2}},
    {"ball", [] { return MeshBuilder::ball(0.5f); }, {0.5f, 0.5f, 0.5f}},
    {"box",
     [] {
         return MeshBuilder::box({2, 4, 6});
     },
     {1, 2, 3}},
    {"cylinder", [] { return MeshBuilder::cylinder(1.0f, 3.0f); }, {1, 1.5f, 1}},
    {"tube", [] { return MeshBuilder::tube(0.8f, 1.0f, 2.0f); }, {1, 1, 1}},
    {"torus", [] { return MeshBuilder::torus(2.0f, 0.25f); }, {2.25f, 0.25f, 2.25f}},
    {"capsule", [] { return MeshBuilder::capsule(0.5f, 2.0f); }, {0.5f, 1.5f, 0.5f}},
    {"bar", fromBar, {0.1f, 1.0f, 0.1f}},
    {"quad", [] { return MeshBuilder::quad(2.0f, 1.0f); }, {1, 0.5f, 0}},
    {"plane", [] { return MeshBuilder::plane(4.0f, 2.0f); }, {2, 0, 1}},
    {"barGrid",
     [] { return MeshBuilder::barGrid(4.0f, 2.0f, 4, 2, 0.05f); },
     {2.05f, 1.05f, 0.05f}},
    {"sphereCage",
     [] { return MeshBuilder::sphereCage(3.0f, 12, 5, 0.04f, 0.75f); },
     {3.04f, 3.04f, 3.04f}},
};

class MeshShapes : public ::testing::TestWithParam<MeshCase> {};

}  // namespace

TEST_P(MeshShapes, IsWellFormedAndOfItsSize) {
    MeshPtr m = GetParam().make();
    ASSERT_TRUE(m);
    EXPECT_TRUE(m->valid());
    EXPECT_GT(m->triangleCount(), 0u);
    Vec3 e = m->extent(), want = GetParam().extent;
    EXPECT_NEAR(e.x, want.x, 0.02f);
    EXPECT_NEAR(e.y, want.y, 0.02f);
    EXPECT_NEAR(e.z, want.z, 0.02f);
}

TEST_P(MeshShapes, TrianglesFaceAlongTheirNormals) {
    // Back-face culling hides any triangle wound against its normals.
    MeshPtr m = GetParam().make();
    int against = 0;
    for (size_t t = 0; t + 2 < m->indices.size(); t += 3) {
        uint32_t a = m->indices[t], b = m->indices[t + 1], c = m->indices[t + 2];
        // The length of this product is twice the triangle's area, so the limit below skips
        // triangles collapsed to a line or point, which face nowhere. The normals are summed
        // without averaging because only the sign of the dot product counts.
        Vec3 face = cross(m->positions[b] - m->positions[a], m->positions[c] - m->positions[a]);
        Vec3 n = m->normals[a] + m->normals[b] + m->normals[c];
        if (face.length() > 1e-7f && dot(face, n) < 0) ++against;
    }
    EXPECT_EQ(against, 0);
}

TEST_P(MeshShapes, NormalsAreUnitLength) {
    MeshPtr m = GetParam().make();
    for (const Vec3& n : m->normals) ASSERT_NEAR(n.length(), 1.0f, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Builders, MeshShapes, ::testing::ValuesIn(kMeshes),
                         [](const auto& param) { return param.param.name; });

TEST(BallMesh, NumberReadsTheRightWayRoundFromEitherSide) {
    // The faces look along -x and +x, upright along +z. Seen from -x the
    // viewer's right is +y; seen from +x it is -y. On both faces the
    // picture's u must grow towards the viewer's right, and its top is up.
    MeshPtr m = MeshBuilder::ball(1.0f);
    int checked = 0;
    for (size_t i = 0; i < m->positions.size(); ++i) {
        Vec3 p = m->positions[i];
        Vec3 n = m->normals[i];
        // Vertices near the picture's centre lines or the ball's rim are left out, as rounding
        // could put them on either side. For p = (-0.7, 0.5, 0.5) viewerRight is 0.5, so u must
        // exceed 0.5 and v must be below it.
        if (std::abs(p.y) < 0.3f || std::abs(p.z) < 0.3f || std::abs(n.x) < 0.5f) continue;
        float viewerRight = n.x < 0 ? p.y : -p.y;
        EXPECT_EQ(m->uvs[i].x > 0.5f, viewerRight > 0) << "vertex " << i;
        EXPECT_EQ(m->uvs[i].y<0.5f, p.z> 0) << "top of the picture is up";
        ++checked;
    }
    // Guards against the filter above skipping so much that the loop proves nothing.
    EXPECT_GT(checked, 50);
    ASSERT_TRUE(m->coarse);
    EXPECT_LT(m->coarse->triangleCount(), m->triangleCount() / 2);
}

TEST(Mesh, AppendMovesAndTurnsTheCopy) {
    Mesh m;
    auto box = MeshBuilder::box({1, 1, 1});
    m.append(*box, {10, 0, 0}, Quat::axisAngle({0, 1, 0}, 90));
    ASSERT_TRUE(m.valid());
    // A unit cube centred on x = 10 spans 9.5 to 10.5; the extra 0.01 is for rounding.
    for (const Vec3& p : m.positions) EXPECT_NEAR(p.x, 10.0f, 0.51f);
    EXPECT_EQ(m.indices.size(), box->indices.size());
    EXPECT_NE(m.id(), box->id());
}
