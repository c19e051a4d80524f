#pragma once

// The physical drum: every collision part as data, in the drum's local frame,
// plus the poses its moving parts take. The scene builds its objects from it;
// tests and benchmarks build a bare physics world from it (DrumModelRig).
//
// Frame: origin at the centre of the spherical cage, y up, the cage turns
// about x. Balls are poured from +z down the ramp into the fill hole at the
// top of the cage; the exit hole is at the cage's bottom pole, over the neck
// tube, the chute cover, the exit chamber and its gate, which opens towards +z
// onto the chute that ends in the bowl.

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/ball_mass.hpp"
#include "physics/body_desc.hpp"
#include "physics/phys_math.hpp"
#include "physics/shape_desc.hpp"

namespace tombola::scenes {

using engine::PhysQuat;
using engine::PhysTransform;
using engine::PhysVec3;
using engine::ShapeDesc;

struct DrumMaterial {
    float friction = 0.5f;
    float restitution = 0.0f;
    float rollingFriction = 0.0f;
};

// One collision part. `inCage` parts are given in the cage's frame and turn
// with it (their world pose is cagePose(angle) * pose); the others are fixed
// in the drum frame.
struct DrumPart {
    std::string name;
    ShapeDesc shape;
    PhysTransform pose{};
    bool inCage = false;
    bool kinematic = false;  // moved by the drum's animation
    bool trigger = false;
    bool enabledAtStart = true;
    DrumMaterial material{};
};

class DrumModel {
  public:
    // Balls.
    static constexpr float kBallRadius = 0.5f;
    // The game's own ball masses (core/ball_mass.hpp).
    static constexpr float kBallMassMin = tombola::kBallMassMin;
    static constexpr float kBallMassMax = tombola::kBallMassMax;
    static constexpr int kMaxBalls = 100;
    // Ball-ball friction combines to 0.09 and ball-cage to 0.015 (Bullet multiplies
    // them): above about 0.1 two balls arch over the exit and jam it.
    static constexpr DrumMaterial kBallMaterial{0.3f, 0.7f};
    static constexpr float kBallLinearDamping = 0.05f;
    static constexpr float kBallAngularDamping = 0.2f;

    // Cage: a sphere, so the pile never locks into rows as in a cylinder.
    static constexpr float kCageRadius = 3.75f;
    static constexpr DrumMaterial kCageMaterial{0.05f, 0.7f};
    // 1.4 rad/s keeps the centrifugal pull at the ball centres near 0.65 g,
    // below the 0.7 g where balls stop tumbling and ride the wall.
    static constexpr float kTurnRate = 1.4f;
    static constexpr float kSpeedRamp = 0.5f;  // seconds to full speed and back to rest

    // Exit: 1.5 ball diameters wide, so no two balls can arch over it.
    static constexpr float kExitRadius = 0.75f;
    static constexpr float kNeckLength = 2.0f * kBallRadius;
    static constexpr float kPistonRise = 0.8f;  // the cap rises from the cover to the hole
    // Fill hole at the top, closed by the lid while the drum turns.
    static constexpr float kFillRadius = 2.3f;
    static constexpr float kLidOpenDegrees = -120.0f;  // closing turns it +120 about its local x

    // Paddles (`topes`).
    static constexpr int kPaddleCount = 6;
    static constexpr float kPaddleHeight = 1.5f;  // how far they stand off the wall
    static constexpr float kPaddleTiltDegrees = 30.0f;
    static constexpr float kPaddleGrowTime =
        1.5f;  // sliding in gently instead of appearing in the pile

    // Gate (`rejaBombo`): +90 degrees about its local z opens it.
    static constexpr float kGateOpenDegrees = 90.0f;

    DrumModel();

    const std::vector<DrumPart>& parts() const { return parts_; }
    const DrumPart& part(
        std::string_view name) const;  // the parts below by name; throws std::out_of_range

    // Names of the parts. Paddles are "tope0".."tope5", children of "topes".
    static constexpr std::string_view kCage = "bombo";
    static constexpr std::string_view kCap = "bomboLimite";
    static constexpr std::string_view kLid = "tapaBombo";
    static constexpr std::string_view kRamp = "rampa";
    static constexpr std::string_view kNeck = "neck";
    static constexpr std::string_view kCover = "tapaTobera";
    static constexpr std::string_view kCoverSeal = "tapaToberaSeal";  // the cover's first child
    static constexpr std::string_view kChamber = "exitChamber";
    static constexpr std::string_view kGate = "rejaBombo";
    static constexpr std::string_view kExitTrigger = "toberaCollider";
    static constexpr std::string_view kChute = "chute";
    static constexpr std::string_view kBowl = "cuenco";
    static std::string paddleName(int i);
    static std::string catchName(int i);
    static constexpr int kCatchVolumes = 5;

    // Poses of the moving parts.
    static PhysTransform cagePose(float angle);          // in the drum frame
    PhysTransform lidPose(float degreesFromOpen) const;  // in the cage frame; 120 is closed
    PhysTransform capPose(
        float raised) const;  // in the cage frame; 0 at the cover, 1 filling the hole
    PhysTransform paddlePose(
        int i, float grown) const;  // in the cage frame; 0 outside the wall, 1 in place
    PhysTransform gatePose(float degreesOpen) const;  // in the drum frame; 0 closed, 90 open

    // Turning profile of one spin: speed ramps up, cruises and ramps down so
    // the cage ends exactly `turns` whole turns on, with its exit over the chute.
    static double spinDuration(int turns);
    static float spinAngle(double t, int turns);  // radians turned t seconds into the spin

    // Places.
    float coverPlaneY() const {
        return coverY_;
    }                              // the exit sensor fires only below this plane minus a diameter
    PhysVec3 returnPoint() const;  // where a stray ball is put back (drum frame)
    PhysVec3 bowlCentre() const;
    float bowlRimRadius() const;
    // Where the i-th poured ball starts, above the ramp (i = 0 is poured first).
    PhysVec3 pourPosition(int i) const;
    bool insideCage(PhysVec3 p) const;  // a ball centred here is wholly inside the cage sphere
    bool insideDrum(PhysVec3 p) const;  // inside the cage or waiting in the neck above the cover

    // A ball body description in the drum frame.
    static engine::BodyDesc ballDesc(PhysVec3 at, float mass, std::uint64_t user);

  private:
    void buildCage();
    void buildRampAndLid();
    void buildExit();
    void buildChuteAndBowl();
    void buildCatchVolumes();
    void add(DrumPart part);

    std::vector<DrumPart> parts_;
    float exitRimY_ = 0.0f;
    float fillRimY_ = 0.0f;
    float coverY_ = 0.0f;
    float gateHingeY_ = 0.0f;
    PhysVec3 bowlCentre_{};
};

}  // namespace tombola::scenes
