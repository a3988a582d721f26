#include "engine/render/GpuMesh.h"

#include <cstddef>
#include <epoxy/gl.h>

namespace hb::engine {

GpuMesh::~GpuMesh() {
    if (!vao_) return;
    glDeleteVertexArrays(1, &vao_);
    glDeleteBuffers(1, &vbo_);
    glDeleteBuffers(1, &ebo_);
}

void GpuMesh::upload(const MeshData& data) {
    if (!vao_) {
        glGenVertexArrays(1, &vao_);
        glGenBuffers(1, &vbo_);
        glGenBuffers(1, &ebo_);
        glBindVertexArray(vao_);
        glBindBuffer(GL_ARRAY_BUFFER, vbo_);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ebo_);
        auto attribute = [](GLuint index, std::size_t offset) {
            glEnableVertexAttribArray(index);
            glVertexAttribPointer(index, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                                  reinterpret_cast<const void*>(offset));  // NOLINT
        };
        attribute(0, offsetof(Vertex, position));
        attribute(1, offsetof(Vertex, normal));
        attribute(2, offsetof(Vertex, color));
    }
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.vertices.size() * sizeof(Vertex)),
                 data.vertices.data(), GL_STATIC_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(data.indices.size() * sizeof(std::uint32_t)),
                 data.indices.data(), GL_STATIC_DRAW);
    glBindVertexArray(0);
    count_ = static_cast<int>(data.indices.size());
    radius_ = data.boundingRadius();
}

void GpuMesh::bind() const { glBindVertexArray(vao_); }

void GpuMesh::drawBound(int instances) const {
    if (!count_ || instances <= 0) return;
    glDrawElementsInstanced(GL_TRIANGLES, count_, GL_UNSIGNED_INT, nullptr, instances);
}

}  // namespace hb::engine
