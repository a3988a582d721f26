#include "engine/render/Shaders.h"

namespace hb::engine::shaders {

namespace {

const char* const kVersion = "#version 330 core\n";

// Smooth value noise in 0..1: grass patches, asphalt grain, clouds. Shared by the surface and
// sky programs.
const char* const kValueNoise = R"(
// Smooth value noise in 0..1: grass patches, asphalt grain, clouds.
float hash12(vec2 p) {
    vec3 q = fract(vec3(p.xyx) * 0.1031);
    q += dot(q, q.yzx + 33.33);
    return fract((q.x + q.y) * q.z);
}
float valueNoise(vec2 p) {
    vec2 i = floor(p);
    vec2 f = fract(p);
    vec2 u = f * f * (3.0 - 2.0 * f);
    return mix(mix(hash12(i), hash12(i + vec2(1.0, 0.0)), u.x),
               mix(hash12(i + vec2(0.0, 1.0)), hash12(i + vec2(1.0, 1.0)), u.x), u.y);
}
)";

}  // namespace

const char* const kSurfaceVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec3 aColor;
// One copy of the mesh: where it stands, how its normals turn, its colour and scale.
layout(location = 3) in mat4 iModel;
layout(location = 7) in mat3 iNormalMatrix;
layout(location = 10) in vec4 iColor;
layout(location = 11) in vec4 iScaleUnlit;
uniform mat4 uViewProjection;
uniform mat4 uLightViewProjection;
out vec3 vWorld;
out vec3 vNormal;
out vec3 vColor;
out vec3 vLocal;
out vec4 vLightClip;
flat out vec4 vTint;
flat out vec3 vObjectScale;
flat out float vUnlit;
void main() {
    vec4 world = iModel * vec4(aPosition, 1.0);
    vWorld = world.xyz;
    vNormal = iNormalMatrix * aNormal;
    vColor = aColor;
    vTint = iColor;
    vObjectScale = iScaleUnlit.xyz;
    vUnlit = iScaleUnlit.w;
    vLocal = aPosition;
    vLightClip = uLightViewProjection * world;
    gl_Position = uViewProjection * world;
}
)";

const char* const kSurfaceFragmentBody = R"(
in vec3 vWorld;
in vec3 vNormal;
in vec3 vColor;
in vec3 vLocal;
in vec4 vLightClip;
flat in vec4 vTint;
flat in vec3 vObjectScale;
flat in float vUnlit;
// The pattern is built into each variant of the program (PATTERN 0 plain, 1 ground grid,
// 2 road): the software renderer would otherwise work out every pattern for every pixel.
uniform vec3 uTowardSun;
uniform vec3 uSunColor;
uniform float uAmbient;
uniform vec3 uSkyColor;
uniform vec3 uGroundColor;
uniform int uShadows;
uniform float uShadowStrength;
uniform float uShadowTexel;
uniform sampler2DShadow uShadowMap;
uniform vec3 uCameraPosition;
uniform vec3 uFogColor;
uniform float uFogStart;
uniform float uFogEnd;
// Spot and point lamps (head lamps and the like): position, cone axis, colour, range, and the
// cosine of the cone's half angle (below -1 for a point lamp).
uniform int uLampCount;
uniform vec3 uLampPosition[4];
uniform vec3 uLampDirection[4];
uniform vec3 uLampColor[4];
uniform float uLampRange[4];
uniform float uLampCosOuter[4];
out vec4 fragColor;

vec3 lampLight(vec3 n) {
    vec3 sum = vec3(0.0);
    for (int i = 0; i < uLampCount; ++i) {
        vec3 toLamp = uLampPosition[i] - vWorld;
        float d = length(toLamp);
        if (d >= uLampRange[i]) continue;
        vec3 l = toLamp / max(d, 1e-4);
        float fall = 1.0 - (d * d) / (uLampRange[i] * uLampRange[i]);
        float cone = 1.0;
        if (uLampCosOuter[i] >= -1.0) {
            float c = dot(-l, uLampDirection[i]);
            float inner = mix(uLampCosOuter[i], 1.0, 0.25);
            cone = smoothstep(uLampCosOuter[i], inner, c);
        }
        sum += uLampColor[i] * max(dot(n, l), 0.0) * fall * fall * cone;
    }
    return sum;
}

float sunVisibility(float slope) {
    if (uShadows == 0) return 1.0;
    vec3 p = vLightClip.xyz / vLightClip.w * 0.5 + 0.5;
    if (p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0 || p.z >= 1.0) return 1.0;
    float bias = uShadowTexel * (0.6 + 1.5 * slope);
    float lit = 0.0;
    // Four hardware-filtered taps: sixteen depth comparisons, soft edges for little cost.
    lit += textureLod(uShadowMap, vec3(p.xy + vec2(-0.5, -0.5) * uShadowTexel, p.z - bias), 0.0);
    lit += textureLod(uShadowMap, vec3(p.xy + vec2(0.5, -0.5) * uShadowTexel, p.z - bias), 0.0);
    lit += textureLod(uShadowMap, vec3(p.xy + vec2(-0.5, 0.5) * uShadowTexel, p.z - bias), 0.0);
    lit += textureLod(uShadowMap, vec3(p.xy + vec2(0.5, 0.5) * uShadowTexel, p.z - bias), 0.0);
    return lit * 0.25;
}


// 1 on a line of the given width (in pattern units) repeating every unit, smoothed by the
// pixel footprint so that distant lines fade instead of shimmering.
float lines(vec2 coord, float width) {
    vec2 d = abs(fract(coord + 0.5) - 0.5);
    vec2 w = fwidth(coord);
    vec2 l = 1.0 - smoothstep(vec2(width) - w, vec2(width) + w, d);
    float fade = clamp(1.0 - max(w.x, w.y) * 2.0, 0.0, 1.0);
    return max(l.x, l.y) * fade;
}

vec3 patterned(vec3 base) {
#if PATTERN == 1
    {
        // Grass in broad patches and finer tufts, with faint metre lines that show the speed.
        vec2 p = vWorld.xz;
        float patches = valueNoise(p * 0.045) * 0.55 + valueNoise(p * 0.21) * 0.3 + valueNoise(p * 1.3) * 0.15;
        base *= vec3(0.76, 0.8, 0.8) + vec3(0.46, 0.38, 0.3) * patches;
        return base * (1.0 - 0.07 * lines(p, 0.015));
    }
#elif PATTERN == 2
    {
        float across = vLocal.x * vObjectScale.x;
        float along = vLocal.z * vObjectScale.z;
        float halfWidth = 0.5 * vObjectScale.x;
        vec3 paint = vec3(0.92, 0.92, 0.88);
        // Asphalt grain and the darker tracks the tyres wear into each lane.
        vec2 p = vec2(across, along);
        base *= 0.93 + 0.1 * valueNoise(p * 2.7) + 0.04 * valueNoise(p * 0.3);
        float lane = abs(abs(across) - halfWidth * 0.5);
        float track = 1.0 - smoothstep(0.2, 0.45, abs(lane - 0.85));
        base *= 1.0 - 0.08 * track;
        float aa = fwidth(across);
        float dash = step(0.5, fract(along / 6.0)) * (1.0 - smoothstep(0.12 - aa, 0.12 + aa, abs(across)));
        float edge = smoothstep(halfWidth - 0.45 - aa, halfWidth - 0.45 + aa, abs(across)) *
                     (1.0 - smoothstep(halfWidth - 0.3 - aa, halfWidth - 0.3 + aa, abs(across)));
        return mix(base, paint, max(dash, edge));
    }
#else
    return base;
#endif
}

void main() {
    vec3 base = patterned(vTint.rgb * vColor);
    vec3 color;
    if (vUnlit > 0.5) {
        color = base;
    } else {
        vec3 n = normalize(vNormal);
        if (!gl_FrontFacing) n = -n;
        float facing = dot(n, uTowardSun);
        float direct = max(facing, 0.0);
        float visible = direct > 0.0 ? sunVisibility(1.0 - facing) : 1.0;
        float sun = direct * mix(1.0 - uShadowStrength, 1.0, visible);
        // Light from the sky above and bounced off the ground below; walls catch some of both.
        vec3 ambient = mix(uGroundColor, uSkyColor, n.y * 0.5 + 0.5) * uAmbient * (1.1 + 0.5 * (1.0 - abs(n.y)));
        color = base * (ambient + uSunColor * sun + lampLight(n));
    }
    float distance = length(vWorld - uCameraPosition);
    float fog = clamp((distance - uFogStart) / max(uFogEnd - uFogStart, 1.0), 0.0, 1.0);
    fragColor = vec4(mix(color, uFogColor, fog * fog), vTint.a);
}
)";

const char* const kShadowVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 3) in mat4 iModel;
uniform mat4 uLightViewProjection;
void main() { gl_Position = uLightViewProjection * (iModel * vec4(aPosition, 1.0)); }
)";

const char* const kShadowFragment = R"(#version 330 core
void main() {}
)";

const char* const kSkyVertex = R"(#version 330 core
out vec2 vNdc;
void main() {
    // One triangle that covers the screen, at the far plane so that only empty pixels shade.
    vec2 p = vec2((gl_VertexID == 1) ? 3.0 : -1.0, (gl_VertexID == 2) ? 3.0 : -1.0);
    vNdc = p;
    gl_Position = vec4(p, 1.0, 1.0);
}
)";

const char* const kSkyFragmentBody = R"(
in vec2 vNdc;
uniform mat4 uInverseViewProjection;
uniform vec3 uZenith;
uniform vec3 uHorizon;
uniform vec3 uGroundHaze;
uniform vec3 uTowardSun;
uniform vec3 uSunColor;
out vec4 fragColor;

void main() {
    vec4 nearPoint = uInverseViewProjection * vec4(vNdc, -1.0, 1.0);
    vec4 farPoint = uInverseViewProjection * vec4(vNdc, 1.0, 1.0);
    vec3 dir = normalize(farPoint.xyz / farPoint.w - nearPoint.xyz / nearPoint.w);
    float h = dir.y;
    vec3 color = h >= 0.0 ? mix(uHorizon, uZenith, pow(h, 0.6))
                          : mix(uHorizon, uGroundHaze, clamp(-h * 6.0, 0.0, 1.0));
    float s = max(dot(dir, uTowardSun), 0.0);
    color += uSunColor * (pow(s, 900.0) * 3.0 + pow(s, 12.0) * 0.18);
    if (h > 0.0) {
        // Fair-weather clouds on a far flat layer, thinning toward the horizon.
        vec2 uv = dir.xz / (h + 0.08) * 1.6;
        float c = valueNoise(uv) * 0.5 + valueNoise(uv * 2.3 + 7.0) * 0.3 + valueNoise(uv * 5.1 + 3.0) * 0.2;
        float cloud = smoothstep(0.52, 0.78, c) * smoothstep(0.02, 0.25, h);
        color = mix(color, vec3(1.0, 1.0, 0.98), cloud * 0.75);
    }
    fragColor = vec4(color, 1.0);
}
)";

std::string surfaceFragment(int pattern) {
    return std::string(kVersion) + "#define PATTERN " + std::to_string(pattern) + "\n" + kValueNoise +
           kSurfaceFragmentBody;
}

std::string skyFragment() { return std::string(kVersion) + kValueNoise + kSkyFragmentBody; }

}  // namespace hb::engine::shaders
