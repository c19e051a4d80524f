#include "scenes/juego_visuals.hpp"

#include <string>

#include "engine/bodies/collider.hpp"
#include "engine/core/scene.hpp"
#include "engine/gfx/mesh_builder.hpp"
#include "engine/gfx/mesh_renderer.hpp"
#include "scenes/ball_dresser.hpp"
#include "scenes/drum_model.hpp"
#include "scenes/juego_layout.hpp"
#include "scenes/paddle_looks.hpp"
#include "scenes/shape_mesh.hpp"
#include "settings/cambio_bombo.hpp"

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

// A look's part drawn in the shape of the part it belongs to.
void dressLike(Scene& s, const char* source, const char* target, const MaterialPtr& material) {
    Object* from = s.find(source);
    Object* to = s.find(target);
    if (!from || !to) return;
    auto* c = from->get<Collider>();
    if (!c) return;
    Mesh m = ShapeMesh::of(c->shape);
    if (m.indices.empty()) return;
    // A triangle shape is seen from inside too. The material itself turns
    // double-sided, not a copy of it: a copy would keep its colour when the
    // drum's paint is changed, and the part would stay as it was.
    MaterialPtr mat = material;
    if (ShapeMesh::hasTriangles(c->shape)) mat->doubleSided = true;
    auto mesh = std::make_shared<Mesh>(std::move(m));
    if (auto* r = to->get<MeshRenderer>()) {
        r->mesh = mesh;
        r->material = mat;
    } else {
        dress(to, mesh, mat);
    }
}

// A part drawn as it collides.
void dressShape(Scene& s, const char* name, const MaterialPtr& material) {
    dressLike(s, name, name, material);
}

Object& visual(Scene& s, const std::string& name, Object* parent, Vec3 at, Quat turn = {}) {
    Object& o = s.create(name, parent);
    o.setLocalPosition(at);
    o.setLocalRotation(turn);
    return o;
}

// The paddles drawn inside the glass, turning with the cage (PaddleLooks).
void dressPaddles(Scene& s, const MaterialPtr& gold) {
    Object* cage = s.find("bombo");
    Object* stops = s.find("topes");
    if (!cage || !stops) return;
    static const DrumModel model;
    Object& looks = s.create("vistaTopes", cage);
    auto mesh = std::make_shared<Mesh>(PaddleLooks::mesh(model));
    for (int i = 0; i < DrumModel::kPaddleCount; ++i) {
        const PaddleLooks::Place at = PaddleLooks::place(model, i);
        dress(&visual(s, "vistaTope" + std::to_string(i), &looks, at.position, at.rotation), mesh,
              gold);
    }
    auto& keeper = looks.add<PaddleLooks>();
    keeper.configure(model);
    keeper.topes = stops;
}

void dressDrum(Scene& s, const Looks& l) {
    // The bar-grid drum wears the paints of the look switch; the mesh drum
    // is a glassy shell with steel fittings.
    auto* looks = s.findComponent<CambioBombo>();
    MaterialPtr paint = looks && looks->matBomboOro ? looks->matBomboOro : l.gold;
    MaterialPtr standPaint = looks && looks->matSoporte ? looks->matSoporte : l.gold;
    MaterialPtr bowlPaint = looks && looks->matCuenco1 ? looks->matCuenco1 : l.wood;

    dress(s.find("bomboRejaMaya"),
          MeshBuilder::sphereCage(DrumModel::kCageRadius, 20, 7, 0.05f, DrumModel::kExitRadius,
                                  DrumModel::kFillRadius),
          paint);
    if (Object* shell = s.find("bomboMaya"))
        if (auto* r = shell->get<MeshRenderer>()) {
            r->mesh = MeshBuilder::sphere(DrumModel::kCageRadius, 48, 24);
            r->material = l.glass;
        }
    dressLike(s, "tapaBombo", "bomboRejaTapa", paint);
    dressLike(s, "tapaBombo", "bomboTapa", l.glass);
    dressPaddles(s, l.gold);
    dressShape(s, "rampa", l.steel);
    dressShape(s, "collider", l.steel);
    dressShape(s, "collider1", l.steel);
    dressShape(s, "tapaTobera", l.red);
    dressLike(s, "rejaBombo", "bomboRejaPuerta", paint);
    dressLike(s, "rejaBombo", "bomboPuerta", l.steel);
    dressShape(s, "tobera", l.steel);
    dressLike(s, "cuenco", "cuenco1", bowlPaint);
    dressLike(s, "cuenco", "cuencoMaya", l.wood);

    // The stands hold the drum by one end of its axle, the end away from the
    // drum camera: that camera looks along the axle, and a bearing on the
    // near end, with whatever holds it up, would stand between it and the
    // balls. The axle ends at the glass; inside, the balls have it all.
    // The bar-grid drum's: a hub, two legs on a base, in the stand paint;
    // the mesh drum's: a plain steel pedestal.
    Object* frame = s.find("soporteBombo");
    if (!frame) return;
    Object* gridStand = s.find("bomboRejaSoporte");
    Object* meshStand = s.find("bomboSoporte");
    const float r = DrumModel::kCageRadius;
    const Quat alongX = Quat::axisAngle({0, 0, 1}, 90.0f);
    // The far end is at -x in the drum's frame; the axle from the glass to
    // just past its support.
    auto axle = [&](Object* stand, const char* name, float radius, float outerEnd) {
        const float inner = r + 0.01f;
        dress(&visual(s, name, stand, {-0.5f * (inner + outerEnd), 0, 0}, alongX),
              MeshBuilder::cylinder(radius, outerEnd - inner, 24), l.steel);
    };
    if (gridStand) {
        axle(gridStand, "vistaEje", 0.14f, r + 1.0f);
        dress(&visual(s, "vistaBujeI", gridStand, {-(r + 0.35f), 0, 0}, alongX),
              MeshBuilder::cylinder(0.42f, 0.35f, 32), standPaint);
        Object& leg = visual(s, "vistaPataI", gridStand, {-(r + 0.8f), 0, 0});
        Mesh legs;
        legs.append(MeshBuilder::bar({0, 0, 0}, {0, -r - 2.6f, -2.2f}, 0.16f, 12));
        legs.append(MeshBuilder::bar({0, 0, 0}, {0, -r - 2.6f, 2.2f}, 0.16f, 12));
        legs.append(MeshBuilder::bar({0, -r - 1.4f, -1.2f}, {0, -r - 1.4f, 1.2f}, 0.1f, 10));
        dress(&leg, std::make_shared<Mesh>(std::move(legs)), standPaint);
        dress(&visual(s, "vistaBase", gridStand, {0, -r - 2.75f, 0}),
              MeshBuilder::box({2.0f * r + 3.0f, 0.3f, 5.4f}), l.wood);
    }
    if (meshStand) {
        axle(meshStand, "vistaEjeMalla", 0.18f, r + 0.85f);
        // From inside the base to a little over the axle, which it holds.
        const float bottom = -r - 2.8f, top = 0.45f;
        dress(&visual(s, "vistaColumnaI", meshStand, {-(r + 0.6f), 0.5f * (bottom + top), 0}),
              MeshBuilder::box({0.5f, top - bottom, 0.9f}), l.steel);
        dress(&visual(s, "vistaBaseMalla", meshStand, {0, -r - 2.75f, 0}),
              MeshBuilder::box({2.0f * r + 3.0f, 0.3f, 5.4f}), l.wood);
    }
}

void dressBoard(Scene& s, const Looks& l) {
    Object* board = s.find("tablero");
    if (!board) return;
    const float pitch = layout::kCellPitch;
    // One mesh of tiles behind the cells' numbers, and a backing slab
    // behind them all. The tiles of 91 to 100 stand on the extra board part,
    // so they show only in a game that goes above 90, as their cells do.
    Mesh tiles, lastRow;
    auto tileQuad = MeshBuilder::quad(pitch * 0.92f, pitch * 0.92f);
    for (int n = 1; n <= 100; ++n)
        (n <= 90 ? tiles : lastRow).append(*tileQuad, layout::cellLocal(n) + Vec3{0, 0, 0.06f});
    dress(&visual(s, "vistaCeldas", board, {}), std::make_shared<Mesh>(std::move(tiles)), l.tile);
    if (Object* extra = board->findChild("tablero100"))
        dress(&visual(s, "vistaCeldas100", extra, -extra->localPosition()),
              std::make_shared<Mesh>(std::move(lastRow)), l.tile);
    const float w = pitch * layout::kBoardColumns, h = pitch * 10;
    dress(&visual(s, "vistaFondoTablero", board,
                  {w * 0.5f - pitch * 0.5f, -h * 0.5f + pitch * 0.5f, 0.35f}),
          MeshBuilder::box({w + 0.8f, h + 0.8f, 0.4f}), l.boardBack);
    dress(&visual(s, "vistaMarcoTablero", board,
                  {w * 0.5f - pitch * 0.5f, -h * 0.5f + pitch * 0.5f, 0.3f}),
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
