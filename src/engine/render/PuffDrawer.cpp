/*
 * Draws the scene's puffs as soft discs that face the camera, blended over what the framebuffer
 * already holds. init builds the shader and records the vertex layout once; draw sorts the puffs,
 * writes two triangles for each into vertices_ and sends them afresh on every call. The shader's
 * attribute locations, the offsets in init and the order of the floats in draw describe the same
 * layout and must change together.
 */
#include "engine/render/PuffDrawer.h"

#include <algorithm>
#include <epoxy/gl.h>

namespace hb::engine {

namespace {

// Corners run from -1 to 1, so the size is halved: a puff of size 2 reaches 1 metre to each side
// of its centre.
const char* const kPuffVertex = R"(#version 330 core
layout(location = 0) in vec3 aCentre;
layout(location = 1) in vec3 aCorner;   // xy the corner of the square, z the size in metres
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProjection;
uniform vec3 uRight;
uniform vec3 uUp;
out vec2 vCorner;
out vec4 vColor;
out vec3 vWorld;
void main() {
    vec3 world = aCentre + (uRight * aCorner.x + uUp * aCorner.y) * (aCorner.z * 0.5);
    vCorner = aCorner.xy;
    vColor = aColor;
    vWorld = world;
    gl_Position = uViewProjection * vec4(world, 1.0);
}
)";

// Opacity is full up to a quarter of the radius and fades to nothing at 1, so the square's
// corners, at about 1.41, are discarded. Fog is squared to come in gently: halfway between start
// and end it takes a quarter of the fog colour. The max avoids a division by zero when start and
// end coincide.
const char* const kPuffFragment = R"(#version 330 core
in vec2 vCorner;
in vec4 vColor;
in vec3 vWorld;
uniform vec3 uCameraPosition;
uniform vec3 uFogColor;
uniform float uFogStart;
uniform float uFogEnd;
out vec4 fragColor;
void main() {
    float r = length(vCorner);
    float soft = 1.0 - smoothstep(0.25, 1.0, r);
    if (soft <= 0.0) discard;
    float distance = length(vWorld - uCameraPosition);
    float fog = clamp((distance - uFogStart) / max(uFogEnd - uFogStart, 1.0), 0.0, 1.0);
    fragColor = vec4(mix(vColor.rgb, uFogColor, fog * fog), vColor.a * soft);
}
)";

// Three for the centre, three for corner and size, four for the colour.
constexpr int kFloatsPerVertex = 10;

}  // namespace

PuffDrawer::~PuffDrawer() {
    if (vao_) glDeleteVertexArrays(1, &vao_);
    if (vbo_) glDeleteBuffers(1, &vbo_);
}

bool PuffDrawer::init(std::string& error) {
    // On failure vao_ stays 0, which makes draw return at once.
    if (!shader_.build("puff", kPuffVertex, kPuffFragment, error)) return false;
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    glBindVertexArray(vao_);
    // The attribute pointers below record the buffer bound at that moment, so this must come
    // before them.
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    const GLsizei stride = kFloatsPerVertex * sizeof(float);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(3 * sizeof(float)));  // NOLINT
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(6 * sizeof(float)));  // NOLINT
    glBindVertexArray(0);
    return true;
}

void PuffDrawer::draw(const FrameScene& scene, const Vec3& fogColor) {
    if (scene.puffs.empty() || !vao_) return;
    std::vector<const Puff*> order;
    order.reserve(scene.puffs.size());
    for (const Puff& p : scene.puffs) order.push_back(&p);
    auto far = [&](const Puff* p) { return glm::length(p->position - scene.cameraPosition); };
    // Farthest first, because alpha blending gives the right picture only when nearer puffs go
    // over farther ones. Pointers are sorted, so the scene's own list keeps its order.
    std::sort(order.begin(), order.end(), [&](const Puff* a, const Puff* b) { return far(a) > far(b); });

    // Clearing keeps the memory, so later frames can fill the vector without allocating.
    vertices_.clear();
    static const float corners[6][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, -1}, {1, 1}, {-1, 1}};
    for (const Puff* p : order)
        for (const auto& c : corners)
            vertices_.insert(vertices_.end(), {p->position.x, p->position.y, p->position.z, c[0], c[1], p->size,
                                               p->color.r, p->color.g, p->color.b, p->color.a});

    const Mat4 view = scene.view;
    shader_.use();
    shader_.set("uViewProjection", scene.projection * view);
    // Mat4 is indexed by column and then row, so this takes the first row of the view's rotation:
    // the camera's right in world space. The second row is its up.
    shader_.set("uRight", Vec3(view[0][0], view[1][0], view[2][0]));
    shader_.set("uUp", Vec3(view[0][1], view[1][1], view[2][1]));
    shader_.set("uCameraPosition", scene.cameraPosition);
    shader_.set("uFogColor", fogColor);
    shader_.set("uFogStart", scene.fogStart);
    shader_.set("uFogEnd", scene.fogEnd);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(float)), vertices_.data(),
                 GL_STREAM_DRAW);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // Puffs write no depth, so that one does not cut away another that overlaps it.
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices_.size() / kFloatsPerVertex));
    // Depth writes must come back on, since the mask also stops glClear from clearing the depth
    // buffer.
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glBindVertexArray(0);
}

}  // namespace hb::engine
