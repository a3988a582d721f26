#include "engine/render/EdgeSmoothing.h"

#include <epoxy/gl.h>

namespace hb::engine {

namespace {

const char* const kVertex = R"(#version 330 core
out vec2 vUv;
void main() {
    vec2 p = vec2((gl_VertexID == 1) ? 3.0 : -1.0, (gl_VertexID == 2) ? 3.0 : -1.0);
    vUv = p * 0.5 + 0.5;
    gl_Position = vec4(p, 0.0, 1.0);
}
)";

const char* const kFragment = R"(#version 330 core
in vec2 vUv;
uniform sampler2D uScene;
uniform vec2 uTexel;
out vec4 fragColor;
const vec3 kLuma = vec3(0.299, 0.587, 0.114);
void main() {
    // The neighbourhood is read texel by texel: unfiltered reads cost the software renderer
    // a fraction of filtered ones.
    ivec2 at = ivec2(gl_FragCoord.xy);
    ivec2 last = textureSize(uScene, 0) - 1;
    vec3 m = texelFetch(uScene, at, 0).rgb;
    vec3 nw = texelFetch(uScene, clamp(at + ivec2(-1, -1), ivec2(0), last), 0).rgb;
    vec3 ne = texelFetch(uScene, clamp(at + ivec2(1, -1), ivec2(0), last), 0).rgb;
    vec3 sw = texelFetch(uScene, clamp(at + ivec2(-1, 1), ivec2(0), last), 0).rgb;
    vec3 se = texelFetch(uScene, clamp(at + ivec2(1, 1), ivec2(0), last), 0).rgb;
    float lm = dot(m, kLuma), lnw = dot(nw, kLuma), lne = dot(ne, kLuma), lsw = dot(sw, kLuma), lse = dot(se, kLuma);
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

EdgeSmoothing::~EdgeSmoothing() {
    if (vao_) glDeleteVertexArrays(1, &vao_);
}

bool EdgeSmoothing::init(std::string& error) {
    if (!shader_.build("edge smoothing", kVertex, kFragment, error)) return false;
    glGenVertexArrays(1, &vao_);
    return true;
}

void EdgeSmoothing::apply(unsigned sceneTexture, int width, int height) {
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    shader_.use();
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, sceneTexture);
    shader_.set("uScene", 0);
    shader_.set("uTexel", Vec2(1.0f / static_cast<float>(width), 1.0f / static_cast<float>(height)));
    glBindVertexArray(vao_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
}

}  // namespace hb::engine
