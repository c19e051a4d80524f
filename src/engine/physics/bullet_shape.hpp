#pragma once

// Internal: the Bullet collision shape built from a ShapeDesc, together with
// everything Bullet only points at (child shapes, mesh arrays, BVH).

#include <memory>
#include <vector>

#include "shape_desc.hpp"

class btCollisionShape;
class btStridingMeshInterface;

namespace tombola::engine {

class BulletShape {
  public:
    explicit BulletShape(const ShapeDesc& desc);
    ~BulletShape();
    BulletShape(const BulletShape&) = delete;
    BulletShape& operator=(const BulletShape&) = delete;

    btCollisionShape* root() const { return root_; }
    bool concave() const { return concave_; }
    bool valid() const { return root_ != nullptr; }

  private:
    btCollisionShape* build(const ShapeDesc& desc);

    std::vector<std::unique_ptr<btCollisionShape>> shapes_;  // children before parents
    std::vector<std::unique_ptr<btStridingMeshInterface>> meshInterfaces_;
    std::vector<std::shared_ptr<const TriangleMeshData>>
        meshes_;  // kept alive: Bullet reads them in place
    btCollisionShape* root_ = nullptr;
    bool concave_ = false;
};

}  // namespace tombola::engine
