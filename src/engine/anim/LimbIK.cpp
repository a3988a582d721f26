#include "engine/anim/LimbIK.h"

#include <algorithm>
#include <cmath>

#define GLM_ENABLE_EXPERIMENTAL
#include <glm/gtx/quaternion.hpp>

#include "engine/anim/Gait.h"
#include "engine/model/Model.h"
#include "platform/Animator.h"

namespace hb::engine {

namespace {

constexpr float kTiny = 1e-6f;

// Any direction at right angles to `v` (a unit vector).
Vec3 anyPerpendicular(const Vec3& v) {
    const Vec3 other = std::fabs(v.y) < 0.9f ? Vec3(0, 1, 0) : Vec3(1, 0, 0);
    return glm::normalize(glm::cross(v, other));
}

// The part of `v` at right angles to the unit vector `axis`, as a unit vector (zero when none).
Vec3 across(const Vec3& v, const Vec3& axis) {
    const Vec3 p = v - axis * glm::dot(v, axis);
    const float n = glm::length(p);
    return n > kTiny ? p / n : Vec3(0);
}

// A node's rotation in model space, whatever scale its matrix carries.
Quat rotationOf(const Mat4& m) {
    glm::mat3 r{m};
    for (int i = 0; i < 3; ++i) {
        const float n = glm::length(r[i]);
        if (n > kTiny) r[i] /= n;
    }
    return glm::normalize(glm::quat_cast(r));
}

// Turns a node and everything below it by `turn` about `pivot`.
void turnBranch(const Model& model, std::vector<Mat4>& pose, int node, const Vec3& pivot, const Quat& turn) {
    const Mat4 m = glm::translate(Mat4(1), pivot) * glm::mat4_cast(turn) * glm::translate(Mat4(1), -pivot);
    std::vector<int> open{node};
    while (!open.empty()) {
        const int n = open.back();
        open.pop_back();
        pose[static_cast<std::size_t>(n)] = m * pose[static_cast<std::size_t>(n)];
        for (int c : model.nodes[static_cast<std::size_t>(n)].children) open.push_back(c);
    }
}

Vec3 placeOf(const std::vector<Mat4>& pose, int node) { return Vec3(pose[static_cast<std::size_t>(node)][3]); }

// The shortest turn taking direction `from` onto direction `to` (none when either is zero).
Quat turnBetween(const Vec3& from, const Vec3& to) {
    if (glm::length(from) < kTiny || glm::length(to) < kTiny) return Quat(1, 0, 0, 0);
    return glm::rotation(glm::normalize(from), glm::normalize(to));
}

struct Limb {
    AvatarIKGoal goal;
    AvatarIKHint hint;
    const char* bones[3];
};

// The figures' rigs name their bones the same way: the loader has already made ".L" the
// figure's own left.
constexpr Limb kLimbs[] = {
    {AvatarIKGoal::LeftHand, AvatarIKHint::LeftElbow, {"UpperArm.L", "LowerArm.L", "Hand.L"}},
    {AvatarIKGoal::RightHand, AvatarIKHint::RightElbow, {"UpperArm.R", "LowerArm.R", "Hand.R"}},
    {AvatarIKGoal::LeftFoot, AvatarIKHint::LeftKnee, {"Thigh.L", "Shin.L", "Foot.L"}},
    {AvatarIKGoal::RightFoot, AvatarIKHint::RightKnee, {"Thigh.R", "Shin.R", "Foot.R"}},
};

}  // namespace

TwoBonePose solveTwoBone(const Vec3& root, const Vec3& mid, const Vec3& end, const Vec3& goal,
                         const Vec3& hint, float hintWeight) {
    const float a = glm::length(mid - root), b = glm::length(end - mid);
    if (a < kTiny || b < kTiny) return {root, mid, end};
    Vec3 dir = goal - root;
    float d = glm::length(dir);
    if (d > kTiny) dir /= d;
    else if (glm::length(end - root) > kTiny) dir = glm::normalize(end - root);
    else dir = (mid - root) / a;
    // Out of reach: straight toward the goal. Nearer than the bones can fold: folded.
    d = std::clamp(d, std::fabs(a - b), a + b);

    // The elbow bends the way it already does, turned toward the hint as far as it weighs.
    const float w = std::clamp(hintWeight, 0.0f, 1.0f);
    Vec3 bend = across(mid - root, dir) * (1 - w) + across(hint - root, dir) * w;
    if (glm::length(bend) < kTiny) bend = across(mid - root, dir);
    bend = glm::length(bend) < kTiny ? anyPerpendicular(dir) : glm::normalize(bend);

    const float cosRoot = std::clamp((a * a + d * d - b * b) / (2 * a * d + kTiny), -1.0f, 1.0f);
    const float sinRoot = std::sqrt(std::max(0.0f, 1 - cosRoot * cosRoot));
    return {root, root + dir * (a * cosRoot) + bend * (a * sinRoot), root + dir * d};
}

bool applyLimbIK(const Model& model, std::vector<Mat4>& pose, const Mat4& modelToWorld, const Animator& animator) {
    if (pose.size() != model.nodes.size()) return false;
    // A walker that barely moves fades to its idle pose first: hands and feet are pinned on
    // the pose that is drawn.
    blendTowardIdle(model, pose, animator);
    const Mat4 toModel = glm::inverse(modelToWorld);
    const Quat toModelTurn = rotationOf(toModel);
    bool moved = false;
    for (const Limb& limb : kLimbs) {
        const IKGoal& goal = animator.ikGoal(limb.goal);
        const float reach = std::clamp(goal.positionWeight, 0.0f, 1.0f);
        const float turnWeight = std::clamp(goal.rotationWeight, 0.0f, 1.0f);
        if (reach <= 0 && turnWeight <= 0) continue;
        const int upper = model.findNode(limb.bones[0]), lower = model.findNode(limb.bones[1]),
                  tip = model.findNode(limb.bones[2]);
        if (upper < 0 || lower < 0 || tip < 0) continue;
        moved = true;
        if (reach > 0) {
            const Vec3 root = placeOf(pose, upper), mid = placeOf(pose, lower), end = placeOf(pose, tip);
            const Vec3 target = glm::mix(end, Vec3(toModel * Vec4(goal.position, 1)), reach);
            const IKHint& hint = animator.ikHint(limb.hint);
            const TwoBonePose solved = solveTwoBone(root, mid, end, target, Vec3(toModel * Vec4(hint.position, 1)),
                                                    hint.positionWeight);
            turnBranch(model, pose, upper, root, turnBetween(mid - root, solved.mid - root));
            const Vec3 elbow = placeOf(pose, lower);
            turnBranch(model, pose, lower, elbow, turnBetween(placeOf(pose, tip) - elbow, solved.end - elbow));
        }
        if (turnWeight > 0) {
            // The goal's turn is the hand's (or foot's) from the way the model holds it at rest.
            const Quat now = rotationOf(pose[static_cast<std::size_t>(tip)]);
            const Quat wanted = glm::normalize(toModelTurn * goal.rotation) * rotationOf(model.rest[static_cast<std::size_t>(tip)]);
            const Quat turned = glm::slerp(now, wanted, turnWeight);
            turnBranch(model, pose, tip, placeOf(pose, tip), glm::normalize(turned * glm::inverse(now)));
        }
    }
    return moved;
}

}  // namespace hb::engine
