#pragma once

// Triangle meshes of the drum's curved parts. Rings are sampled at the same
// azimuths everywhere, so parts that meet (cage and lid, cage and cap, cap and
// neck tube) share their rim vertices exactly and leave no seam to catch a ball.

#include "physics/phys_math.hpp"
#include "physics/shape_desc.hpp"

namespace tombola::scenes::drum_meshes {

using engine::PhysQuat;
using engine::PhysVec3;
using engine::TriangleMeshData;

// Sphere of `radius` about the origin, poles on y, between polar angles
// `fromPolar` and `toPolar` (radians from +y). A band with fromPolar 0 or
// toPolar pi closes at that pole.
TriangleMeshData sphereBand(float radius, float fromPolar, float toPolar, int segments,
                            float maxRingStep);

// Open tube about the y axis.
TriangleMeshData tube(float radius, float yTop, float yBottom, int segments);

// Square plate in the plane y = `y`, half size `halfSize`, with a round hole.
TriangleMeshData plateWithHole(float y, float halfSize, float holeRadius, int segments);

// Dish: the lower part of a sphere of curvature `curvature`, cut at `rimRadius`
// from its axis; the lowest point is at the origin.
TriangleMeshData dish(float curvature, float rimRadius, int segments, int rings);

void translate(TriangleMeshData& mesh, PhysVec3 offset);
void append(TriangleMeshData& into, const TriangleMeshData& from);

// Rotation whose local x, y, z axes are the given orthonormal world vectors.
PhysQuat quatFromBasis(PhysVec3 xAxis, PhysVec3 yAxis, PhysVec3 zAxis);

}  // namespace tombola::scenes::drum_meshes
