/*
 * Turns a shape description into Bullet collision shapes and keeps alive what those shapes point
 * at. The constructor starts a recursive build that appends each finished shape to one list,
 * children ahead of the compound that refers to them, and the root stays null when any part of the
 * description is unusable. The destructor empties that list from the back, so a compound goes
 * before its children and a mesh shape before the arrays it reads.
 */
#include "bullet_shape.hpp"

#include <BulletCollision/CollisionShapes/btBoxShape.h>
#include <BulletCollision/CollisionShapes/btBvhTriangleMeshShape.h>
#include <BulletCollision/CollisionShapes/btCompoundShape.h>
#include <BulletCollision/CollisionShapes/btSphereShape.h>
#include <BulletCollision/CollisionShapes/btTriangleIndexVertexArray.h>

#include "bullet_convert.hpp"

namespace tombola::engine {

BulletShape::BulletShape(const ShapeDesc& desc) : concave_(desc.isConcave()) {
    root_ = build(desc);
}

BulletShape::~BulletShape() {
    // Parents (compounds) hold raw pointers to children; drop them first.
    while (!shapes_.empty()) shapes_.pop_back();
}

btCollisionShape* BulletShape::build(const ShapeDesc& desc) {
    std::unique_ptr<btCollisionShape> shape;
    switch (desc.kind) {
        case ShapeDesc::Kind::Sphere:
            // The negated comparison refuses a NaN radius as well as zero and negative ones.
            if (!(desc.radius > 0.0f)) return nullptr;
            shape = std::make_unique<btSphereShape>(desc.radius);
            break;
        case ShapeDesc::Kind::Box:
            if (!(desc.halfExtents.x > 0.0f && desc.halfExtents.y > 0.0f &&
                  desc.halfExtents.z > 0.0f))
                return nullptr;
            shape = std::make_unique<btBoxShape>(bullet::toBt(desc.halfExtents));
            break;
        case ShapeDesc::Kind::Compound: {
            if (desc.children.empty()) return nullptr;
            auto compound =
                std::make_unique<btCompoundShape>(true, static_cast<int>(desc.children.size()));
            for (const ShapeChild& child : desc.children) {
                btCollisionShape* built = build(child.shape);
                // One bad child refuses the whole compound; siblings already built stay in shapes_
                // until this object is destroyed.
                if (!built) return nullptr;
                compound->addChildShape(bullet::toBt(child.local), built);
            }
            shape = std::move(compound);
            break;
        }
        case ShapeDesc::Kind::TriangleMesh: {
            const auto& mesh = desc.mesh;
            if (!mesh || mesh->indices.size() < 3 || mesh->indices.size() % 3 != 0 ||
                mesh->vertices.empty())
                return nullptr;
            // Bullet does not check indices against the vertex count, so one past the end would
            // read outside the array.
            for (std::uint32_t index : mesh->indices)
                if (index >= mesh->vertices.size()) return nullptr;
            meshes_.push_back(mesh);
            // PhysVec3 is three packed floats, which is exactly Bullet's float vertex layout.
            static_assert(sizeof(PhysVec3) == 3 * sizeof(float));
            auto array = std::make_unique<btTriangleIndexVertexArray>(
                static_cast<int>(mesh->indices.size() / 3),
                const_cast<int*>(reinterpret_cast<const int*>(mesh->indices.data())),
                static_cast<int>(3 * sizeof(std::uint32_t)),
                static_cast<int>(mesh->vertices.size()),
                const_cast<btScalar*>(&mesh->vertices.front().x),
                static_cast<int>(sizeof(PhysVec3)));
            // The BVH is built during this call and the shape keeps the bare pointer. Moving the
            // unique_ptr afterwards leaves the array at the same address.
            shape = std::make_unique<btBvhTriangleMeshShape>(array.get(), true);
            meshInterfaces_.push_back(std::move(array));
            break;
        }
    }
    btCollisionShape* raw = shape.get();
    shapes_.push_back(std::move(shape));
    return raw;
}

}  // namespace tombola::engine
