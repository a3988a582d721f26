#pragma once
// One frame's worth of drawing, gathered from the scene: the view, the sun and the meshes to
// draw. The drawer needs nothing else, so it can be tested and benchmarked without a world.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/Math.h"

namespace hb::engine {

class GpuMesh;
class GpuTexture;

struct DrawItem {
    const GpuMesh* mesh = nullptr;
    Mat4 model{1};
    Vec4 color{1, 1, 1, 1};  // material colour times tint
    Vec3 scale{1, 1, 1};     // the object's scale, for patterns measured in metres
    int pattern = 0;         // 0 plain, 1 ground grid, 2 road
    bool unlit = false;
    bool castShadows = true;
    const GpuTexture* texture = nullptr;  // base colour picture, multiplied in
    Vec3 emissive{0, 0, 0};               // glow added after the light
    bool decal = false;                   // drawn pulled toward the camera, over what it lies on
    int bones = -1;                       // skinned: index into FrameScene::bonePalettes
    float distance = 0;      // from the camera, for sorting see-through items
    float order = 0;         // drawing order of solid items: near first, ground and roads last
};

// One particle to draw: a soft round billboard.
struct Puff {
    Vec3 position{0, 0, 0};
    float size = 0.5f;
    Vec4 color{1, 1, 1, 1};
};

// A spot or point light of the frame, in world space.
struct Lamp {
    Vec3 position{0, 0, 0};
    Vec3 direction{0, 0, 1};  // spots: along the cone's axis
    Vec3 color{1, 1, 1};      // colour times intensity
    float range = 10;
    float cosOuter = -2;      // spots: cosine of half the opening angle; below -1 for a point light
};

constexpr int kMaxLamps = 4;

struct FrameScene {
    Mat4 view{1};
    Mat4 projection{1};
    Vec3 cameraPosition{0, 0, 0};
    Vec3 cameraForward{0, 0, 1};
    bool solidBackground = false;
    Vec3 background{0.55f, 0.7f, 0.9f};

    Vec3 towardSun = glm::normalize(Vec3(-0.4f, 0.75f, -0.5f));
    Vec3 sunColor{1, 0.96f, 0.88f};
    float ambient = 0.5f;
    bool shadows = true;
    float shadowStrength = 0.75f;

    std::vector<Lamp> lamps;  // at most kMaxLamps, the nearest to the camera

    float fogStart = 150;
    float fogEnd = 450;

    std::vector<Puff> puffs;
    // One set of bone matrices per skinned item (each moves its mesh in the item's frame).
    std::vector<std::vector<Mat4>> bonePalettes;

    std::vector<DrawItem> opaque;
    std::vector<DrawItem> transparent;
    std::vector<DrawItem> shadowCasters;  // what moves, near the view: drawn every frame
    // The casters that stand still, all of them; drawn into the shadow map's fixed layer only
    // when `fixedVersion` changes (see FixedCasters.h). Empty when nothing is known to be fixed.
    std::shared_ptr<const std::vector<DrawItem>> fixedCasters;
    std::uint64_t fixedVersion = 0;
};

}  // namespace hb::engine
