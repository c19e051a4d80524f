#pragma once
// Builds the meshes the scenes are made of. Every mesh is centred on its own
// origin, has outward normals, and winds its triangles so that the cross
// product of (b - a) and (c - a) points along the outward normal.

#include "engine/gfx/mesh.hpp"

namespace tombola::engine {

class MeshBuilder {
  public:
    // Latitude-longitude sphere; u runs round the equator, v from pole to pole.
    static MeshPtr sphere(float radius, int segments = 32, int rings = 16);
    // A ball: two hemispheres, on -x and +x, each with its picture projected
    // flat along x and upright along +z, so the number reads right from
    // either side. Carries a coarse stand-in for when it is small on screen.
    static MeshPtr ball(float radius, int segments = 40, int rings = 20);
    static MeshPtr box(Vec3 size);
    // Upright (along y), centred; caps close the ends when asked.
    static MeshPtr cylinder(float radius, float height, int segments = 32, bool caps = true);
    // A hollow upright tube with its rims closed.
    static MeshPtr tube(float innerRadius, float outerRadius, float height, int segments = 32);
    // A ring lying in the x-z plane round the y axis.
    static MeshPtr torus(float majorRadius, float minorRadius, int majorSegments = 48,
                         int minorSegments = 12);
    // An upright bar with rounded ends; `length` is the straight part.
    static MeshPtr capsule(float radius, float length, int segments = 16);
    // A round bar between two points (for cages and frames).
    static Mesh bar(Vec3 from, Vec3 to, float radius, int segments = 8);
    // A flat rectangle in the x-y plane facing -z (towards a camera that looks
    // along +z); v = 0 at its top edge.
    static MeshPtr quad(float width, float height);
    // A flat rectangle in the x-z plane facing +y.
    static MeshPtr plane(float width, float depth);
    // A flat lattice of bars in the x-y plane: `columns` + 1 upright bars and
    // `rows` + 1 level ones.
    static MeshPtr barGrid(float width, float height, int columns, int rows, float barRadius);
    // A wire sphere: `meridians` half-circle bars from pole to pole and
    // `parallels` level rings; open holes (radii) can be left round the
    // bottom and the top pole, each edged by a thicker ring.
    static MeshPtr sphereCage(float radius, int meridians, int parallels, float barRadius,
                              float bottomHole = 0.0f, float topHole = 0.0f);
};

}  // namespace tombola::engine
