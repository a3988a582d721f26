#pragma once
// Anti-aliasing as one pass over the finished 3D picture: where the brightness changes sharply
// it blends along the edge (the well-known fast approximate method). On the software renderer
// this costs a small part of what multisampling does, which is why the quality levels use it.
#include "engine/render/Shader.h"

namespace hb::engine {

class EdgeSmoothing {
public:
    EdgeSmoothing() = default;
    ~EdgeSmoothing();
    EdgeSmoothing(const EdgeSmoothing&) = delete;
    EdgeSmoothing& operator=(const EdgeSmoothing&) = delete;

    bool init(std::string& error);
    // Draws `sceneTexture` smoothed into the framebuffer bound now (same size).
    void apply(unsigned sceneTexture, int width, int height);

private:
    Shader shader_;
    unsigned vao_ = 0;
};

}  // namespace hb::engine
