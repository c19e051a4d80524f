#include "scenes/juego_drum.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "drum/audio_bola.hpp"
#include "drum/audio_ini.hpp"
#include "drum/recupera_bola.hpp"
#include "engine/audio/sound_source.hpp"
#include "engine/bodies/collider.hpp"
#include "engine/bodies/rigid_body.hpp"
#include "engine/core/animator.hpp"
#include "engine/gfx/mesh_renderer.hpp"
#include "scenes/drum_model.hpp"
#include "scenes/juego_layout.hpp"
#include "scenes/sound_effects.hpp"

namespace tombola::scenes {

using namespace engine;

namespace {

Vec3 v(PhysVec3 p) { return {p.x, p.y, p.z}; }
Quat q(PhysQuat r) { return {r.w, r.x, r.y, r.z}; }

Object& partObject(Scene& s, const DrumPart& part, Object* parent, const std::string& name) {
    Object& o = s.create(name, parent);
    o.setLocalPosition(v(part.pose.position));
    o.setLocalRotation(q(part.pose.rotation));
    auto& c = o.add<Collider>(part.shape);
    c.isTrigger = part.trigger;
    c.friction = part.material.friction;
    c.restitution = part.material.restitution;
    c.setEnabled(part.enabledAtStart);
    return o;
}

// The turning cage: ramps up to its rate, raises the turn event a little
// before each whole turn so that a stop asked for there ends exactly on the
// turn, with the exit over the chute; moves the cap and paddles in.
Animator::Driver turningDriver(Ref<Object> cap, Ref<Object> paddles, const DrumModel* model) {
    struct State {
        double angle = 0;  // degrees
        double omega = 0;  // degrees per second
        double target = -1;
        double brake = 0;  // degrees per second squared while stopping
        double hold = 0;   // seconds stood still at the start of a spin
        double nextEvent = 0;
        float raised = 0;
        float grown = 0;
    };
    const double maxOmega = DrumModel::kTurnRate * 180.0 / 3.14159265358979;
    const double accel = maxOmega / DrumModel::kSpeedRamp;
    const double stopDistance = maxOmega * maxOmega / (2 * accel);
    return [=, st = State{}](Animator& a, double dt) mutable {
        if (st.nextEvent == 0) st.nextEvent = 360.0 - stopDistance;
        const bool turning = a.getBool("bombo");
        if (turning && st.omega == 0 && st.hold < DrumModel::kPistonRise) {
            // Stand still while the cap rises from the cover, so a ball waiting
            // in the neck is lifted back in before the wall moves over it.
            st.hold += dt;
        } else if (turning) {
            st.target = -1;
            st.omega = std::min(maxOmega, st.omega + accel * dt);
            st.angle += st.omega * dt;
            while (st.angle >= st.nextEvent) {
                st.nextEvent += 360.0;
                a.raise("NumeroVuelta");
                if (!a.getBool("bombo")) break;
            }
        } else if (st.omega > 0) {
            if (st.target < 0) {
                // Brake onto the next whole turn, a little harder than the usual
                // ramp if need be, so the drum never runs on for an extra turn.
                double needed = st.omega * st.omega / (2 * accel);
                st.target = std::ceil(st.angle / 360.0 - 1e-9) * 360.0;
                if (st.target - st.angle < 0.5 * needed) st.target += 360.0;
                st.brake = st.omega * st.omega / (2 * std::max(1e-6, st.target - st.angle));
            }
            double remaining = std::max(0.0, st.target - st.angle);
            st.omega = std::min(st.omega, std::sqrt(2 * st.brake * remaining));
            st.angle += std::max(st.omega, 2.0) * dt;
            if (st.angle >= st.target - 1e-6) {
                st.angle = st.target;
                st.omega = 0;
                st.target = -1;
                st.hold = 0;
            }
            st.nextEvent = std::floor(st.angle / 360.0 + 1e-9) * 360.0 + 360.0 - stopDistance;
        }
        a.object().setLocalRotation(
            Quat::axisAngle({1, 0, 0}, static_cast<float>(std::fmod(st.angle, 360.0))));

        // The cap rises from the cover like a piston, so a ball waiting in the
        // neck is pushed back up rather than trapped.
        if (Object* c = cap.get()) {
            auto* col = c->get<Collider>();
            bool on = col && col->enabled();
            st.raised =
                on ? std::min(1.0f, st.raised + static_cast<float>(dt / DrumModel::kPistonRise))
                   : 0.0f;
            c->setLocalPosition(v(model->capPose(st.raised).position));
        }
        // Paddles slide in from the wall instead of appearing inside the pile.
        if (Object* p = paddles.get()) {
            bool on = p->activeSelf();
            float before = st.grown;
            st.grown =
                on ? std::min(1.0f, st.grown + static_cast<float>(dt / DrumModel::kPaddleGrowTime))
                   : 0.0f;
            if (st.grown != before || !on)
                for (size_t i = 0; i < p->childCount(); ++i) {
                    PhysTransform pose = model->paddlePose(static_cast<int>(i), st.grown);
                    p->child(i)->setLocalPosition(v(pose.position));
                    p->child(i)->setLocalRotation(q(pose.rotation));
                }
        }
    };
}

}  // namespace

Quat drumFrameRotation() { return Quat::axisAngle({0, 1, 0}, 90.0f); }

Vec3 drumFramePosition(const DrumModel& model) {
    Vec3 restingBall = v(model.bowlCentre()) + Vec3{0, DrumModel::kBallRadius, 0};
    return layout::kCarrierHome - drumFrameRotation().rotate(restingBall);
}

DrumRefs buildDrum(Scene& s, const DrumModel& model) {
    DrumRefs r;
    const SoundEffects& fx = SoundEffects::get();
    Object& frame = s.create("soporteBombo");
    frame.setLocalPosition(drumFramePosition(model));
    frame.setLocalRotation(drumFrameRotation());
    r.frame = &frame;

    // The cage and what turns with it.
    r.bombo = &partObject(s, model.part(DrumModel::kCage), &frame, "bombo");
    r.bomboLimite = &partObject(s, model.part(DrumModel::kCap), r.bombo, "bomboLimite");
    r.tapaBombo = &partObject(s, model.part(DrumModel::kLid), r.bombo, "tapaBombo");
    r.topes = &s.create("topes", r.bombo);
    for (int i = 0; i < DrumModel::kPaddleCount; ++i) {
        Object& p =
            partObject(s, model.part(DrumModel::paddleName(i)), r.topes, DrumModel::paddleName(i));
        p.get<Collider>()->setEnabled(true);  // the paddles go with their parent's visibility
    }
    r.topes->setActive(false);
    auto& turn = r.bombo->add<Animator>();
    turn.setBool("bombo", false);
    turn.setDriver(turningDriver(r.bomboLimite, r.topes, &model));

    // Fixed parts.
    r.rampa = &partObject(s, model.part(DrumModel::kRamp), &frame, "rampa");
    r.rampa->add<AudioIni>();
    r.rampa->add<SoundSource>(fx.landing, 0.6f);

    // "collider" and "collider1" are the drum's inner fittings next to the exit.
    partObject(s, model.part(DrumModel::kNeck), &frame, "collider").setTag("bola");
    partObject(s, model.part(DrumModel::kChamber), &frame, "collider1").setTag("bola");

    r.tapaTobera = &partObject(s, model.part(DrumModel::kCover), &frame, "tapaTobera");
    const DrumPart& seal = model.part(DrumModel::kCoverSeal);
    Object& sealObj = partObject(s, seal, r.tapaTobera, "tapaToberaSeal");
    sealObj.setLocalPosition(v(seal.pose.position - model.part(DrumModel::kCover).pose.position));

    r.rejaBombo = &partObject(s, model.part(DrumModel::kGate), &frame, "rejaBombo");
    // The gate turns about its local z: rest is a quarter turn about y.
    r.rejaBombo->setLocalEuler({0, 270, 0});

    r.toberaCollider =
        &partObject(s, model.part(DrumModel::kExitTrigger), &frame, "toberaCollider");
    r.toberaCollider->add<SoundSource>(fx.gate, 0.8f);

    partObject(s, model.part(DrumModel::kChute), &frame, "tobera");
    r.cuenco = &partObject(s, model.part(DrumModel::kBowl), &frame, "cuenco");
    r.cuenco->add<SoundSource>(fx.bowl, 0.7f);

    r.animaBombo = &s.create("animaBombo", &frame);
    auto& rumble = r.animaBombo->add<SoundSource>(fx.rumble, 0.5f);
    rumble.loop = true;

    // The looks' parts carry no physics: the drum switches between them and
    // the renderer dresses them.
    auto look = [&s](const char* name, Object* parent, bool renderer) {
        Object& o = s.create(name, parent);
        if (renderer) o.add<MeshRenderer>();
        return &o;
    };
    r.bomboMaya = look("bomboMaya", r.bombo, true);
    r.bomboRejaMaya = look("bomboRejaMaya", r.bombo, false);
    r.bomboTapa = look("bomboTapa", r.tapaBombo, true);
    r.bomboRejaTapa = look("bomboRejaTapa", r.tapaBombo, false);
    r.bomboPuerta = look("bomboPuerta", r.rejaBombo, true);
    r.bomboRejaPuerta = look("bomboRejaPuerta", r.rejaBombo, false);
    r.bomboSoporte = look("bomboSoporte", &frame, false);
    r.bomboRejaSoporte = look("bomboRejaSoporte", &frame, false);
    r.cuencoMaya = look("cuencoMaya", r.cuenco, true);
    r.cuenco1 = look("cuenco1", r.cuenco, false);

    r.bomboCentro = &s.create("bomboCentro", &frame);
    r.bomboCentro->setLocalPosition(v(model.returnPoint()));
    for (int i = 0; i < DrumModel::kCatchVolumes; ++i) {
        Object& c =
            partObject(s, model.part(DrumModel::catchName(i)), &frame, DrumModel::catchName(i));
        c.add<RecuperaBola>().bombo = r.bomboCentro;
        r.catchVolumes.push_back(&c);
    }
    // An outer box around the first one, roof included: a ball thrown out of
    // the open drum at speed can clear the inner walls, never this.
    constexpr float kReach = 30.0f, kFloor = -18.0f, kRoof = 70.0f;
    const float midY = 0.5f * (kFloor + kRoof), halfY = 0.5f * (kRoof - kFloor);
    const Vec3 outer[][2] = {
        {{0, kFloor, 0}, {kReach, 1, kReach}},    {{0, kRoof, 0}, {kReach, 1, kReach}},
        {{-kReach, midY, 0}, {1, halfY, kReach}}, {{kReach, midY, 0}, {1, halfY, kReach}},
        {{0, midY, -kReach}, {kReach, halfY, 1}}, {{0, midY, kReach}, {kReach, halfY, 1}}};
    int index = DrumModel::kCatchVolumes;
    for (const auto& box : outer) {
        Object& c = s.create(DrumModel::catchName(index++), &frame);
        c.setLocalPosition(box[0]);
        auto& col = c.add<Collider>(ShapeDesc::box({box[1].x, box[1].y, box[1].z}));
        col.isTrigger = true;
        c.add<RecuperaBola>().bombo = r.bomboCentro;
        r.catchVolumes.push_back(&c);
    }
    return r;
}

namespace {

// A heap of n balls: the lattice points nearest its centre, a little more
// than a ball apart. The heap is nearly round, so the random turn given to a
// new set changes which ball is where but never lets one out of the drum.
std::vector<Vec3> heapPositions(int n) {
    constexpr float kPitch = 1.02f;
    std::vector<Vec3> pts;
    for (int i = -4; i <= 4; ++i)
        for (int j = -4; j <= 4; ++j)
            for (int k = -4; k <= 4; ++k)
                pts.push_back(
                    Vec3{static_cast<float>(i), static_cast<float>(j), static_cast<float>(k)} *
                    kPitch);
    std::stable_sort(pts.begin(), pts.end(),
                     [](Vec3 a, Vec3 b) { return a.length() < b.length(); });
    pts.resize(static_cast<size_t>(n));
    return pts;
}

void addSet(Scene& s, const std::string& name, int count, Vec3 origin) {
    ObjectTemplate tpl;
    tpl.name = name;
    tpl.position = origin;
    tpl.rotation = drumFrameRotation();
    tpl.build = [count](Object& root) {
        Scene& sc = root.scene();
        const SoundEffects& fx = SoundEffects::get();
        root.setTag("bolasContinua");
        const std::vector<Vec3> heap = heapPositions(count);
        for (int i = 0; i < count; ++i) {
            Object& ball = sc.create(std::to_string(i + 1), &root);
            ball.setTag("bola");
            ball.setLocalPosition(heap[static_cast<size_t>(i)]);
            auto& rb = ball.add<RigidBody>(45.0f);
            rb.setAngularDrag(DrumModel::kBallAngularDamping);
            rb.setLinearDrag(DrumModel::kBallLinearDamping);
            auto& c = ball.add<Collider>(ShapeDesc::sphere(DrumModel::kBallRadius));
            c.friction = DrumModel::kBallMaterial.friction;
            c.restitution = DrumModel::kBallMaterial.restitution;
            ball.add<SoundSource>(fx.knock, 0.5f);
            ball.add<AudioBola>();
        }
    };
    s.addTemplate(std::move(tpl));
}

}  // namespace

void addBallSetTemplates(Scene& s, const DrumModel& model) {
    // The heap starts inside the open drum, a little below its centre so
    // that no ball stands in the fill hole, and drops to the bottom.
    Vec3 origin = drumFramePosition(model) + drumFrameRotation().rotate(Vec3{0, -0.25f, 0});
    addSet(s, "bolas75", 75, origin);
    addSet(s, "bolas90", 90, origin);
    addSet(s, "bolas100", 100, origin);
    addSet(s, "bolasCustom", 100, origin);
    addSet(s, "bolas75L", 27, origin);
    addSet(s, "bolas90L", 27, origin);
    addSet(s, "bolasCustomL", 27, origin);
}

}  // namespace tombola::scenes
