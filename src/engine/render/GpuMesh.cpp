/*
 * Creates, fills and deletes the OpenGL objects behind meshes and textures. Object ids are
 * generated on the first upload and reused by later ones, so replacing the contents keeps the same
 * ids. A mesh's vertex array remembers its attribute layout and index buffer, which lets a draw
 * get by with bind followed by drawBound. The GL calls here, those in the destructors included,
 * need the context to be current.
 */
#include "engine/render/GpuMesh.h"

#include <cstddef>
#include <epoxy/gl.h>

namespace hb::engine {

GpuMesh::~GpuMesh() {
    // The first three ids are created together in upload, so vao_ stands for all of them; the skin
    // buffer may come later and is checked by itself.
    if (!vao_) return;
    glDeleteVertexArrays(1, &vao_);
    glDeleteBuffers(1, &vbo_);
    glDeleteBuffers(1, &ebo_);
    if (skinVbo_) glDeleteBuffers(1, &skinVbo_);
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
        glEnableVertexAttribArray(13);
        glVertexAttribPointer(13, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                              reinterpret_cast<const void*>(offsetof(Vertex, uv)));  // NOLINT
    }
    // Binding the vertex array brings ebo_ back as the element buffer, so the index upload below
    // lands in it. The array buffer binding is not part of that state and has to be set by hand.
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.vertices.size() * sizeof(Vertex)),
                 data.vertices.data(), GL_STATIC_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(data.indices.size() * sizeof(std::uint32_t)),
                 data.indices.data(), GL_STATIC_DRAW);
    // Skin data that does not match the vertices one to one is ignored: 100 vertices with 90 skin
    // entries count as unskinned.
    skinned_ = !data.skin.empty() && data.skin.size() == data.vertices.size();
    if (skinned_) {
        // Bones and weights in a buffer of their own: only skinned meshes pay for them.
        if (!skinVbo_) glGenBuffers(1, &skinVbo_);
        glBindBuffer(GL_ARRAY_BUFFER, skinVbo_);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.skin.size() * sizeof(SkinWeights)),
                     data.skin.data(), GL_STATIC_DRAW);
        glEnableVertexAttribArray(14);
        glVertexAttribPointer(14, 4, GL_FLOAT, GL_FALSE, sizeof(SkinWeights),
                              reinterpret_cast<const void*>(offsetof(SkinWeights, joints)));  // NOLINT
        glEnableVertexAttribArray(15);
        glVertexAttribPointer(15, 4, GL_FLOAT, GL_FALSE, sizeof(SkinWeights),
                              reinterpret_cast<const void*>(offsetof(SkinWeights, weights)));  // NOLINT
    } else {
        // A mesh uploaded again without a skin must stop reading attributes 14 and 15 from the old
        // skin buffer.
        glDisableVertexAttribArray(14);
        glDisableVertexAttribArray(15);
    }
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

namespace hb::engine {

GpuTexture::~GpuTexture() {
    if (id_) glDeleteTextures(1, &id_);
}

void GpuTexture::upload(int width, int height, const std::uint8_t* rgba, Edges edges) {
    if (!id_) glGenTextures(1, &id_);
    glBindTexture(GL_TEXTURE_2D, id_);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    // Mipmaps, so that brick and asphalt far away are averaged rather than shimmering.
    glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    const GLint wrap = edges == Edges::Clamp ? GL_CLAMP_TO_EDGE : GL_REPEAT;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    // The upload works on whichever texture unit is active and leaves that unit with no 2D
    // texture, so a texture needed there must be bound again.
    glBindTexture(GL_TEXTURE_2D, 0);
}

void GpuTexture::bind(int unit) const {
    glActiveTexture(static_cast<GLenum>(GL_TEXTURE0 + unit));
    glBindTexture(GL_TEXTURE_2D, id_);
    // Back to unit 0, so that later texture calls do not land on the unit just filled.
    glActiveTexture(GL_TEXTURE0);
}

}  // namespace hb::engine
