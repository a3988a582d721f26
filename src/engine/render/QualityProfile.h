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
};

// The profile of a level, clamped into the known levels.
const QualityProfile& qualityProfile(int level);
int qualityLevelCount();

}  // namespace hb::engine
