/*
 * Copies a mesh into GL buffers once and then draws any number of instances of it per call. The
 * constructor fixes the vertex layout and index buffer in a vertex array, while draw() points the
 * remaining attributes at the caller's instance buffer each time. Creating, drawing and destroying
 * all need the GL context to be current.
 */
#include "render/gpu_mesh.hpp"

#include <vector>

namespace tombola::render {

namespace {
// Locations 0 to 2 hold position, normal and uv, so the instance data takes 3 to 9. The vertex
// shader's locations and the InstanceData layout must change together with these.
constexpr GLuint kFirstInstanceAttribute = 3;
constexpr GLuint kInstanceAttributes = 7;  // 4 matrix columns, colour, emissive, params
}  // namespace

GpuMesh::GpuMesh(const engine::Mesh& mesh) {
    std::vector<float> interleaved;
    // Eight floats a vertex: position, normal, uv. Normals and uvs are read at the same index as
    // positions, so they need an entry for each vertex.
    interleaved.reserve(mesh.vertexCount() * 8);
    for (size_t i = 0; i < mesh.vertexCount(); ++i) {
        const auto& p = mesh.positions[i];
        const auto& n = mesh.normals[i];
        const auto& t = mesh.uvs[i];
        interleaved.insert(interleaved.end(), {p.x, p.y, p.z, n.x, n.y, n.z, t.x, t.y});
    }
    glGenVertexArrays(1, &vao_);
    glBindVertexArray(vao_);
    glGenBuffers(1, &vertices_);
    glBindBuffer(GL_ARRAY_BUFFER, vertices_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(interleaved.size() * sizeof(float)),
                 interleaved.data(), GL_STATIC_DRAW);
    const GLsizei stride = 8 * sizeof(float);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(3 * sizeof(float)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(6 * sizeof(float)));
    glGenBuffers(1, &indices_);
    // The vertex array remembers this binding, so draw() does not bind the indices again.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indices_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(mesh.indices.size() * sizeof(uint32_t)),
                 mesh.indices.data(), GL_STATIC_DRAW);
    indexCount_ = static_cast<GLsizei>(mesh.indices.size());
    for (GLuint a = 0; a < kInstanceAttributes; ++a) {
        glEnableVertexAttribArray(kFirstInstanceAttribute + a);
        // Divisor 1 moves the attribute on once per instance instead of once per vertex.
        glVertexAttribDivisor(kFirstInstanceAttribute + a, 1);
    }
    glBindVertexArray(0);
}

GpuMesh::~GpuMesh() {
    glDeleteBuffers(1, &indices_);
    glDeleteBuffers(1, &vertices_);
    glDeleteVertexArrays(1, &vao_);
}

void GpuMesh::draw(GLuint instances, size_t first, GLsizei count) const {
    if (count <= 0 || indexCount_ == 0) return;
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, instances);
    // Without base-instance draws (not in GL 3.3 or ES 3.0) the instance
    // attributes are pointed at this batch's slice of the buffer.
    const size_t base = first * sizeof(InstanceData);
    const GLsizei stride = sizeof(InstanceData);
    // Each attribute is four floats, 16 bytes, and an instance is 112 bytes. With `first` 2 the
    // base is 224, and the colour (a = 4) starts at 224 + 64 = 288.
    for (GLuint a = 0; a < kInstanceAttributes; ++a)
        glVertexAttribPointer(kFirstInstanceAttribute + a, 4, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<void*>(base + a * 4 * sizeof(float)));
    glDrawElementsInstanced(GL_TRIANGLES, indexCount_, GL_UNSIGNED_INT, nullptr, count);
    glBindVertexArray(0);
}

}  // namespace tombola::render
