#pragma once
// What each graphics quality level draws.
namespace hb::engine {

struct QualityProfile {
    const char* name;
    int shadowResolution;  // texels along the shadow map's side; 0 draws no shadows
    float shadowExtent;    // metres of ground the shadow map covers each way from the focus
    float drawDistance;    // metres; farther objects are left out and hidden by fog
    int msaa;              // samples a pixel; 0 off
    bool smoothEdges;      // anti-aliasing by the edge smoothing pass (see EdgeSmoothing.h)
    // The 3D picture's side over the window's: below 1 the world is drawn with fewer pixels and
    // the post pass scales it up (see FrameTarget.h); the widgets stay at the window's size.
    float renderScale = 1.0f;
    int shadowTaps = 1;         // filtered shadow reads a pixel: 1, or 4 for softer edges
    bool mipmapBlend = false;   // textures blend two mipmap levels (else read the nearest one)
    // Lamps (head lamps and the like) light surfaces; without it their loop is left out of the
    // surface program, and only their glow shows.
    bool lampLight = true;
    // Sun and sky light worked out per vertex: the art's flat faces look the same, and each pixel
    // only reads its shadow, colour and fog. Otherwise per pixel.
    bool vertexLighting = false;
};

// The profile of a level, clamped into the known levels.
const QualityProfile& qualityProfile(int level);
int qualityLevelCount();

}  // namespace hb::engine
