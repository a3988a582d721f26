#pragma once
// Two-bone inverse kinematics for skinned figures: bends an arm (upper arm, forearm, hand) or a
// leg (thigh, shin, foot) so its end reaches the goal an animator's IK pass recorded, with the
// elbow or knee turned toward its hint. Used when a skinned model is drawn; the animation
// itself stays untouched.
#include <vector>

#include "platform/Math.h"

namespace hb {
class Animator;
}

namespace hb::engine {

struct Model;

// Where the three joints of a limb end up.
struct TwoBonePose {
    Vec3 root, mid, end;
};

// Solves one limb: `root`, `mid` and `end` are the joints as they stand, `goal` where the end
// should go and `hint` the point the middle joint bends toward (weighted by `hintWeight`; at 0
// the limb keeps bending the way it already does). The bone lengths are kept: a goal out of
// reach stretches the limb straight toward it, a goal too close folds it as far as it goes.
TwoBonePose solveTwoBone(const Vec3& root, const Vec3& mid, const Vec3& end, const Vec3& goal,
                         const Vec3& hint, float hintWeight);

// Poses `pose` (the model's node matrices in model space, as Model::globalPose gives them)
// first toward the idle clip as far as the animator's gait fades it (see Gait.h), then toward
// the hand and foot goals the animator's last IK pass set, for every limb the model has
// bones for ("UpperArm.L", "LowerArm.L", "Hand.L", … "Thigh.R", "Shin.R", "Foot.R").
// `modelToWorld` places the model in the world, where the goals are. Nodes below a moved bone
// move with it. Returns whether any limb was moved.
bool applyLimbIK(const Model& model, std::vector<Mat4>& pose, const Mat4& modelToWorld, const Animator& animator);

}  // namespace hb::engine
