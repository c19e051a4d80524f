// The drum as it is drawn: the paddles stay inside the glass (and so inside
// the wire cage, whose bars run round the glass's radius) from the moment they slide in to the end
// of the spin, and nothing of the stand stands between the drum camera and the balls, in either
// look, at any window shape.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "core/codes.hpp"
#include "core/keys.hpp"
#include "drum/bombo.hpp"
#include "engine/core/animator.hpp"
#include "engine/core/camera.hpp"
#include "engine/core/object.hpp"
#include "engine/core/scene.hpp"
#include "engine/gfx/mesh_renderer.hpp"
#include "engine/gfx/screen_fit.hpp"
#include "scenes/drum_model.hpp"
#include "scenes/scene_visuals.hpp"
#include "support/game_fixture.hpp"

namespace tombola::test {
namespace {

using namespace engine;
using scenes::DrumModel;

constexpr float kDegrees = 180.0f / 3.14159265f;

// Every renderer drawn at or under `root`.
void drawnUnder(Object& root, std::vector<MeshRenderer*>& out) {
    if (auto* r = root.get<MeshRenderer>(); r && r->drawn()) out.push_back(r);
    for (size_t i = 0; i < root.childCount(); ++i) drawnUnder(*root.child(i), out);
}

// The game with its looks, the drum filled and the buttons up.
void ready(GameFixture& g, int look) {
    g.engine().onSceneLoaded([](Engine& e) { scenes::addVisuals(*e.scene()); });
    g.key(keys::SaveNumeroBolas, 1);
    g.key(keys::BomboImage, look);
    ASSERT_TRUE(g.load("juego"));
    ASSERT_TRUE(g.runUntil(
        [&] { return g.find("botones")->get<Animator>()->getInteger("botones") >= 1; }, 30));
    g.simulate(1.5);
}

// The nearest distance from the centre to the glass shell: its flat facets
// lie a little inside its radius.
float glassInside(const Mesh& m) {
    float nearest = 1e9f;
    for (size_t t = 0; t + 2 < m.indices.size(); t += 3) {
        const Vec3 a = m.positions[m.indices[t]], b = m.positions[m.indices[t + 1]],
                   c = m.positions[m.indices[t + 2]];
        const Vec3 n = cross(b - a, c - a);
        if (n.length() < 1e-9f) continue;
        nearest = std::min(nearest, std::fabs(dot(a, n.normalized())));
    }
    return nearest;
}

// The angle between two turns of the cage, degrees.
float between(Quat a, Quat b) {
    const float d = std::fabs(a.w * b.w + a.x * b.x + a.y * b.y + a.z * b.z);
    return 2.0f * std::acos(std::min(d, 1.0f)) * kDegrees;
}

TEST(DrumLook, ThePaddlesStayInsideTheGlassWhileTheDrumTurns) {
    for (int look : {code(DrumLook::Mesh), code(DrumLook::BarGrid)}) {
        SCOPED_TRACE(look == code(DrumLook::Mesh) ? "glass drum" : "bar-grid drum");
        GameFixture g(3);
        ready(g, look);
        Object& cage = *g.find("bombo");
        Object& stops = *g.find("topes");
        const float glass = glassInside(*g.find("bomboMaya")->get<MeshRenderer>()->mesh);
        EXPECT_GT(glass, DrumModel::kCageRadius - 0.05f);

        g.component<Bombo>()->ActivarBombo();
        struct {
            float reach = 0;
            std::string name;
            double time = 0;
        } worst;  // the drawn paddle reaching furthest out
        int fullyIn = 0;
        float turned = 0;
        Quat last = cage.localRotation();
        float lowest = 1e9f, highest = 0;  // over the drawn paddles fully in
        ASSERT_TRUE(g.runUntil(
            [&] {
                // Every paddle drawn: under the cage's paddles or their looks.
                std::vector<MeshRenderer*> drawn;
                drawnUnder(stops, drawn);
                if (Object* looks = g.find("vistaTopes")) drawnUnder(*looks, drawn);
                for (MeshRenderer* r : drawn) {
                    Object& o = r->object();
                    float reach = 0;
                    std::vector<Vec3> inCage;
                    for (Vec3 p : r->mesh->positions) {
                        const Vec3 c = cage.inverseTransformPoint(o.transformPoint(p));
                        inCage.push_back(c);
                        reach = std::max(reach, c.length());
                    }
                    if (reach > worst.reach) worst = {reach, o.name(), g.scene().time()};
                    // A paddle fully in is drawn as deep as it collides, up to the wall.
                    if (o.lossyScale().y > 0.999f) {
                        ++fullyIn;
                        highest = std::max(highest, reach);
                        for (Vec3 c : inCage) lowest = std::min(lowest, c.length());
                    }
                }
                turned += between(last, cage.localRotation());
                last = cage.localRotation();
                return g.component<Bombo>()->bolaDentroOn == 1;
            },
            60));
        EXPECT_LT(worst.reach, glass)
            << worst.name << " pokes through the glass at t=" << worst.time;
        EXPECT_GT(turned, 360.0f);  // the paddles' slide in and at least a whole turn
        ASSERT_GT(fullyIn, 0) << "no paddle drawn";
        // The box's inner face, where the balls meet it.
        const DrumModel model;
        const engine::PhysVec3 at = model.paddlePose(0, 1.0f).position;
        const float inner = Vec3{at.x, at.y, at.z}.length() -
                            model.part(DrumModel::paddleName(0)).shape.halfExtents.y;
        EXPECT_NEAR(lowest, inner, 0.05f);
        EXPECT_GT(highest, glass - 0.1f) << "the paddles stop short of the wall";
    }
}

// Where the ray from `eye` through `p` leaves the sphere, as a distance from
// the eye; negative when it misses the sphere.
float leavesSphere(Vec3 eye, Vec3 p, Vec3 centre, float radius) {
    const Vec3 d = (p - eye).normalized();
    const Vec3 oc = eye - centre;
    const float b = dot(oc, d), c = dot(oc, oc) - radius * radius;
    const float disc = b * b - c;
    return disc < 0 ? -1.0f : -b + std::sqrt(disc);
}

struct Size {
    float w, h;
};
const Size kSizes[] = {{360, 640},  {390, 844},  {412, 915},   {915, 412},  {820, 1180},
                       {1180, 820}, {1280, 720}, {1920, 1080}, {2560, 1080}};

TEST(DrumLook, NothingOfTheStandStandsBetweenTheDrumCameraAndTheBalls) {
    for (int look : {code(DrumLook::Mesh), code(DrumLook::BarGrid)}) {
        for (Size size : kSizes) {
            SCOPED_TRACE((look == code(DrumLook::Mesh) ? std::string("glass drum at ")
                                                       : std::string("bar-grid drum at ")) +
                         std::to_string(static_cast<int>(size.w)) + "x" +
                         std::to_string(static_cast<int>(size.h)));
            GameFixture g(2);
            ScreenMetrics screen;
            screen.width = size.w;
            screen.height = size.h;
            g.engine().setScreen(screen);
            ready(g, look);
            Object& camera = *g.find("camaraDos");
            const Camera& view = *camera.get<Camera>();
            const Vec3 eye = camera.position();
            const Vec3 centre = g.find("bombo")->position();
            // Every ball in the drum lies within the cage's radius.
            const float r = DrumModel::kCageRadius;

            std::vector<MeshRenderer*> stand;
            for (const char* name : {"bomboSoporte", "bomboRejaSoporte"})
                drawnUnder(*g.find(name), stand);
            ASSERT_FALSE(stand.empty());
            int inFront = 0;
            for (MeshRenderer* part : stand) {
                const Object& o = part->object();
                const Mesh& m = *part->mesh;
                for (size_t t = 0; t + 2 < m.indices.size(); t += 3) {
                    const Vec3 a = o.transformPoint(m.positions[m.indices[t]]);
                    const Vec3 b = o.transformPoint(m.positions[m.indices[t + 1]]);
                    const Vec3 c = o.transformPoint(m.positions[m.indices[t + 2]]);
                    // The corners, the edges' middles and the middle of each face.
                    for (Vec3 p : {a, b, c, (a + b) * 0.5f, (b + c) * 0.5f, (c + a) * 0.5f,
                                   (a + b + c) / 3.0f}) {
                        const float leaves = leavesSphere(eye, p, centre, r);
                        if (leaves > 0 && distance(eye, p) < leaves) ++inFront;
                    }
                }
                EXPECT_EQ(inFront, 0) << o.name() << " stands before the balls";
                inFront = 0;
            }
            // The whole drum in the drum camera's view: the circle where the
            // sight lines touch the cage.
            const ScreenFit fit = ScreenFit::of(size.w, size.h);
            const float unitsW = fit.unitsWidth(), unitsH = fit.unitsHeight();
            const Rect port = view.viewport.empty() ? Rect{unitsW / 2, unitsH / 2, unitsW, unitsH}
                                                    : view.viewport;
            const Vec3 toEye = (eye - centre).normalized();
            const float d = distance(eye, centre);
            const Vec3 across = cross(toEye, {0, 1, 0}).normalized(), up = cross(across, toEye);
            for (int k = 0; k < 16; ++k) {
                const float a = static_cast<float>(k) * 2.0f * kPi / 16.0f;
                const Vec3 rim = centre + toEye * (r * r / d) +
                                 (across * std::cos(a) + up * std::sin(a)) *
                                     (r * std::sqrt(1 - r * r / (d * d)));
                auto at = worldToInterface(view, rim, unitsW, unitsH);
                ASSERT_TRUE(at.has_value());
                EXPECT_TRUE(at->x >= port.left() - 1 && at->x <= port.right() + 1 &&
                            at->y >= port.top() - 1 && at->y <= port.bottom() + 1)
                    << "the drum's rim at " << at->x << "," << at->y << " is out of the drum view";
            }
        }
    }
}

}  // namespace
}  // namespace tombola::test
