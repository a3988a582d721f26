#pragma once
// Draws the particle systems' puffs (tyre smoke, dust) as soft round billboards facing the
// camera, far ones first, over the solid scene without hiding one another.
#include <vector>

#include "engine/render/FrameScene.h"
#include "engine/render/Shader.h"

namespace hb::engine {

class PuffDrawer {
public:
    PuffDrawer() = default;
    ~PuffDrawer();
    PuffDrawer(const PuffDrawer&) = delete;
    PuffDrawer& operator=(const PuffDrawer&) = delete;

    bool init(std::string& error);
    void draw(const FrameScene& scene, const Vec3& fogColor);

private:
    Shader shader_;
    unsigned vao_ = 0, vbo_ = 0;
    std::vector<float> vertices_;
};

}  // namespace hb::engine
