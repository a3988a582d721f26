#pragma once
// The pictures of the rear-view mirrors on screen (see platform/RearMirror.h): each mirror's
// view of the scene drawn into a texture of its own with a drawer of its own, no shadows and a
// short draw distance, lit per vertex, refreshed in turn (see draw). The widgets show them on
// the mirrors' glass.
#include <map>
#include <memory>

#include "engine/render/QualityProfile.h"
#include "engine/render/SceneGather.h"

namespace hb {
class Image;
class RearMirror;
}  // namespace hb

namespace hb::engine {

class MeshLibrary;
class SceneDrawer;

class MirrorViews {
public:
    // Mirrors show a picture from this quality level up ("High"); below it their glass is plain.
    static constexpr int kFirstLevel = 2;
    // Metres a mirror sees at most, whatever its camera's far plane: at Ultra, and at High.
    static constexpr float kReach = 90;
    static constexpr float kHighReach = 60;

    MirrorViews();
    ~MirrorViews();  // with the GL context current
    MirrorViews(const MirrorViews&) = delete;
    MirrorViews& operator=(const MirrorViews&) = delete;

    // Called once a drawn frame, before the frame itself (it binds framebuffers of its own):
    // draws the pictures of the active mirrors whose glass is on the screen when their turn has
    // come at quality `level`: one mirror every second frame, in turn (a mirror not yet drawn at
    // once).
    void draw(MeshLibrary& meshes, const QualityProfile& quality, int level, StillScenery still = {});

    // The texture that shows on this glass now (rows bottom first, as GL keeps them), 0 for
    // none: plain glass.
    unsigned pictureOn(const Image& glass) const;

private:
    struct Picture;
    void drawOne(const RearMirror& mirror, Picture& picture, MeshLibrary& meshes, const QualityProfile& quality,
                 float reach, StillScenery still);

    std::map<const RearMirror*, std::unique_ptr<Picture>> pictures_;
    std::map<const Image*, unsigned> shown_;  // this frame's glass and its texture
    std::unique_ptr<SceneDrawer> drawer_;
    bool drawerFailed_ = false;
    unsigned frame_ = 0;
};

}  // namespace hb::engine
