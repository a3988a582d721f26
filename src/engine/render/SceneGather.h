#pragma once
// Reads the current world into a FrameScene: the drawing camera, the sun and every mesh
// renderer that is enabled in an active object, left out when it lies outside the view or
// beyond the draw distance or too small to see.
#include "engine/render/FixedCasters.h"
#include "engine/render/FrameScene.h"
#include "engine/render/MergedScenery.h"
#include "engine/render/MeshLibrary.h"
#include "engine/render/QualityProfile.h"

namespace hb {
class Camera;
}

namespace hb::engine {

struct GatherStats {
    int drawn = 0;
    int culled = 0;
    int fixedCasters = 0;  // renderers whose shadows stand in the fixed layer
    int merged = 0;        // items drawn through the still scenery's merged meshes
    int mergedMeshes = 0;  // merged meshes in view
};

// How the still scenery is drawn: merged (see MergedScenery.h) when `merged` is given. The
// frame's own view keeps the set up to date (`update`); another view of the same frame, drawn
// after it (a mirror's), reads it.
struct StillScenery {
    MergedScenery* merged = nullptr;
    bool update = true;
};

// With `fixed`, the shadow casters that stand still are kept there across frames and handed
// to the drawer as FrameScene::fixedCasters; without it every caster is drawn each frame.
FrameScene gatherScene(MeshLibrary& meshes, const QualityProfile& quality, float aspect,
                       GatherStats* stats = nullptr, FixedCasters* fixed = nullptr, StillScenery still = {});
// The same, seen through a camera of its own (a mirror's) rather than the drawing camera.
FrameScene gatherScene(MeshLibrary& meshes, const QualityProfile& quality, float aspect,
                       GatherStats* stats, FixedCasters* fixed, Camera* camera, StillScenery still = {});

}  // namespace hb::engine
