/*
 * Draws the scene texture over the bound framebuffer with a single triangle, using one of three
 * programs picked by size and smoothing. apply() asks program() for the shader, which is compiled
 * on first request and then kept in its slot, together with a vertex array shared by all three. If
 * the program cannot be built, apply() falls back to a framebuffer blit, so the picture arrives
 * either way.
 */
#include "engine/render/EdgeSmoothing.h"

#include <epoxy/gl.h>

#include "platform/Log.h"

namespace hb::engine {

namespace {

// Needs no vertex buffer: the corners (-1,-1), (3,-1) and (-1,3) come from gl_VertexID. The
// triangle overhangs the screen, and vUv runs from 0 to 1 over the visible part.
const char* const kVertex = R"(#version 330 core
out vec2 vUv;
void main() {
    vec2 p = vec2((gl_VertexID == 1) ? 3.0 : -1.0, (gl_VertexID == 2) ? 3.0 : -1.0);
    vUv = p * 0.5 + 0.5;
    gl_Position = vec4(p, 0.0, 1.0);
}
)";

// Scaling up only: one filtered read a pixel.
const char* const kScaleFragment = R"(#version 330 core
in vec2 vUv;
uniform sampler2D uScene;
out vec4 fragColor;
void main() { fragColor = vec4(textureLod(uScene, vUv, 0.0).rgb, 1.0); }
)";

// Has no #version line because program() puts that, the extensions and SCALED in front. A range of
// 0.2 to 0.8 differs by 0.6, above the limit of 0.133, and is blended; 0.50 to 0.55 differs by
// 0.05, below 0.091, and stays. The step is held to 8 texels per axis, and the two reads lie a
// sixth of it to either side of the pixel.
const char* const kSmoothFragmentBody = R"(
in vec2 vUv;
uniform sampler2D uScene;
uniform vec2 uTexel;  // one texel of the 3D picture, in texture coordinates
out vec4 fragColor;
void main() {
    // The edge test looks at the 2x2 texels round the picture's point under this pixel, their
    // green standing in for brightness: one gathered read where four texel reads cost the
    // software renderer four times as much. (A driver that cannot gather one channel has the four read one by one.)
    ivec2 last = textureSize(uScene, 0) - 1;
#if SCALED
    // Between the picture's texels: the filtered read is the scaled-up picture, and the texels
    // gathered are the four it blends.
    vec2 corner = vUv;
    vec3 m = textureLod(uScene, vUv, 0.0).rgb;
#else
    // On a texel's centre: its 2x2 block with the texels right of and below it.
    ivec2 at = min(ivec2(vUv / uTexel), last);
    vec2 corner = (vec2(at) + 1.0) * uTexel;
    vec3 m = texelFetch(uScene, at, 0).rgb;
#endif
#if defined(GL_ARB_texture_gather) && defined(GL_ARB_gpu_shader5)
    vec4 g = textureGather(uScene, corner, 1);
    float lnw = g.w, lne = g.z, lsw = g.x, lse = g.y;
#else
    ivec2 base = clamp(ivec2(floor(corner / uTexel - 0.5)), ivec2(0), last);
    ivec2 next = min(base + 1, last);
    float lnw = texelFetch(uScene, base, 0).g, lne = texelFetch(uScene, ivec2(next.x, base.y), 0).g;
    float lsw = texelFetch(uScene, ivec2(base.x, next.y), 0).g, lse = texelFetch(uScene, next, 0).g;
#endif
    float lm = m.g;
    float lo = min(lm, min(min(lnw, lne), min(lsw, lse)));
    float hi = max(lm, max(max(lnw, lne), max(lsw, lse)));
    // Flat areas stay as they are.
    if (hi - lo < max(0.0625, hi * 0.166)) { fragColor = vec4(m, 1.0); return; }
    vec2 dir = vec2(-((lnw + lne) - (lsw + lse)), (lnw + lsw) - (lne + lse));
    float reduce = max((lnw + lne + lsw + lse) * 0.03125, 1.0 / 128.0);
    float scale = 1.0 / (min(abs(dir.x), abs(dir.y)) + reduce);
    dir = clamp(dir * scale, vec2(-8.0), vec2(8.0)) * uTexel;
    // Two filtered reads along the edge, a third of the step each way: enough to blend the
    // stair-steps away; the wider four-read blend of the full method costs the software
    // renderer as much again for a change hardly seen.
    vec3 a = 0.5 * (textureLod(uScene, vUv + dir * (1.0 / 3.0 - 0.5), 0.0).rgb + textureLod(uScene, vUv + dir * (2.0 / 3.0 - 0.5), 0.0).rgb);
    fragColor = vec4(a, 1.0);
}
)";

}  // namespace

// Needs the GL context to be current still; the array exists only if some program was built.
EdgeSmoothing::~EdgeSmoothing() {
    if (vao_) glDeleteVertexArrays(1, &vao_);
}

bool EdgeSmoothing::init(std::string& error) {
    (void)error;  // the programs are built on first use (see program())
    return true;
}

// Returns the program ready to use, or null if it failed to build. A slot's failure is remembered,
// so later frames neither compile nor log again.
Shader* EdgeSmoothing::program(Kind kind) {
    Slot& slot = slots_[static_cast<int>(kind)];
    if (slot.built) return &slot.shader;
    if (slot.failed) return nullptr;
    // GLSL wants #version before anything else and #extension before other code, hence the order.
    // "enable" only warns where an extension is absent, and the body then takes its fetch branch.
    const std::string smooth = std::string("#version 330 core\n#extension GL_ARB_texture_gather : enable\n#extension GL_ARB_gpu_shader5 : enable\n#define SCALED ") +
                               (kind == Kind::SmoothScaled ? "1" : "0") + "\n" + kSmoothFragmentBody;
    std::string error;
    if (!slot.shader.build(kind == Kind::Scale ? "scaling" : "edge smoothing", kVertex,
                           kind == Kind::Scale ? kScaleFragment : smooth.c_str(), error)) {
        // The picture still reaches the window, by the plain copy.
        Log::error("post pass: " + error + "; the picture is copied without it");
        slot.failed = true;
        return nullptr;
    }
    slot.built = true;
    slot.shader.use();
    // The sampler's unit is program state, so setting it once after the build is enough; apply()
    // binds the picture to unit 0 to match.
    slot.shader.set("uScene", 0);
    // A core profile refuses to draw without a bound vertex array, even an empty one.
    if (!vao_) glGenVertexArrays(1, &vao_);
    return &slot.shader;
}

void EdgeSmoothing::apply(unsigned sceneTexture, int sceneWidth, int sceneHeight, int width, int height,
                          bool smooth) {
    const bool scaled = sceneWidth != width || sceneHeight != height;
    // Without smoothing the scaling program is used even when the sizes are equal; it then amounts
    // to a plain copy.
    Shader* shader = program(!smooth ? Kind::Scale : scaled ? Kind::SmoothScaled : Kind::Smooth);
    if (!shader) {
        GLint target = 0;
        // The target is whatever the caller bound, so its name is fetched to be bound again after
        // the blit.
        glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &target);
        GLuint read = 0;
        glGenFramebuffers(1, &read);
        // Binds the read side only, leaving the caller's framebuffer as the blit's destination.
        // The temporary framebuffer is just a wrapper to make the texture readable; deleting it
        // leaves the texture alone.
        glBindFramebuffer(GL_READ_FRAMEBUFFER, read);
        glFramebufferTexture2D(GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, sceneTexture, 0);
        glBlitFramebuffer(0, 0, sceneWidth, sceneHeight, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_LINEAR);
        glDeleteFramebuffers(1, &read);
        glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(target));
        return;
    }
    // These switches and the viewport are not put back, so later drawing must set what it needs.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glViewport(0, 0, width, height);
    shader->use();
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, sceneTexture);
    // One texel of the source, not of the target; the scaling program has no such uniform.
    if (smooth)
        shader->set("uTexel", Vec2(1.0f / static_cast<float>(sceneWidth), 1.0f / static_cast<float>(sceneHeight)));
    glBindVertexArray(vao_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
}

}  // namespace hb::engine
