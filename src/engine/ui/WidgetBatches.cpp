/*
 * Turns ImGui's draw data into merged batches and issues them with GL. init must succeed, with the
 * context current, before draw does more than count; release undoes it. Each draw has build refill
 * the CPU arrays, compares them with the copies last uploaded, sends what differs and then walks
 * the batches. Those copies and the remembered projection size mirror what the GL objects hold, so
 * they must be reset whenever the objects are made anew.
 */
#include "engine/ui/WidgetBatches.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

#include <epoxy/gl.h>

namespace hb::engine::ui {

namespace {

// Dear ImGui's own look: the vertex colour times the picture.
constexpr const char* kVertex = R"(#version 330 core
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uProjection;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = uProjection * vec4(aPosition, 0, 1);
}
)";
constexpr const char* kFragment = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uPicture;
out vec4 outColor;
void main() { outColor = vColor * texture(uPicture, vUv); }
)";


bool sameClip(const int a[4], const int b[4]) { return std::equal(a, a + 4, b); }

}  // namespace

// Works on memory alone and makes no GL call. The output vectors are emptied but keep their
// capacity, so a caller that passes the same ones each frame seldom allocates.
void WidgetBatches::build(const ImDrawData& data, int frameHeight, std::vector<ImDrawVert>& vertices,
                          std::vector<std::uint32_t>& indices, std::vector<Batch>& batches) {
    vertices.clear();
    indices.clear();
    batches.clear();
    const ImVec2 offset = data.DisplayPos;
    const ImVec2 scale = data.FramebufferScale;
    for (int n = 0; n < data.CmdListsCount; ++n) {
        const ImDrawList& list = *data.CmdLists[n];
        // Taken before the append, so it is where this list's vertices start. After 100 earlier
        // vertices, index 3 of a command with VtxOffset 0 becomes 103.
        const auto base = static_cast<std::uint32_t>(vertices.size());
        vertices.insert(vertices.end(), list.VtxBuffer.Data, list.VtxBuffer.Data + list.VtxBuffer.Size);
        for (const ImDrawCmd& cmd : list.CmdBuffer) {
            if (cmd.UserCallback != nullptr || cmd.ElemCount == 0) continue;
            const float x0 = (cmd.ClipRect.x - offset.x) * scale.x, y0 = (cmd.ClipRect.y - offset.y) * scale.y;
            const float x1 = (cmd.ClipRect.z - offset.x) * scale.x, y1 = (cmd.ClipRect.w - offset.y) * scale.y;
            // An empty rectangle is dropped before its indices are copied, so the index array
            // holds just what the batches draw.
            if (x1 <= x0 || y1 <= y0) continue;
            Batch b;
            b.texture = reinterpret_cast<std::uintptr_t>(cmd.TextureId);
            b.clip[0] = static_cast<int>(x0);
            // ImGui measures y from the top, GL's scissor from the bottom: in a frame 720 high, a
            // clip from y 100 to 150 starts at 570 and is 50 high.
            b.clip[1] = static_cast<int>(static_cast<float>(frameHeight) - y1);
            b.clip[2] = static_cast<int>(x1 - x0);
            b.clip[3] = static_cast<int>(y1 - y0);
            b.first = static_cast<std::uint32_t>(indices.size());
            b.count = cmd.ElemCount;
            const std::uint32_t shift = base + cmd.VtxOffset;
            for (unsigned i = 0; i < cmd.ElemCount; ++i)
                indices.push_back(shift + list.IdxBuffer.Data[cmd.IdxOffset + i]);
            // The one before reads the same picture through the same rectangle: draw them as one.
            if (!batches.empty() && batches.back().texture == b.texture && sameClip(batches.back().clip, b.clip) &&
                batches.back().first + batches.back().count == b.first) {
                // The new indices already follow the earlier ones in the array, so the count alone
                // grows: first 0, count 6 joined by first 6, count 6 becomes first 0, count 12.
                // Drawing order is unchanged, since only direct neighbours join.
                batches.back().count += b.count;
                continue;
            }
            batches.push_back(b);
        }
    }
}

// If GL objects are still held, the context must be current here; after an earlier release there
// is nothing left to delete.
WidgetBatches::~WidgetBatches() { release(); }

bool WidgetBatches::init(const unsigned char* atlas, int atlasWidth, int atlasHeight, std::string& error) {
    // A repeated call keeps the present atlas and ignores the one passed; a new atlas needs
    // release first.
    if (program_) return true;
    auto program = std::make_unique<Shader>();
    if (!program->build("widget", kVertex, kFragment, error)) return false;
    // Stored only once it has built, so after a failure ready() stays false and init can be tried
    // again.
    program_ = std::move(program);
    projection_ = glGetUniformLocation(program_->id(), "uProjection");
    GLint lastProgram = 0;
    glGetIntegerv(GL_CURRENT_PROGRAM, &lastProgram);
    program_->use();
    // A uniform's value stays with its program, so the picture's texture unit is set once here and
    // not in every draw.
    program_->set("uPicture", 0);
    glUseProgram(static_cast<GLuint>(lastProgram));

    GLint lastVao = 0, lastBuffer = 0;
    glGetIntegerv(GL_VERTEX_ARRAY_BINDING, &lastVao);
    glGetIntegerv(GL_ARRAY_BUFFER_BINDING, &lastBuffer);
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    glGenBuffers(1, &ibo_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    // The vertex array object remembers this index buffer binding, so draw gets it back by binding
    // vao_. The GL_ARRAY_BUFFER binding is not part of that object and is saved and restored
    // separately.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
    glEnableVertexAttribArray(0);
    glEnableVertexAttribArray(1);
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(ImDrawVert),
                          reinterpret_cast<void*>(offsetof(ImDrawVert, pos)));
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(ImDrawVert),
                          reinterpret_cast<void*>(offsetof(ImDrawVert, uv)));
    // Normalised: the colour's four bytes reach the shader as 0 to 1, with 255 as 1.0.
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(ImDrawVert),
                          reinterpret_cast<void*>(offsetof(ImDrawVert, col)));
    glBindVertexArray(static_cast<GLuint>(lastVao));
    glBindBuffer(GL_ARRAY_BUFFER, static_cast<GLuint>(lastBuffer));

    GLint lastTexture = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &lastTexture);
    glGenTextures(1, &atlas_);
    glBindTexture(GL_TEXTURE_2D, atlas_);
    // Only level 0 is uploaded, and GL's default minifying filter expects mipmaps; without this
    // line the texture would be incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    // RGBA rows are whole multiples of 4 bytes, so this alignment puts no padding between them.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, atlasWidth, atlasHeight, 0, GL_RGBA, GL_UNSIGNED_BYTE, atlas);
    glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(lastTexture));
    vertices_.clear();
    indices_.clear();
    // The new buffers are empty. Were the old copies kept, an unchanged frame after a release
    // would match them and skip its upload.
    uploadedVertices_.clear();
    uploadedIndices_.clear();
    // No drawable frame is 0 wide, so the first draw sets the new program's projection.
    projectedWidth_ = projectedHeight_ = 0;
    return true;
}

// The GL texture name itself, widened to ImGui's id type; build and draw turn it back into a name.
// It is 0 before init and after release.
ImTextureID WidgetBatches::atlasId() const {
    return reinterpret_cast<ImTextureID>(static_cast<std::intptr_t>(atlas_));
}

void WidgetBatches::release() {
    program_.reset();
    if (vao_) glDeleteVertexArrays(1, &vao_);
    if (vbo_) glDeleteBuffers(1, &vbo_);
    if (ibo_) glDeleteBuffers(1, &ibo_);
    if (atlas_) glDeleteTextures(1, &atlas_);
    // Zeroed names make a second release do nothing.
    vao_ = vbo_ = ibo_ = atlas_ = 0;
}

void WidgetBatches::draw(const ImDrawData& data, int width, int height) {
    // Filled in before the early returns, so lists and commands are counted even when nothing is
    // drawn.
    counts_ = {};
    counts_.lists = data.CmdListsCount;
    for (int n = 0; n < data.CmdListsCount; ++n) counts_.commands += data.CmdLists[n]->CmdBuffer.Size;
    if (!program_ || width <= 0 || height <= 0) return;
    build(data, height, vertices_, indices_, batches_);
    if (batches_.empty()) return;

    // What the rest of the frame set and expects back.
    GLint lastProgram = 0, lastVao = 0, lastTexture = 0, lastActive = 0, lastBuffer = 0, lastViewport[4] = {};
    GLint blendSrcRgb = 0, blendDstRgb = 0, blendSrcAlpha = 0, blendDstAlpha = 0, blendEqRgb = 0, blendEqAlpha = 0;
    glGetIntegerv(GL_CURRENT_PROGRAM, &lastProgram);
    glGetIntegerv(GL_VERTEX_ARRAY_BINDING, &lastVao);
    glGetIntegerv(GL_ARRAY_BUFFER_BINDING, &lastBuffer);
    glGetIntegerv(GL_ACTIVE_TEXTURE, &lastActive);
    // Texture and sampler bindings belong to a unit, so unit 0 is selected before they are read,
    // and after the caller's active unit was saved.
    glActiveTexture(GL_TEXTURE0);
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &lastTexture);
    glGetIntegerv(GL_VIEWPORT, lastViewport);
    glGetIntegerv(GL_BLEND_SRC_RGB, &blendSrcRgb);
    glGetIntegerv(GL_BLEND_DST_RGB, &blendDstRgb);
    glGetIntegerv(GL_BLEND_SRC_ALPHA, &blendSrcAlpha);
    glGetIntegerv(GL_BLEND_DST_ALPHA, &blendDstAlpha);
    glGetIntegerv(GL_BLEND_EQUATION_RGB, &blendEqRgb);
    glGetIntegerv(GL_BLEND_EQUATION_ALPHA, &blendEqAlpha);
    const GLboolean blend = glIsEnabled(GL_BLEND), cull = glIsEnabled(GL_CULL_FACE);
    const GLboolean depth = glIsEnabled(GL_DEPTH_TEST), stencil = glIsEnabled(GL_STENCIL_TEST);
    const GLboolean scissor = glIsEnabled(GL_SCISSOR_TEST);
    GLint lastSampler = 0;
    glGetIntegerv(GL_SAMPLER_BINDING, &lastSampler);

    glEnable(GL_BLEND);
    glBlendEquation(GL_FUNC_ADD);
    // Alpha has its own factors so that coverage builds up in the target: 0.5 drawn over 0.5 gives
    // 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDisable(GL_CULL_FACE);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_STENCIL_TEST);
    glEnable(GL_SCISSOR_TEST);
    glViewport(0, 0, width, height);
    program_->use();
    // A bound sampler object would override the filtering and edge modes set on the textures
    // themselves.
    if (lastSampler) glBindSampler(0, 0);
    if (width != projectedWidth_ || height != projectedHeight_) {
        // Frame pixels from the top left onto GL's clip space.
        const float w = static_cast<float>(width), h = static_cast<float>(height);
        // Column by column, as GL reads it. At 1280 x 720, x 0 and 1280 map to -1 and 1, and y 0
        // and 720 to 1 and -1.
        const float projection[16] = {2 / w, 0, 0, 0, 0, -2 / h, 0, 0, 0, 0, -1, 0, -1, 1, 0, 1};
        glUniformMatrix4fv(projection_, 1, GL_FALSE, projection);
        projectedWidth_ = width;
        projectedHeight_ = height;
    }
    glBindVertexArray(vao_);

    // The same widgets as the frame before: the buffers already hold them.
    const bool sameVertices = vertices_.size() == uploadedVertices_.size() &&
                              std::memcmp(vertices_.data(), uploadedVertices_.data(),
                                          vertices_.size() * sizeof(ImDrawVert)) == 0;
    const bool sameIndices = indices_ == uploadedIndices_;
    if (!sameVertices) {
        const std::size_t bytes = vertices_.size() * sizeof(ImDrawVert);
        // Fresh storage each time: the last frame's draws may still read the old one.
        glBindBuffer(GL_ARRAY_BUFFER, vbo_);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(bytes), vertices_.data(), GL_STREAM_DRAW);
        // Swapping records what was uploaded without copying it. From here vertices_ holds older
        // contents, which the next build clears.
        uploadedVertices_.swap(vertices_);
        ++counts_.uploads;
    }
    if (!sameIndices) {
        const std::size_t bytes = indices_.size() * sizeof(std::uint32_t);
        // Needs no bind of its own: vao_, bound above, brings ibo_ with it.
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(bytes), indices_.data(), GL_STREAM_DRAW);
        uploadedIndices_.swap(indices_);
        ++counts_.uploads;
    }

    std::uintptr_t boundTexture = ~std::uintptr_t{0};
    // build makes no negative width, so the first batch is sure to set its scissor rectangle.
    int clip[4] = {-1, -1, -1, -1};
    for (const Batch& b : batches_) {
        if (b.texture != boundTexture) {
            glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(b.texture));
            boundTexture = b.texture;
            ++counts_.pictureBinds;
        }
        if (!sameClip(b.clip, clip)) {
            glScissor(b.clip[0], b.clip[1], b.clip[2], b.clip[3]);
            std::copy(b.clip, b.clip + 4, clip);
            ++counts_.clipChanges;
        }
        // The last argument is an offset in bytes into the index buffer: first 6 means 24.
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(b.count), GL_UNSIGNED_INT,
                       reinterpret_cast<void*>(static_cast<std::uintptr_t>(b.first) * sizeof(std::uint32_t)));
        ++counts_.drawCalls;
    }

    glUseProgram(static_cast<GLuint>(lastProgram));
    glBindVertexArray(static_cast<GLuint>(lastVao));
    // The array buffer was rebound only for a vertex upload.
    if (!sameVertices) glBindBuffer(GL_ARRAY_BUFFER, static_cast<GLuint>(lastBuffer));
    glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(lastTexture));
    if (lastSampler) glBindSampler(0, static_cast<GLuint>(lastSampler));
    // Comes after the texture and sampler, which must go back on unit 0.
    glActiveTexture(static_cast<GLenum>(lastActive));
    glBlendEquationSeparate(static_cast<GLenum>(blendEqRgb), static_cast<GLenum>(blendEqAlpha));
    glBlendFuncSeparate(static_cast<GLenum>(blendSrcRgb), static_cast<GLenum>(blendDstRgb),
                        static_cast<GLenum>(blendSrcAlpha), static_cast<GLenum>(blendDstAlpha));
    // Blending and scissoring were switched on and the other three tests off, so each is touched
    // only where the caller had it the other way.
    if (!blend) glDisable(GL_BLEND);
    if (cull) glEnable(GL_CULL_FACE);
    if (depth) glEnable(GL_DEPTH_TEST);
    if (stencil) glEnable(GL_STENCIL_TEST);
    if (!scissor) glDisable(GL_SCISSOR_TEST);
    glViewport(lastViewport[0], lastViewport[1], lastViewport[2], lastViewport[3]);
}

}  // namespace hb::engine::ui
