/*
 * Holds the GLSL for surfaces, their shadows and the sky, and computes the noise and cloud
 * pictures that GLSL samples. Most sources are bodies without a version line; the builder
 * functions put the version and a set of 0 or 1 switches and sizes in front, so one body yields
 * many variants. Constants shared with the C++ side reach the GLSL through those defines, which
 * keeps array sizes and texture scales in step. The pictures come from one lattice hash, so they
 * are the same on each run, and their lattices wrap so that they tile without a seam.
 */
#include "engine/render/Shaders.h"

#include <algorithm>
#include <cmath>

namespace hb::engine::shaders {

namespace {

// GLSL wants the version directive ahead of all other code, so the builders start with this and
// the bodies leave it out.
const char* const kVersion = "#version 330 core\n";

// Smooth value noise in 0..1 (grass patches, asphalt grain, clouds), read from the tiling
// noise picture made at start (see noiseTexels): one filtered read where working it out took
// four hashes and three blends a pixel. Each channel is a noise of its own, so octaves read from
// different channels do not repeat together.
const char* const kValueNoise = R"(
uniform sampler2D uNoise;
vec4 valueNoise4(vec2 p) { return texture(uNoise, p * (1.0 / float(NOISE_CELLS))); }
)";

}  // namespace

// A matrix attribute takes one location per column: iModel fills 3 to 6 and iNormalMatrix 7 to 9,
// which is why iColor starts at 10. The last one, 15, is the highest that every GL 3.3 driver must
// offer, so there is no room for another attribute. Bone weights are used as given and should sum
// to 1, or the vertex is pulled toward or away from the origin. vLocal is taken before iModel, so
// it lacks the object's scale and the road pattern multiplies that back in. With VERTEX_LIGHT, a
// wall (n.y 0) gets an even mix of sky and ground times 1.6, a flat top pure sky times 1.1.
const char* const kSurfaceVertexBody = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec3 aColor;
// One copy of the mesh: where it stands, how its normals turn, its colour, scale and glow.
layout(location = 3) in mat4 iModel;
layout(location = 7) in mat3 iNormalMatrix;
layout(location = 10) in vec4 iColor;
layout(location = 11) in vec4 iScaleUnlit;
layout(location = 12) in vec4 iEmissive;
#if TEXTURED
layout(location = 13) in vec2 aUv;
out vec2 vUv;
#endif
#if SKINNED
// A skinned mesh: each vertex follows up to four of its figure's bones.
layout(location = 14) in vec4 aJoints;
layout(location = 15) in vec4 aWeights;
uniform mat4 uBones[BONES];
#endif
uniform mat4 uViewProjection;
uniform mat4 uLightViewProjection;
#if VERTEX_LIGHT
// The sun and the sky's light at the vertex: the art's faces are flat, so a face's corners share
// its normal and the light across it is what each pixel would work out.
uniform vec3 uTowardSun;
uniform float uAmbient;
uniform vec3 uSkyColor;
uniform vec3 uGroundColor;
out vec3 vAmbient;
out float vDirect;
#endif
out vec3 vWorld;
out vec3 vNormal;
out vec3 vColor;
out vec3 vLocal;
out vec4 vLightClip;
flat out vec4 vTint;
flat out vec3 vObjectScale;
flat out float vUnlit;
flat out vec3 vEmissive;
void main() {
#if SKINNED
    mat4 skin = uBones[int(aJoints.x)] * aWeights.x + uBones[int(aJoints.y)] * aWeights.y +
                uBones[int(aJoints.z)] * aWeights.z + uBones[int(aJoints.w)] * aWeights.w;
    vec3 position = (skin * vec4(aPosition, 1.0)).xyz;
    vec3 normal = mat3(skin) * aNormal;
#else
    vec3 position = aPosition;
    vec3 normal = aNormal;
#endif
    vec4 world = iModel * vec4(position, 1.0);
    vWorld = world.xyz;
    vNormal = iNormalMatrix * normal;
    vColor = aColor;
    vTint = iColor;
    vObjectScale = iScaleUnlit.xyz;
    vUnlit = iScaleUnlit.w;
    vEmissive = iEmissive.rgb;
    vLocal = position;
#if TEXTURED
    vUv = aUv;
#endif
    vLightClip = uLightViewProjection * world;
#if VERTEX_LIGHT
    vec3 n = normalize(vNormal);
    bool unlit = iScaleUnlit.w > 0.5;
    vDirect = unlit ? 0.0 : max(dot(n, uTowardSun), 0.0);
    vAmbient = unlit ? vec3(1.0)
                     : mix(uGroundColor, uSkyColor, n.y * 0.5 + 0.5) * uAmbient * (1.1 + 0.5 * (1.0 - abs(n.y)));
#endif
    gl_Position = uViewProjection * world;
}
)";

// The lamp arrays hold four entries, so uLampCount must not exceed 4. A lamp's light falls to zero
// at its range: at half of it, fall is 0.75 and its square 0.5625. Points outside the shadow map
// count as sunlit, and the depth bias grows as the face turns from the sun, to keep it from
// shading itself. Road dashes fill the second half of each 6 m: along = 4 gives 0.67 and is
// painted, along = 2 gives 0.33 and is not. Fog is squared to stay thin nearby: halfway between
// start and end it covers a quarter. Its divisor is at least 1, so equal distances cannot divide
// by zero.
const char* const kSurfaceFragmentBody = R"(
in vec3 vWorld;
#if VERTEX_LIGHT
in vec3 vAmbient;
in float vDirect;
#else
in vec3 vNormal;
#endif
in vec3 vColor;
in vec3 vLocal;
in vec4 vLightClip;
flat in vec4 vTint;
flat in vec3 vObjectScale;
flat in float vUnlit;
flat in vec3 vEmissive;
#if TEXTURED
in vec2 vUv;
uniform sampler2D uBaseTexture;
#endif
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
uniform int uShadowTaps;  // 1, or 4 for the softest edges
uniform sampler2DShadow uShadowMap;
uniform vec3 uCameraPosition;
uniform vec3 uFogColor;
uniform float uFogStart;
uniform float uFogEnd;
out vec4 fragColor;
#if LAMPS
// Spot and point lamps (head lamps and the like): position, cone axis, colour, range, and the
// cosine of the cone's half angle (below -1 for a point lamp). The variant without them is drawn
// when no lamp reaches into the view, and on the levels that leave the lamps' light out.
uniform int uLampCount;
uniform vec3 uLampPosition[4];
uniform vec3 uLampDirection[4];
uniform vec3 uLampColor[4];
uniform float uLampRange[4];
uniform float uLampCosOuter[4];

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
#endif

float sunVisibility(float slope) {
    if (uShadows == 0) return 1.0;
    vec3 p = vLightClip.xyz / vLightClip.w * 0.5 + 0.5;
    if (p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0 || p.z >= 1.0) return 1.0;
    float bias = uShadowTexel * (0.6 + 1.5 * slope);
    // One hardware-filtered tap compares four texels and blends them: edges a texel soft.
    if (uShadowTaps < 4) return textureLod(uShadowMap, vec3(p.xy, p.z - bias), 0.0);
    // Four such taps: sixteen comparisons, edges twice as soft, four times the reads.
    float lit = 0.0;
    lit += textureLod(uShadowMap, vec3(p.xy + vec2(-0.5, -0.5) * uShadowTexel, p.z - bias), 0.0);
    lit += textureLod(uShadowMap, vec3(p.xy + vec2(0.5, -0.5) * uShadowTexel, p.z - bias), 0.0);
    lit += textureLod(uShadowMap, vec3(p.xy + vec2(-0.5, 0.5) * uShadowTexel, p.z - bias), 0.0);
    lit += textureLod(uShadowMap, vec3(p.xy + vec2(0.5, 0.5) * uShadowTexel, p.z - bias), 0.0);
    return lit * 0.25;
}


// 1 on a line of the given width (in pattern units) repeating every unit, smoothed by the
// pixel footprint so that distant lines fade instead of shimmering. The edge is a straight ramp
// a pixel wide: at that width it looks as a smooth one does, for a few operations less a pixel.
float lines(vec2 coord, float width) {
    vec2 d = abs(fract(coord + 0.5) - 0.5);
    vec2 w = fwidth(coord);
    vec2 l = clamp((vec2(width) + w - d) * (0.5 / max(w, vec2(1e-5))), 0.0, 1.0);
    float fade = clamp(1.0 - max(w.x, w.y) * 2.0, 0.0, 1.0);
    return max(l.x, l.y) * fade;
}

// 1 inside a band `halfWidth` either side of 0, its edges a straight ramp of `aa` each side.
float band(float x, float halfWidth, float aa) {
    return clamp((halfWidth + aa - abs(x)) * (0.5 / max(aa, 1e-5)), 0.0, 1.0);
}

vec3 patterned(vec3 base) {
#if PATTERN == 1
    {
        // Grass in broad patches and finer tufts, with faint metre lines that show the speed.
        vec2 p = vWorld.xz;
#if VERTEX_LIGHT
        // Low and Medium leave the finest tufts' octave at its mean: one read a pixel less.
        float patches = valueNoise4(p * 0.045).r * 0.55 + valueNoise4(p * 0.21).g * 0.3 + 0.075;
#else
        float patches = valueNoise4(p * 0.045).r * 0.55 + valueNoise4(p * 0.21).g * 0.3 + valueNoise4(p * 1.3).b * 0.15;
#endif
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
#if VERTEX_LIGHT
        // Low and Medium keep the grain and leave the broad wear's octave at its mean.
        base *= 0.95 + 0.1 * valueNoise4(p * 2.7).r;
#else
        base *= 0.93 + 0.1 * valueNoise4(p * 2.7).r + 0.04 * valueNoise4(p * 0.3).g;
#endif
        float side = abs(across);
        float lane = abs(side - halfWidth * 0.5);
        float track = clamp((0.45 - abs(lane - 0.85)) * 4.0, 0.0, 1.0);
        base *= 1.0 - 0.08 * track;
        float aa = fwidth(across);
        // The centre line's dashes, 3 m of every 6, and the edge line between 0.45 and 0.3 m in.
        float dash = step(0.5, fract(along * (1.0 / 6.0))) * band(across, 0.12, aa);
        float edge = band(side - (halfWidth - 0.375), 0.075, aa);
        return mix(base, paint, max(dash, edge));
    }
#else
    return base;
#endif
}

void main() {
    vec4 tint = vTint;
#if TEXTURED
    tint *= texture(uBaseTexture, vUv);
#endif
    vec3 base = patterned(tint.rgb * vColor);
    vec3 color;
#if VERTEX_LIGHT
    // Unlit surfaces come with a full ambient and no sun.
    float visible = vDirect > 0.0 ? sunVisibility(1.0 - vDirect) : 1.0;
    color = base * (vAmbient + uSunColor * (vDirect * mix(1.0 - uShadowStrength, 1.0, visible)));
#else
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
#if LAMPS
        color = base * (ambient + uSunColor * sun + lampLight(n));
#else
        color = base * (ambient + uSunColor * sun);
#endif
    }
#endif
    // Lamps and lit chevrons glow by themselves, in shade and at night alike.
    color += vEmissive;
    float distance = length(vWorld - uCameraPosition);
    float fog = clamp((distance - uFogStart) / max(uFogEnd - uFogStart, 1.0), 0.0, 1.0);
    fragColor = vec4(mix(color, uFogColor, fog * fog), tint.a);
}
)";

// The attribute locations and the skinning sum match those of the surface body, so the same vertex
// layout serves both passes and a posed figure's shadow follows its drawn shape. A change to the
// skinning in one has to be made in the other.
const char* const kShadowVertexBody = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 3) in mat4 iModel;
#if SKINNED
layout(location = 14) in vec4 aJoints;
layout(location = 15) in vec4 aWeights;
uniform mat4 uBones[BONES];
#endif
uniform mat4 uLightViewProjection;
void main() {
#if SKINNED
    mat4 skin = uBones[int(aJoints.x)] * aWeights.x + uBones[int(aJoints.y)] * aWeights.y +
                uBones[int(aJoints.z)] * aWeights.z + uBones[int(aJoints.w)] * aWeights.w;
    vec4 position = skin * vec4(aPosition, 1.0);
#else
    vec4 position = vec4(aPosition, 1.0);
#endif
    gl_Position = uLightViewProjection * (iModel * position);
}
)";

// Writes no colour; the depth GL stores by itself is all a shadow map needs. It carries its own
// version line because no builder wraps it.
const char* const kShadowFragment = R"(#version 330 core
void main() {}
)";

// Reads no vertex attributes: the position comes from gl_VertexID alone, so the draw must issue
// SKY_CELLS_X * SKY_CELLS_Y * 6 vertices. Vertex 6, for instance, is cell 1, corner 0, which is
// grid point (1, 0). Setting z equal to w gives depth 1, the same as a buffer cleared to 1, so the
// depth test has to let equal values pass. The direction is the far point minus the near point,
// each divided by its own w, and therefore needs no camera position.
const char* const kSkyVertexBody = R"(
// A coarse grid over the screen at the far plane, so that only empty pixels shade: the gradient
// and the sun's glow change slowly across the sky, so each grid point works them out and the
// pixels between blend them; only the sun's disc and the clouds are read per pixel.
const int kCellsX = SKY_CELLS_X, kCellsY = SKY_CELLS_Y;
uniform mat4 uInverseViewProjection;
uniform vec3 uZenith;
uniform vec3 uHorizon;
uniform vec3 uGroundHaze;
uniform vec3 uTowardSun;
uniform vec3 uSunColor;
out vec3 vDirection;  // toward the sky, not normalised: it blends across the screen exactly
out vec3 vColor;
out float vCloudCover;
void main() {
    const ivec2 corners[6] = ivec2[6](ivec2(0, 0), ivec2(1, 0), ivec2(0, 1), ivec2(1, 0), ivec2(1, 1), ivec2(0, 1));
    int cell = gl_VertexID / 6;
    ivec2 at = ivec2(cell % kCellsX, cell / kCellsX) + corners[gl_VertexID % 6];
    vec2 p = vec2(at) / vec2(kCellsX, kCellsY) * 2.0 - 1.0;
    vec4 nearPoint = uInverseViewProjection * vec4(p, -1.0, 1.0);
    vec4 farPoint = uInverseViewProjection * vec4(p, 1.0, 1.0);
    vDirection = farPoint.xyz / farPoint.w - nearPoint.xyz / nearPoint.w;
    vec3 dir = normalize(vDirection);
    float h = dir.y;
    vec3 color = h >= 0.0 ? mix(uHorizon, uZenith, pow(h, 0.6))
                          : mix(uHorizon, uGroundHaze, clamp(-h * 6.0, 0.0, 1.0));
    float s = max(dot(dir, uTowardSun), 0.0);
    vColor = color + uSunColor * (pow(s, 12.0) * 0.18);
    // Clouds thin toward the horizon and are none below it.
    vCloudCover = smoothstep(0.02, 0.25, h) * 0.75;
    gl_Position = vec4(p, 1.0, 1.0);
}
)";

const char* const kSkyFragmentBody = R"(
in vec3 vDirection;
in vec3 vColor;
in float vCloudCover;
uniform vec3 uTowardSun;
uniform vec3 uSunColor;
uniform sampler2D uClouds;
out vec4 fragColor;

void main() {
    vec3 dir = normalize(vDirection);
    float s = max(dot(dir, uTowardSun), 0.0);
    vec3 color = vColor + uSunColor * (pow(s, 900.0) * 3.0);
    // Fair-weather clouds on a far flat layer: where the view's ray meets it, one read of the
    // cloud picture made at start.
    vec2 uv = dir.xz / (max(dir.y, 0.0) + 0.08) * (1.6 / float(CLOUD_PERIOD));
    float cloud = texture(uClouds, uv).r * vCloudCover;
    fragColor = vec4(mix(color, vec3(1.0, 1.0, 0.98), cloud), 1.0);
}
)";

namespace {

// The switches are written out as 0 or 1 even when off, because the bodies test their value with
// #if and not whether they are defined. BONES sizes the uBones array, so an upload of more than
// kBones matrices would not fit.
std::string header(bool skinned, bool textured) {
    return std::string(kVersion) + "#define SKINNED " + (skinned ? "1" : "0") + "\n#define TEXTURED " +
           (textured ? "1" : "0") + "\n#define BONES " + std::to_string(kBones) + "\n#define NOISE_CELLS " +
           std::to_string(kNoiseCells) + "\n";
}

// A well-mixed 32-bit hash of a lattice point and channel.
std::uint32_t latticeHash(int x, int y, int channel) {
    // The casts make the products wrap as unsigned numbers, where signed overflow would be
    // undefined. The channel counts from 1 because point (0, 0) of channel 0 would otherwise start
    // at 0, and the mixing below turns 0 into 0.
    std::uint32_t h = static_cast<std::uint32_t>(x) * 0x8da6b343u ^ static_cast<std::uint32_t>(y) * 0xd8163841u ^
                      static_cast<std::uint32_t>(channel + 1) * 0xcb1ab31fu;
    // The shifts carry high bits down and the odd multipliers carry low bits up. Each step can be
    // reversed, so two different values of h never merge into one here. Changing any constant
    // changes every noise and cloud picture.
    h ^= h >> 16;
    h *= 0x7feb352du;
    h ^= h >> 15;
    h *= 0x846ca68bu;
    h ^= h >> 16;
    return h;
}

}  // namespace

// Link this with a surfaceFragment made with the same textured and vertexLight. Otherwise the
// fragment stage reads an input, such as vUv or vAmbient, that this stage does not write, and the
// link fails.
std::string surfaceVertex(bool skinned, bool textured, bool vertexLight) {
    return header(skinned, textured) + "#define VERTEX_LIGHT " + (vertexLight ? "1" : "0") + "\n" +
           kSurfaceVertexBody;
}

// Vertex lighting switches the lamps off whatever the caller asks, since lampLight needs a normal
// per pixel and that variant receives none: lamps = true with vertexLight = true still gives LAMPS
// 0. The noise function goes after the header, whose NOISE_CELLS it uses, and before the body that
// calls it. SKINNED is passed as 0 because the fragment body never tests it.
std::string surfaceFragment(int pattern, bool textured, bool lamps, bool vertexLight) {
    return header(false, textured) + "#define PATTERN " + std::to_string(pattern) + "\n#define LAMPS " +
           (lamps && !vertexLight ? "1" : "0") + "\n#define VERTEX_LIGHT " + (vertexLight ? "1" : "0") + "\n" +
           kValueNoise + kSurfaceFragmentBody;
}

// The shadow body reads no texture coordinates, so one source serves textured and plain meshes
// alike.
std::string shadowVertex(bool skinned) { return header(skinned, false) + kShadowVertexBody; }

// The grid size is compiled in as constants, so the vertex count of the sky's draw has to come
// from the same kSkyCellsX and kSkyCellsY.
std::string skyVertex() {
    return std::string(kVersion) + "#define SKY_CELLS_X " + std::to_string(kSkyCellsX) + "\n#define SKY_CELLS_Y " +
           std::to_string(kSkyCellsY) + "\n" + kSkyVertexBody;
}

// One repeat of the cloud picture spans kNoiseCells lattice cells, so dividing by that number lets
// the body measure the sky in cells: changing kNoiseCells alters how soon the clouds repeat, not
// how large they look.
std::string skyFragment() {
    return std::string(kVersion) + "#define CLOUD_PERIOD " + std::to_string(kNoiseCells) + "\n" + kSkyFragmentBody;
}

// Returns size * size bytes, one per texel in rows, holding cloud cover from 0 (clear) to 255
// (full). A size below 1 gives an empty vector.
std::vector<std::uint8_t> cloudTexels(int size) {
    if (size < 1) return {};
    // The value noise of noiseTexels worked out at any point, `cells` lattice cells a tile.
    auto smooth = [](float f) { return f * f * (3.0f - 2.0f * f); };
    // Blends the hashes of the four lattice points around (x, y), first along x and then along y.
    // The smoothed weights level out at each lattice point, so no creases show along the cell
    // borders.
    auto noise = [&](float x, float y, int channel) {
        const float fx = std::floor(x), fy = std::floor(y);
        const float vx = smooth(x - fx), vy = smooth(y - fy);
        // The finer octaves reach far beyond the lattice, so indices are folded back into it. The
        // second modulo is for negative input, as C++ keeps the sign of the remainder: -1 becomes
        // kNoiseCells - 1.
        auto wrap = [](int i) { return ((i % kNoiseCells) + kNoiseCells) % kNoiseCells; };
        const int xa = wrap(static_cast<int>(fx)), xb = wrap(xa + 1), ya = wrap(static_cast<int>(fy)), yb = wrap(ya + 1);
        // The upper 24 bits are kept because a float holds every whole number of that size
        // exactly, so the result covers 0 to 1 with both ends included.
        auto at = [&](int i, int j) { return static_cast<float>(latticeHash(i, j, channel) >> 8) / 16777215.0f; };
        const float top = at(xa, ya) + (at(xb, ya) - at(xa, ya)) * vx;
        const float bottom = at(xa, yb) + (at(xb, yb) - at(xa, yb)) * vx;
        return top + (bottom - top) * vy;
    };
    // Three octaves of whole multiples, so the picture tiles as the noise does; the clouds are
    // where their sum rises past a threshold, with soft edges.
    std::vector<std::uint8_t> out(static_cast<std::size_t>(size) * static_cast<std::size_t>(size));
    // Lattice cells per texel: all `size` texels together span kNoiseCells cells, one full tile.
    const float step = static_cast<float>(kNoiseCells) / static_cast<float>(size);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const float u = (static_cast<float>(x) + 0.5f) * step, v = (static_cast<float>(y) + 0.5f) * step;
            // The weights add up to 1, so c stays within 0..1 like each octave, and the threshold
            // below keeps its meaning. Altering one weight without the others would shift how much
            // sky is clouded.
            const float c = noise(u, v, 0) * 0.5f + noise(u * 2 + 7, v * 2 + 7, 1) * 0.3f +
                            noise(u * 5 + 3, v * 5 + 3, 2) * 0.2f;
            // A sum of 0.52 or less is clear sky and 0.78 or more is full cloud. In between, c =
            // 0.585 gives t = 0.25, which the next line eases to 0.156 and which is stored as 40.
            // Raising 0.52 leaves fewer clouds.
            float t = std::clamp((c - 0.52f) / (0.78f - 0.52f), 0.0f, 1.0f);
            t = t * t * (3.0f - 2.0f * t);
            out[static_cast<std::size_t>(y) * static_cast<std::size_t>(size) + static_cast<std::size_t>(x)] =
                static_cast<std::uint8_t>(std::lround(t * 255.0f));
        }
    return out;
}

// Returns size * size texels of four interleaved bytes, each channel an independent noise, or an
// empty vector if either argument is below 1. The GLSL lookup divides by NOISE_CELLS, so one
// pattern unit equals one lattice cell only when `cells` is kNoiseCells.
std::vector<std::uint8_t> noiseTexels(int size, int cells) {
    if (size < 1 || cells < 1) return {};
    std::vector<std::uint8_t> out(static_cast<std::size_t>(size) * static_cast<std::size_t>(size) * 4);
    auto smooth = [](float f) { return f * f * (3.0f - 2.0f * f); };
    // With size 256 and cells 32, for example, a step is 0.125 cells, so eight texels cross each
    // cell and the first one is sampled at 0.0625.
    const float step = static_cast<float>(cells) / static_cast<float>(size);
    for (int y = 0; y < size; ++y) {
        // Texel centres, so that lattice point i sits at texture coordinate i / cells.
        const float fy = (static_cast<float>(y) + 0.5f) * step;
        const int y0 = static_cast<int>(std::floor(fy));
        const float vy = smooth(fy - static_cast<float>(y0));
        // The neighbour past the last cell is cell 0, which makes opposite edges meet. With 256
        // texels over 32 cells, row 255 lies at 31.94 and blends lattice rows 31 and 0.
        const int ya = ((y0 % cells) + cells) % cells, yb = (ya + 1) % cells;
        for (int x = 0; x < size; ++x) {
            const float fx = (static_cast<float>(x) + 0.5f) * step;
            const int x0 = static_cast<int>(std::floor(fx));
            const float vx = smooth(fx - static_cast<float>(x0));
            const int xa = ((x0 % cells) + cells) % cells, xb = (xa + 1) % cells;
            // The channel only alters the hash; the cell and the blend weights are the same for
            // all four, which is why they are worked out outside this loop.
            for (int c = 0; c < 4; ++c) {
                auto at = [&](int i, int j) { return static_cast<float>(latticeHash(i, j, c) >> 8) / 16777215.0f; };
                const float top = at(xa, ya) + (at(xb, ya) - at(xa, ya)) * vx;
                const float bottom = at(xa, yb) + (at(xb, yb) - at(xa, yb)) * vx;
                const float v = top + (bottom - top) * vy;
                // v is a blend of values in 0..1, so the rounded result fits a byte.
                out[(static_cast<std::size_t>(y) * static_cast<std::size_t>(size) + static_cast<std::size_t>(x)) * 4 +
                    static_cast<std::size_t>(c)] = static_cast<std::uint8_t>(std::lround(v * 255.0f));
            }
        }
    }
    return out;
}

// Box-filters a four-channel square picture to half its side, as for the next mip level. Feeding
// the result back in works down from 8 to 4, 2 and 1; a side of 1, an odd side or a vector of the
// wrong length gives an empty result, which can end such a loop. Each output texel averages its
// own 2 by 2 block and never reaches across the border, so a picture that tiles still does.
std::vector<std::uint8_t> halveTexels(const std::vector<std::uint8_t>& texels, int size) {
    const auto side = static_cast<std::size_t>(size);
    if (size < 2 || size % 2 != 0 || texels.size() != side * side * 4) return {};
    const std::size_t half = side / 2;
    std::vector<std::uint8_t> out(half * half * 4);
    for (std::size_t y = 0; y < half; ++y)
        for (std::size_t x = 0; x < half; ++x)
            for (std::size_t c = 0; c < 4; ++c) {
                // Widened to int so that the sum of four bytes, up to 1020, is not cut off.
                auto at = [&](std::size_t i, std::size_t j) { return static_cast<int>(texels[(j * side + i) * 4 + c]); };
                const int sum = at(2 * x, 2 * y) + at(2 * x + 1, 2 * y) + at(2 * x, 2 * y + 1) + at(2 * x + 1, 2 * y + 1);
                // Adding 2 rounds to nearest where plain division would round down and darken each
                // level a little: 10, 10, 11 and 11 sum to 42 and give 11, not 10. The largest
                // sum, 1020, still gives 255.
                out[(y * half + x) * 4 + c] = static_cast<std::uint8_t>((sum + 2) / 4);
            }
    return out;
}

}  // namespace hb::engine::shaders
