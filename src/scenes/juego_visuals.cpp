#include "scenes/juego_visuals.hpp"

#include <string>

#include "engine/bodies/collider.hpp"
#include "engine/core/scene.hpp"
#include "engine/gfx/mesh_builder.hpp"
#include "engine/gfx/mesh_renderer.hpp"
#include "scenes/ball_dresser.hpp"
#include "scenes/drum_model.hpp"
#include "scenes/juego_layout.hpp"
#include "scenes/shape_mesh.hpp"

namespace tombola::scenes {

using namespace engine;

namespace {

struct Looks {
    MaterialPtr gold = makeMaterial({1.0f, 0.80f, 0.32f, 1}, 1.0f, 0.22f);
    MaterialPtr steel = makeMaterial({0.86f, 0.88f, 0.92f, 1}, 1.0f, 0.3f);
    MaterialPtr red = makeMaterial({0.75f, 0.08f, 0.10f, 1}, 0.2f, 0.35f);
    MaterialPtr glass = makeMaterial({0.75f, 0.88f, 1.0f, 0.18f}, 0.0f, 0.05f);
    MaterialPtr wood = makeMaterial({0.55f, 0.30f, 0.14f, 1}, 0.0f, 0.45f);
    MaterialPtr boardBack = makeMaterial({0.05f, 0.07f, 0.16f, 1}, 0.3f, 0.4f);
    MaterialPtr frame = makeMaterial({0.95f, 0.75f, 0.3f, 1}, 1.0f, 0.45f);
    MaterialPtr tile = makeMaterial({0.16f, 0.22f, 0.45f, 1}, 0.0f, 0.6f);
    Looks() {
        glass->doubleSided = true;
        wood->picture = "wood";
        tile->picture = "roundRect";
        tile->emissive = {0.03f, 0.05f, 0.12f, 1};
    }
};

void dress(Object* o, MeshPtr mesh, MaterialPtr material, bool instanced = false) {
    if (!o || !mesh) return;
    auto& r = o->add<MeshRenderer>(std::move(mesh), std::move(material));
    r.instanced = instanced;
}

// A part drawn as it collides.
void dressShape(Scene& s, const char* name, const MaterialPtr& material) {
    Object* o = s.find(name);
    if (!o) return;
    auto* c = o->get<Collider>();
    if (!c) return;
    Mesh m = ShapeMesh::of(c->shape);
    if (m.indices.empty()) return;
    MaterialPtr mat = material;
    if (ShapeMesh::hasTriangles(c->shape) && !mat->doubleSided) {
        mat = std::make_shared<Material>(*material);
        mat->doubleSided = true;
    }
    dress(o, std::make_shared<Mesh>(std::move(m)), mat);
}

Object& visual(Scene& s, const std::string& name, Object* parent, Vec3 at, Quat turn = {}) {
    Object& o = s.create(name, parent);
    o.setLocalPosition(at);
    o.setLocalRotation(turn);
    return o;
}

void dressDrum(Scene& s, const Looks& l) {
    dress(s.find("bombo"), MeshBuilder::sphereCage(DrumModel::kCageRadius, 20, 7, 0.05f, DrumModel::kExitRadius,
                                                    DrumModel::kFillRadius),
          l.gold);
    dressShape(s, "tapaBombo", l.gold);
    for (int i = 0; i < DrumModel::kPaddleCount; ++i) dressShape(s, DrumModel::paddleName(i).c_str(), l.gold);
    dressShape(s, "rampa", l.steel);
    dressShape(s, "tolva", l.glass);
    dressShape(s, "collider", l.steel);
    dressShape(s, "collider1", l.steel);
    dressShape(s, "tapaTobera", l.red);
    dressShape(s, "rejaBombo", l.gold);
    dressShape(s, "tobera", l.steel);
    dressShape(s, "cuenco", l.wood);

    // The stand: an axle along the turning axis (the frame's x), hubs, and
    // two legs down to a base under the drum.
    Object* frame = s.find("soporteBombo");
    if (!frame) return;
    const float r = DrumModel::kCageRadius;
    const Quat alongX = Quat::axisAngle({0, 0, 1}, 90.0f);
    dress(&visual(s, "vistaEje", frame, {}, alongX), MeshBuilder::cylinder(0.14f, 2.0f * r + 1.6f, 24), l.steel);
    for (float side : {-1.0f, 1.0f}) {
        dress(&visual(s, side < 0 ? "vistaBujeI" : "vistaBujeD", frame, {side * (r + 0.35f), 0, 0}, alongX),
              MeshBuilder::cylinder(0.42f, 0.35f, 32), l.gold);
        Object& leg = visual(s, side < 0 ? "vistaPataI" : "vistaPataD", frame, {side * (r + 0.8f), 0, 0});
        Mesh legs;
        legs.append(MeshBuilder::bar({0, 0, 0}, {0, -r - 2.6f, -2.2f}, 0.16f, 12));
        legs.append(MeshBuilder::bar({0, 0, 0}, {0, -r - 2.6f, 2.2f}, 0.16f, 12));
        legs.append(MeshBuilder::bar({0, -r - 1.4f, -1.2f}, {0, -r - 1.4f, 1.2f}, 0.1f, 10));
        dress(&leg, std::make_shared<Mesh>(std::move(legs)), l.gold);
    }
    dress(&visual(s, "vistaBase", frame, {0, -r - 2.75f, 0}), MeshBuilder::box({2.0f * r + 3.0f, 0.3f, 5.4f}),
          l.wood);
}

void dressBoard(Scene& s, const Looks& l) {
    Object* board = s.find("tablero");
    if (!board) return;
    const float pitch = layout::kCellPitch;
    // One mesh of a hundred tiles behind the cells' numbers, and a backing
    // slab behind them all.
    Mesh tiles;
    auto tileQuad = MeshBuilder::quad(pitch * 0.92f, pitch * 0.92f);
    for (int n = 1; n <= 100; ++n) tiles.append(*tileQuad, layout::cellLocal(n) + Vec3{0, 0, 0.06f});
    dress(&visual(s, "vistaCeldas", board, {}), std::make_shared<Mesh>(std::move(tiles)), l.tile);
    const float w = pitch * layout::kBoardColumns, h = pitch * 10;
    dress(&visual(s, "vistaFondoTablero", board, {w * 0.5f - pitch * 0.5f, -h * 0.5f + pitch * 0.5f, 0.35f}),
          MeshBuilder::box({w + 0.8f, h + 0.8f, 0.4f}), l.boardBack);
    dress(&visual(s, "vistaMarcoTablero", board, {w * 0.5f - pitch * 0.5f, -h * 0.5f + pitch * 0.5f, 0.3f}),
          MeshBuilder::box({w + 1.2f, h + 1.2f, 0.3f}), l.frame);
}


}  // namespace

void addJuegoVisuals(Scene& s) {
    static const Looks looks;
    dressDrum(s, looks);
    dressBoard(s, looks);
    s.create("vistaBolas").add<BallDresser>();
}

}  // namespace tombola::scenes
