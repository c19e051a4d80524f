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

// A four-sided funnel over the hopper, so a set poured as one heap slides into
// the drum instead of landing on the hopper's walls.
ShapeDesc funnelShape(float bottomHalf, float topHalf, float bottomY, float topY) {
    std::vector<PhysVec3> verts;
    std::vector<uint32_t> idx;
    const float b = bottomHalf, t = topHalf;
    PhysVec3 corners[8] = {{-b, bottomY, -b}, {b, bottomY, -b}, {b, bottomY, b}, {-b, bottomY, b},
                           {-t, topY, -t},    {t, topY, -t},    {t, topY, t},    {-t, topY, t}};
    for (auto& c : corners) verts.push_back(c);
    for (uint32_t i = 0; i < 4; ++i) {
        uint32_t j = (i + 1) % 4;
        idx.insert(idx.end(), {i, j, j + 4, i, j + 4, i + 4});
    }
    return ShapeDesc::triangleMesh(std::move(verts), std::move(idx));
}

constexpr float kFunnelBottomY = 11.0f;
constexpr float kFunnelTopY = 16.0f;
constexpr float kFunnelBottomHalf = 1.6f;
constexpr float kFunnelTopHalf = 5.5f;

// The turning cage: ramps up to its rate, raises the turn event a little
// before each whole turn so that a stop asked for there ends exactly on the
// turn, with the exit over the chute; moves the cap and paddles in.
Animator::Driver turningDriver(Ref<Object> cap, Ref<Object> paddles, const DrumModel* model) {
    struct State {
        double angle = 0;  // degrees
        double omega = 0;  // degrees per second
        double target = -1;
        double brake = 0;  // degrees per second squared while stopping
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
        if (turning) {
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
            }
            st.nextEvent = std::floor(st.angle / 360.0 + 1e-9) * 360.0 + 360.0 - stopDistance;
        }
        a.object().setLocalRotation(Quat::axisAngle({1, 0, 0}, static_cast<float>(std::fmod(st.angle, 360.0))));

        // The cap rises from the cover like a piston, so a ball waiting in the
        // neck is pushed back up rather than trapped.
        if (Object* c = cap.get()) {
            auto* col = c->get<Collider>();
            bool on = col && col->enabled();
            st.raised = on ? std::min(1.0f, st.raised + static_cast<float>(dt / DrumModel::kPistonRise)) : 0.0f;
            c->setLocalPosition(v(model->capPose(st.raised).position));
        }
        // Paddles slide in from the wall instead of appearing inside the pile.
        if (Object* p = paddles.get()) {
            bool on = p->activeSelf();
            float before = st.grown;
            st.grown = on ? std::min(1.0f, st.grown + static_cast<float>(dt / DrumModel::kPaddleGrowTime)) : 0.0f;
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
        Object& p = partObject(s, model.part(DrumModel::paddleName(i)), r.topes, DrumModel::paddleName(i));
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
    Object& funnel = s.create("tolva", r.rampa);
    auto& fc = funnel.add<Collider>(funnelShape(kFunnelBottomHalf, kFunnelTopHalf, kFunnelBottomY, kFunnelTopY));
    fc.friction = 0.2f;
    fc.restitution = 0.3f;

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

    r.toberaCollider = &partObject(s, model.part(DrumModel::kExitTrigger), &frame, "toberaCollider");
    r.toberaCollider->add<SoundSource>(fx.gate, 0.8f);

    partObject(s, model.part(DrumModel::kChute), &frame, "tobera");
    r.cuenco = &partObject(s, model.part(DrumModel::kBowl), &frame, "cuenco");
    r.cuenco->add<SoundSource>(fx.bowl, 0.7f);

    r.animaBombo = &s.create("animaBombo", &frame);
    auto& rumble = r.animaBombo->add<SoundSource>(fx.rumble, 0.5f);
    rumble.loop = true;

    r.bomboCentro = &s.create("bomboCentro", &frame);
    r.bomboCentro->setLocalPosition(v(model.returnPoint()));
    for (int i = 0; i < DrumModel::kCatchVolumes; ++i) {
        Object& c = partObject(s, model.part(DrumModel::catchName(i)), &frame, DrumModel::catchName(i));
        c.add<RecuperaBola>().bombo = r.bomboCentro;
        r.catchVolumes.push_back(&c);
    }
    return r;
}

namespace {

// Ball k of a heap of n, spread evenly through a sphere (a golden-angle
// spiral by volume), so that turning the heap only changes which ball is
// where, never the heap's shape.
Vec3 heapPosition(int k, int n, float radius) {
    const float golden = 2.39996323f;
    float f = (static_cast<float>(k) + 0.5f) / static_cast<float>(n);
    float rr = radius * std::cbrt(f);
    float y = 1.0f - 2.0f * std::fmod(static_cast<float>(k) * 0.618034f + 0.5f, 1.0f);
    float ring = std::sqrt(std::max(0.0f, 1.0f - y * y));
    float phi = golden * static_cast<float>(k);
    return {rr * ring * std::cos(phi), rr * y, rr * ring * std::sin(phi)};
}

void addSet(Scene& s, const std::string& name, int count, Vec3 origin) {
    ObjectTemplate tpl;
    tpl.name = name;
    tpl.position = origin;
    tpl.rotation = drumFrameRotation();
    // Loose enough that no two balls start touching.
    const float radius = 0.72f * std::cbrt(static_cast<float>(count)) + 0.6f;
    tpl.build = [count, radius](Object& root) {
        Scene& sc = root.scene();
        const SoundEffects& fx = SoundEffects::get();
        root.setTag("bolasContinua");
        for (int i = 0; i < count; ++i) {
            Object& ball = sc.create(std::to_string(i + 1), &root);
            ball.setTag("bola");
            ball.setLocalPosition(heapPosition(i, count, radius));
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
    // The heap hangs over the funnel; its centre high enough that the largest
    // heap clears the funnel's rim.
    const float heapRadius = 0.72f * std::cbrt(100.0f) + 0.6f;
    Vec3 local{0, kFunnelTopY + heapRadius + 0.6f, 0};
    Vec3 origin = drumFramePosition(model) + drumFrameRotation().rotate(local);
    addSet(s, "bolas75", 75, origin);
    addSet(s, "bolas90", 90, origin);
    addSet(s, "bolas100", 100, origin);
    addSet(s, "bolasCustom", 100, origin);
    addSet(s, "bolas75L", 27, origin);
    addSet(s, "bolas90L", 27, origin);
    addSet(s, "bolasCustomL", 27, origin);
}

}  // namespace tombola::scenes
