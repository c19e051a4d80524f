/*
 * Keeps a mesh's identity and answers questions about its shape by walking the vertices. Meshes
 * grow by appending others, and the radius is cached on first use.
 */
#include "engine/gfx/mesh.hpp"

#include <algorithm>
#include <atomic>
#include <cmath>

namespace tombola::engine {

namespace {
// Ids start at 1, and the atomic counter keeps them distinct across threads.
uint64_t nextMeshId() {
    static std::atomic<uint64_t> counter{0};
    return ++counter;
}
}  // namespace

Mesh::Mesh() : id_(nextMeshId()) {}

bool Mesh::valid() const {
    if (normals.size() != positions.size() || uvs.size() != positions.size()) return false;
    if (indices.size() % 3 != 0) return false;
    return std::all_of(indices.begin(), indices.end(),
                       [&](uint32_t i) { return i < positions.size(); });
}

void Mesh::append(const Mesh& other, Vec3 offset, Quat rotation) {
    // The cached radius no longer holds once vertices are added; code that edits positions
    // directly does not reset it.
    radius_ = -1.0f;
    const auto base = static_cast<uint32_t>(positions.size());
    for (size_t i = 0; i < other.positions.size(); ++i) {
        positions.push_back(rotation.rotate(other.positions[i]) + offset);
        // Normals turn but do not move.
        normals.push_back(rotation.rotate(other.normals[i]));
        uvs.push_back(other.uvs[i]);
    }
    // Shifted past the vertices already here.
    for (uint32_t i : other.indices) indices.push_back(base + i);
}

Vec3 Mesh::extent() const {
    Vec3 e{};
    for (const Vec3& p : positions) {
        e.x = std::max(e.x, std::fabs(p.x));
        e.y = std::max(e.y, std::fabs(p.y));
        e.z = std::max(e.z, std::fabs(p.z));
    }
    return e;
}

float Mesh::radius() const {
    if (radius_ >= 0) return radius_;
    float r = 0;
    for (const Vec3& p : positions) r = std::max(r, p.length());
    radius_ = r;
    return r;
}

}  // namespace tombola::engine
