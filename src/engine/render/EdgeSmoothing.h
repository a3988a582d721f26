#pragma once
// The post pass: one full-screen pass from the finished 3D picture to the window-sized one. It
// scales the picture up when it was drawn with fewer pixels than the window, and, with
// smoothing, blends along edges where the brightness changes sharply (the well-known fast
// approximate anti-aliasing) in the same pass. On the software renderer this costs a small part
// of what multisampling does, which is why the quality levels use it.
#include "engine/render/Shader.h"

namespace hb::engine {

class EdgeSmoothing {
public:
    EdgeSmoothing() = default;
    ~EdgeSmoothing();
    EdgeSmoothing(const EdgeSmoothing&) = delete;
    EdgeSmoothing& operator=(const EdgeSmoothing&) = delete;

    // The programs are built when first needed, so none of them holds up the first frame;
    // one that does not build is logged once and the picture is copied plainly instead.
    bool init(std::string& error);
    // Draws `sceneTexture` (`sceneWidth` x `sceneHeight`) into the framebuffer bound now
    // (`width` x `height`), smoothed or only scaled.
    void apply(unsigned sceneTexture, int sceneWidth, int sceneHeight, int width, int height, bool smooth);
    // The same size and smoothed: how the pass was first used.
    void apply(unsigned sceneTexture, int width, int height) { apply(sceneTexture, width, height, width, height, true); }

private:
    // Smoothing at the same size, smoothing while scaling up, scaling up only.
    enum class Kind { Smooth, SmoothScaled, Scale };
    struct Slot {
        Shader shader;
        bool built = false, failed = false;
    };
    Shader* program(Kind kind);

    Slot slots_[3];
    unsigned vao_ = 0;
};

}  // namespace hb::engine
