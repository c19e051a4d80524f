#include "drum_model.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <stdexcept>

#include "drum_model_meshes.hpp"

namespace tombola::scenes {

namespace {

using engine::ShapeChild;
using engine::TriangleMeshData;

constexpr float kPi = std::numbers::pi_v<float>;
constexpr float deg(float d) { return d * kPi / 180.0f; }

constexpr int kSegments = 64;  // a multiple of 8: see plateWithHole
// The turning wall is coarser: its facets sag under 2 cm on a 3.75 m sphere,
// far below a ball's radius, and a ball touching it meets about a third of
// the triangles it would at 64 segments and 3 degrees. The creases matter: on
// a perfectly smooth wall a lone last ball circles round the open exit for
// minutes; crossing creases takes that energy away, as a wire cage's bars do.
constexpr int kWallSegments = 32;
constexpr float kWallRingStep = deg(6.0f);

const PhysVec3 kAxisX{1, 0, 0};
const PhysVec3 kAxisY{0, 1, 0};
const PhysVec3 kAxisZ{0, 0, 1};

ShapeDesc meshShape(TriangleMeshData mesh) {
    return ShapeDesc::triangleMesh(std::make_shared<TriangleMeshData>(std::move(mesh)));
}

ShapeChild boxAt(PhysVec3 half, PhysVec3 centre, PhysQuat rotation = {}) {
    return {ShapeDesc::box(half), {centre, rotation}};
}

// A box whose top face passes through `topCentre`, sloping by `slope` radians
// about x (positive: descending towards +z).
ShapeChild slab(PhysVec3 half, PhysVec3 topCentre, float slope) {
    const PhysQuat r = PhysQuat::fromAxisAngle(kAxisX, slope);
    return boxAt(half, topCentre - engine::rotate(r, {0, half.y, 0}), r);
}

// Each part's side of its material pair with the ball: the chute must let
// balls roll, the bowl must stop them.
constexpr DrumMaterial kRampMaterial{0.2f, 0.4f};
constexpr DrumMaterial kStructureMaterial{0.3f, 0.5f};
constexpr DrumMaterial kChuteMaterial{0.6f, 0.3f};
constexpr DrumMaterial kBowlMaterial{0.9f, 0.1f,
                                     1.0f};  // rolling friction: the ball stops in the dish

// Exit chamber below the cover.
constexpr float kChamberHalf = 0.85f;       // inner half width in x and z
constexpr float kChamberDrop = 1.13f;       // cover plane to the floor under the tube
constexpr float kChamberSlope = deg(8.0f);  // floor falls towards the gate
constexpr float kGateHeight = 1.2f;
constexpr float kChuteSlope = deg(12.0f);
constexpr float kChuteLength = 5.0f;

// Ramp and the hopper over the fill hole. Its walls stand inside the hole so no
// ball can land on the outside of the cage.
constexpr float kHopperHalf = 1.6f;  // three lanes; corners still inside the fill hole
constexpr float kRampSlope = deg(25.0f);
constexpr float kRampLength = 7.5f;
constexpr float kHopperBottom = 3.8f;  // above the cage's top pole
constexpr float kRampLowEdgeY = 3.9f;
constexpr float kWallTop = 11.0f;

}  // namespace

DrumModel::DrumModel() {
    exitRimY_ = -std::sqrt(kCageRadius * kCageRadius - kExitRadius * kExitRadius);
    fillRimY_ = std::sqrt(kCageRadius * kCageRadius - kFillRadius * kFillRadius);
    coverY_ = exitRimY_ - kNeckLength;
    buildCage();
    buildRampAndLid();
    buildExit();
    buildChuteAndBowl();
    buildCatchVolumes();
}

void DrumModel::add(DrumPart part) { parts_.push_back(std::move(part)); }

const DrumPart& DrumModel::part(std::string_view name) const {
    for (const DrumPart& p : parts_)
        if (p.name == name) return p;
    throw std::out_of_range("drum model has no part named " + std::string(name));
}

std::string DrumModel::paddleName(int i) { return "tope" + std::to_string(i); }
std::string DrumModel::catchName(int i) { return "recuperaBola" + std::to_string(i); }

void DrumModel::buildCage() {
    const float fillPolar = std::asin(kFillRadius / kCageRadius);
    const float exitPolar = kPi - std::asin(kExitRadius / kCageRadius);

    DrumPart cage;
    cage.name = kCage;
    cage.shape = meshShape(
        drum_meshes::sphereBand(kCageRadius, fillPolar, exitPolar, kWallSegments, kWallRingStep));
    cage.inCage = true;  // the cage frame itself
    cage.kinematic = true;
    cage.material = kCageMaterial;
    add(std::move(cage));

    // The cap is exactly the piece of sphere the exit hole cut away, so the
    // turning wall is smooth over it.
    DrumPart cap;
    cap.name = kCap;
    cap.shape = meshShape(
        drum_meshes::sphereBand(kCageRadius, exitPolar, kPi, kWallSegments, kWallRingStep));
    cap.pose = capPose(1.0f);
    cap.inCage = true;
    cap.kinematic = true;
    cap.enabledAtStart = false;
    cap.material = kCageMaterial;
    add(std::move(cap));

    for (int i = 0; i < kPaddleCount; ++i) {
        DrumPart paddle;
        paddle.name = paddleName(i);
        // Long side along the board, then its height off the wall, then its thickness.
        paddle.shape = ShapeDesc::box({1.5f, 0.5f * kPaddleHeight + 0.05f, 0.08f});
        paddle.pose = paddlePose(i, 0.0f);
        paddle.inCage = true;
        paddle.kinematic = true;
        paddle.enabledAtStart = false;
        paddle.material = kCageMaterial;
        add(std::move(paddle));
    }
}

PhysTransform DrumModel::cagePose(float angle) {
    return {{}, PhysQuat::fromAxisAngle(kAxisX, angle)};
}

PhysTransform DrumModel::capPose(float raised) const {
    const float r = std::clamp(raised, 0.0f, 1.0f);
    return {{0.0f, -kNeckLength * (1.0f - r), 0.0f}, {}};
}

PhysTransform DrumModel::paddlePose(int i, float grown) const {
    // Between the holes (30 degrees off the poles), every 60 degrees round the
    // axis, tilted alternately so the pile is pushed back and forth along x.
    const float around = deg(30.0f + 60.0f * static_cast<float>(i));
    const PhysQuat turn = PhysQuat::fromAxisAngle(kAxisX, around);
    const PhysVec3 outward = engine::rotate(turn, {0, -1, 0});
    const PhysVec3 tangent = engine::rotate(turn, {0, 0, -1});
    const float tilt = deg(kPaddleTiltDegrees) * (i % 2 == 0 ? 1.0f : -1.0f);
    const PhysVec3 along = kAxisX * std::cos(tilt) + tangent * std::sin(tilt);
    const PhysVec3 thickness = engine::cross(along, outward);
    // Outer edge a little beyond the faceted wall so no ball slips under it.
    const float halfHeight = 0.5f * kPaddleHeight + 0.05f;
    const float inPlace = kCageRadius + 0.1f - halfHeight;
    const float g = std::clamp(grown, 0.0f, 1.0f);
    const float distance = inPlace + (2.0f * halfHeight + 0.05f) * (1.0f - g);
    return {outward * distance, drum_meshes::quatFromBasis(along, outward, thickness)};
}

void DrumModel::buildRampAndLid() {
    const float fillPolar = std::asin(kFillRadius / kCageRadius);
    DrumPart lid;
    lid.name = kLid;
    // Hinged on the fill hole's rim on the -z side, away from the ramp; its
    // local x is the hinge line.
    TriangleMeshData lidMesh =
        drum_meshes::sphereBand(kCageRadius, 0.0f, fillPolar, kWallSegments, kWallRingStep);
    drum_meshes::translate(lidMesh, {0.0f, -fillRimY_, kFillRadius});
    lid.shape = meshShape(std::move(lidMesh));
    lid.pose = lidPose(0.0f);
    lid.inCage = true;
    lid.kinematic = true;
    lid.material = kCageMaterial;
    add(std::move(lid));

    DrumPart ramp;
    ramp.name = kRamp;
    const float rampLowZ = kHopperHalf;
    const PhysVec3 upSlope{0.0f, std::sin(kRampSlope), std::cos(kRampSlope)};
    const PhysVec3 floorTop =
        PhysVec3{0.0f, kRampLowEdgeY, rampLowZ} + upSlope * (0.5f * kRampLength);
    const float farZ = rampLowZ + kRampLength * std::cos(kRampSlope);
    const float wallMidY = 0.5f * (kHopperBottom + kWallTop);
    const float wallHalfY = 0.5f * (kWallTop - kHopperBottom);
    const float wallMidZ = 0.5f * (farZ - kHopperHalf);
    const float wallHalfZ = 0.5f * (farZ + kHopperHalf) + 0.1f;
    ramp.shape = ShapeDesc::compound({
        slab({kHopperHalf + 0.1f, 0.1f, 0.5f * kRampLength}, floorTop, -kRampSlope),
        boxAt({0.1f, wallHalfY, wallHalfZ}, {-kHopperHalf - 0.1f, wallMidY, wallMidZ}),
        boxAt({0.1f, wallHalfY, wallHalfZ}, {kHopperHalf + 0.1f, wallMidY, wallMidZ}),
        boxAt({kHopperHalf + 0.2f, wallHalfY, 0.1f}, {0.0f, wallMidY, -kHopperHalf - 0.1f}),
        boxAt({kHopperHalf + 0.2f, wallHalfY + 1.0f, 0.1f}, {0.0f, wallMidY + 1.0f, farZ + 0.1f}),
    });
    ramp.material = kRampMaterial;
    add(std::move(ramp));
}

PhysTransform DrumModel::lidPose(float degreesFromOpen) const {
    const float closedBy = std::clamp(degreesFromOpen, 0.0f, -kLidOpenDegrees);
    return {{0.0f, fillRimY_, -kFillRadius},
            PhysQuat::fromAxisAngle(kAxisX, deg(kLidOpenDegrees + closedBy))};
}

void DrumModel::buildExit() {
    DrumPart neck;
    neck.name = kNeck;
    TriangleMeshData neckMesh = drum_meshes::tube(kExitRadius, exitRimY_, coverY_, kSegments);
    drum_meshes::append(
        neckMesh, drum_meshes::plateWithHole(coverY_, kChamberHalf + 0.1f, kExitRadius, kSegments));
    neck.shape = meshShape(std::move(neckMesh));
    neck.material = kStructureMaterial;
    add(std::move(neck));

    // Cover and its seal are switched on and off, never moved.
    DrumPart cover;
    cover.name = kCover;
    cover.shape = ShapeDesc::box({kChamberHalf + 0.05f, 0.05f, kChamberHalf + 0.05f});
    cover.pose = {{0.0f, coverY_ - 0.05f, 0.0f}, {}};
    cover.material = kStructureMaterial;
    add(std::move(cover));

    DrumPart seal;
    seal.name = kCoverSeal;
    seal.shape = ShapeDesc::box({kChamberHalf, 0.015f, kChamberHalf});
    seal.pose = {{0.0f, coverY_ - 0.115f, 0.0f}, {}};
    seal.material = kStructureMaterial;
    add(std::move(seal));

    const float floorUnderTube = coverY_ - kChamberDrop;
    const float floorAtGate = floorUnderTube - kChamberHalf * std::tan(kChamberSlope);
    gateHingeY_ = floorAtGate + kGateHeight;
    const float wallHalfY = 0.5f * (coverY_ - floorAtGate) + 0.1f;
    const float wallMidY = coverY_ - wallHalfY + 0.05f;
    DrumPart chamber;
    chamber.name = kChamber;
    chamber.shape = ShapeDesc::compound({
        slab({kChamberHalf + 0.1f, 0.1f, kChamberHalf + 0.15f}, {0.0f, floorUnderTube, 0.0f},
             kChamberSlope),
        boxAt({0.05f, wallHalfY, kChamberHalf + 0.1f}, {-kChamberHalf - 0.05f, wallMidY, 0.0f}),
        boxAt({0.05f, wallHalfY, kChamberHalf + 0.1f}, {kChamberHalf + 0.05f, wallMidY, 0.0f}),
        boxAt({kChamberHalf + 0.1f, wallHalfY, 0.05f}, {0.0f, wallMidY, -kChamberHalf - 0.05f}),
    });
    chamber.material = kStructureMaterial;
    add(std::move(chamber));

    DrumPart gate;
    gate.name = kGate;
    // In the gate's frame the hinge is the z axis and the plate hangs along -y,
    // its thickness along +x, which faces out of the chamber.
    gate.shape = ShapeDesc::compound(
        {boxAt({0.04f, 0.5f * kGateHeight, kChamberHalf}, {0.04f, -0.5f * kGateHeight, 0.0f})});
    gate.pose = gatePose(0.0f);
    gate.kinematic = true;
    gate.material = kStructureMaterial;
    add(std::move(gate));

    // Only a ball wholly below the cover's plane touches it: the cover then
    // closes above the ball instead of pushing it back into the neck. It reaches
    // past the open gate's swing, so the ball has cleared the gate when it leaves.
    DrumPart exit;
    exit.name = kExitTrigger;
    const float top = coverY_ - 2.0f * kBallRadius;
    const float bottom = floorAtGate - 1.2f;
    const float front = kChamberHalf + kGateHeight + 0.1f;
    exit.shape =
        ShapeDesc::box({kChamberHalf, 0.5f * (top - bottom), 0.5f * (front + kChamberHalf)});
    exit.pose = {{0.0f, 0.5f * (top + bottom), 0.5f * (front - kChamberHalf)}, {}};
    exit.trigger = true;
    exit.enabledAtStart = false;
    add(std::move(exit));
}

PhysTransform DrumModel::gatePose(float degreesOpen) const {
    // Rest rotation maps local x to +z (outwards), local z to -x (the hinge).
    const PhysQuat rest = PhysQuat::fromAxisAngle(kAxisY, deg(-90.0f));
    const float open = std::clamp(degreesOpen, 0.0f, kGateOpenDegrees);
    return {{0.0f, gateHingeY_, kChamberHalf + 0.02f},
            rest * PhysQuat::fromAxisAngle(kAxisZ, deg(open))};
}

void DrumModel::buildChuteAndBowl() {
    const float floorAtGate = gateHingeY_ - kGateHeight;
    const PhysVec3 down{0.0f, -std::sin(kChuteSlope), std::cos(kChuteSlope)};
    const PhysVec3 start{0.0f, floorAtGate, kChamberHalf};
    const PhysVec3 mid = start + down * (0.5f * kChuteLength);
    const PhysVec3 end = start + down * kChuteLength;

    DrumPart chute;
    chute.name = kChute;
    const PhysQuat tilt = PhysQuat::fromAxisAngle(kAxisX, kChuteSlope);
    chute.shape = ShapeDesc::compound({
        slab({kChamberHalf + 0.1f, 0.1f, 0.5f * kChuteLength}, mid, kChuteSlope),
        boxAt({0.05f, 0.45f, 0.5f * kChuteLength},
              mid + engine::rotate(tilt, {-kChamberHalf - 0.05f, 0.45f, 0.0f}), tilt),
        boxAt({0.05f, 0.45f, 0.5f * kChuteLength},
              mid + engine::rotate(tilt, {kChamberHalf + 0.05f, 0.45f, 0.0f}), tilt),
    });
    chute.material = kChuteMaterial;
    add(std::move(chute));

    // Deep enough that a ball arriving at chute speed cannot climb out.
    constexpr float kCurvature = 2.0f;
    constexpr float kRim = 1.8f;
    const float depth = kCurvature - std::sqrt(kCurvature * kCurvature - kRim * kRim);
    bowlCentre_ = {0.0f, end.y - depth - 0.15f, end.z + kRim - 0.25f};
    DrumPart bowl;
    bowl.name = kBowl;
    TriangleMeshData dish = drum_meshes::dish(kCurvature, kRim, kSegments, 12);
    drum_meshes::translate(dish, bowlCentre_);
    bowl.shape = meshShape(std::move(dish));
    bowl.material = kBowlMaterial;
    add(std::move(bowl));
}

float DrumModel::bowlRimRadius() const { return 1.8f; }
PhysVec3 DrumModel::bowlCentre() const { return bowlCentre_; }

void DrumModel::buildCatchVolumes() {
    // A floor and four walls well clear of the drum: whatever leaves the drum
    // other than through the exit ends up in one of them.
    constexpr float kReach = 20.0f;
    constexpr float kFloorY = -14.0f;
    constexpr float kTopY = 20.0f;
    const float midY = 0.5f * (kFloorY + kTopY);
    const float halfY = 0.5f * (kTopY - kFloorY);
    const std::array<std::pair<PhysVec3, PhysVec3>, kCatchVolumes> volumes{{
        {{0.0f, kFloorY, 0.0f}, {kReach, 1.0f, kReach}},
        {{-kReach, midY, 0.0f}, {1.0f, halfY, kReach}},
        {{kReach, midY, 0.0f}, {1.0f, halfY, kReach}},
        {{0.0f, midY, -kReach}, {kReach, halfY, 1.0f}},
        {{0.0f, midY, kReach}, {kReach, halfY, 1.0f}},
    }};
    for (int i = 0; i < kCatchVolumes; ++i) {
        DrumPart v;
        v.name = catchName(i);
        v.shape = ShapeDesc::box(volumes[static_cast<std::size_t>(i)].second);
        v.pose = {volumes[static_cast<std::size_t>(i)].first, {}};
        v.trigger = true;
        add(std::move(v));
    }
}

PhysVec3 DrumModel::returnPoint() const { return {0.0f, 2.0f, 0.0f}; }

PhysVec3 DrumModel::pourPosition(int i) const {
    // Three lanes; the first rows sit in the hopper and fall straight in, the
    // rest wait up the ramp, layer over layer.
    constexpr int kLanes = 3;
    constexpr int kRows = 9;
    constexpr float kSpacing = 2.0f * kBallRadius + 0.06f;
    const int lane = i % kLanes;
    const int row = (i / kLanes) % kRows;
    const int layer = i / (kLanes * kRows);
    const float x = (static_cast<float>(lane) - 1.0f) * kSpacing;
    const float z = -1.05f + kSpacing * static_cast<float>(row);
    const float overRamp = std::max(0.0f, z - kHopperHalf) * std::tan(kRampSlope);
    const float y =
        kRampLowEdgeY + overRamp + kBallRadius + 0.1f + kSpacing * static_cast<float>(layer);
    return {x, y, z};
}

bool DrumModel::insideCage(PhysVec3 p) const {
    return engine::length(p) < kCageRadius - kBallRadius + 0.05f;
}

bool DrumModel::insideDrum(PhysVec3 p) const {
    const bool inNeck = std::hypot(p.x, p.z) < kExitRadius && p.y < 0.0f && p.y > coverY_;
    return insideCage(p) || inNeck;
}

double DrumModel::spinDuration(int turns) {
    const double angle = 2.0 * std::numbers::pi * std::max(0, turns);
    return angle / kTurnRate + kSpeedRamp;
}

float DrumModel::spinAngle(double t, int turns) {
    // Linear ramps of kSpeedRamp at each end; each covers half a ramp at full speed.
    const double w = kTurnRate;
    const double ramp = kSpeedRamp;
    const double total = spinDuration(turns);
    const double full = 2.0 * std::numbers::pi * std::max(0, turns);
    if (t <= 0.0) return 0.0f;
    if (t >= total) return static_cast<float>(full);
    if (t < ramp) return static_cast<float>(0.5 * w * t * t / ramp);
    if (t <= total - ramp) return static_cast<float>(0.5 * w * ramp + w * (t - ramp));
    const double left = total - t;
    return static_cast<float>(full - 0.5 * w * left * left / ramp);
}

engine::BodyDesc DrumModel::ballDesc(PhysVec3 at, float mass, std::uint64_t user) {
    engine::BodyDesc d;
    d.shape = ShapeDesc::sphere(kBallRadius);
    d.mass = mass;
    d.friction = kBallMaterial.friction;
    d.restitution = kBallMaterial.restitution;
    d.linearDamping = kBallLinearDamping;
    d.angularDamping = kBallAngularDamping;
    d.position = at;
    d.user = user;
    return d;
}

}  // namespace tombola::scenes
