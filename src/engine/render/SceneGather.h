#pragma once
// Reads the current world into a FrameScene: the drawing camera, the sun and every mesh
// renderer that is enabled in an active object, left out when it lies outside the view or
// beyond the draw distance.
#include "engine/render/FrameScene.h"
#include "engine/render/MeshLibrary.h"
#include "engine/render/QualityProfile.h"

namespace hb {
class Camera;
}

namespace hb::engine {

struct GatherStats {
    int drawn = 0;
    int culled = 0;
};

FrameScene gatherScene(MeshLibrary& meshes, const QualityProfile& quality, float aspect,
                       GatherStats* stats = nullptr);
// The same, seen through a camera of its own (a mirror's) rather than the drawing camera.
FrameScene gatherScene(MeshLibrary& meshes, const QualityProfile& quality, float aspect,
                       GatherStats* stats, Camera* camera);

}  // namespace hb::engine
