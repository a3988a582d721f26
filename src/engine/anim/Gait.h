#pragma once
// How far a figure's walk or run clip carries it: the ground its planted feet push back under
// it over one cycle, read from the clip's foot bones ("Foot.L", "Foot.R"). An animator plays
// such a clip at the pace the figure really covers the ground, so its feet stay where they
// stand instead of sliding, and fades to the figure's idle pose when it barely moves.
#include <memory>
#include <string>
#include <vector>

#include "platform/Math.h"

namespace hb {
class Animator;
}

namespace hb::engine {

struct Model;
struct ModelClip;

struct Gait {
    float stride = 0;  // metres the figure covers over one cycle of the clip; 0 when it is no walk
    float cycle = 0;   // seconds of one cycle at the clip's own rate
    // Metres a second the clip walks at its own rate.
    float pace() const { return cycle > 0 ? stride / cycle : 0; }
};

// Shorter than this a clip does not walk (a figure shifting its weight, aiming, breathing).
constexpr float kMinStride = 0.3f;

// Measures the clip: a foot stands while it is down (within 2 cm of the lowest it gets) and
// moves back, from where its swing forward ended to where it lifts; and
// the speed at which a standing foot moves back under the figure is the speed the figure
// walks at; over one cycle that is the stride. A clip without both foot bones, or whose feet
// do not carry the figure forward by kMinStride, is no walk.
Gait measureGait(const Model& model, const ModelClip& clip);

// The clip's gait in the model of that file, measured once per file as read; none when the
// file cannot be read or has no such clip.
Gait gaitOf(const std::string& modelPath, const std::string& clip);

// Fades `pose` (the model's node matrices in model space, posed by the animator's clip) toward
// its idle clip by the animator's idle weight, bone by bone in each bone's own frame. A model
// without the idle clip, or an animator at full stride, keeps its pose.
void blendTowardIdle(const Model& model, std::vector<Mat4>& pose, const Animator& animator);

}  // namespace hb::engine
