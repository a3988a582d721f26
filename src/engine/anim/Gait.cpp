#include "engine/anim/Gait.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>

#include "engine/model/Model.h"
#include "platform/Animator.h"

namespace hb::engine {

namespace {

// Samples over one cycle: at 240 a walk's feet move a few millimetres between two of them.
constexpr int kSamples = 240;
// How high over its lowest a foot may be and still stand on the ground (metres).
constexpr float kStanding = 0.02f;

Vec3 placeOf(const std::vector<Mat4>& pose, int node) { return Vec3(pose[static_cast<std::size_t>(node)][3]); }

struct Parts {
    Vec3 translation{0};
    Quat rotation{1, 0, 0, 0};
    Vec3 scale{1};
};

Parts partsOf(const Mat4& m) {
    Parts p;
    p.translation = Vec3(m[3]);
    glm::mat3 turn(m);
    for (int c = 0; c < 3; ++c) {
        p.scale[c] = glm::length(turn[c]);
        if (p.scale[c] > 1e-6f) turn[c] /= p.scale[c];
    }
    p.rotation = glm::normalize(glm::quat_cast(turn));
    return p;
}

Mat4 matrixOf(const Parts& p) {
    return glm::translate(Mat4(1), p.translation) * glm::mat4_cast(p.rotation) * glm::scale(Mat4(1), p.scale);
}

}  // namespace

Gait measureGait(const Model& model, const ModelClip& clip) {
    Gait gait;
    const int feet[2] = {model.findNode("Foot.L"), model.findNode("Foot.R")};
    if (feet[0] < 0 || feet[1] < 0 || clip.duration <= 0) return gait;
    std::vector<Vec3> path[2];
    for (int i = 0; i <= kSamples; ++i) {
        const std::vector<Mat4> pose = model.globalPose(&clip, clip.duration * static_cast<float>(i) / kSamples);
        for (int k = 0; k < 2; ++k) path[k].push_back(placeOf(pose, feet[k]));
    }
    // A foot stands while it is down near the lowest it gets and goes back under the figure
    // (coming down it still swings forward); the figure moves forward (+z) as fast as the
    // standing foot moves back.
    float back = 0, standing = 0;
    for (const auto& foot : path) {
        float lowest = foot[0].y;
        for (const Vec3& p : foot) lowest = std::min(lowest, p.y);
        for (std::size_t i = 1; i < foot.size(); ++i) {
            const bool down = foot[i].y <= lowest + kStanding && foot[i - 1].y <= lowest + kStanding;
            if (!down || foot[i].z >= foot[i - 1].z) continue;
            back += foot[i - 1].z - foot[i].z;
            standing += clip.duration / kSamples;
        }
    }
    if (standing <= 0) return gait;
    const float stride = back / standing * clip.duration;
    if (stride < kMinStride) return gait;
    gait.stride = stride;
    gait.cycle = clip.duration;
    return gait;
}

Gait gaitOf(const std::string& modelPath, const std::string& clip) {
    struct Measured {
        std::weak_ptr<const Model> model;
        Gait gait;
    };
    static std::map<std::string, Measured> measured;
    std::string error;
    const std::shared_ptr<const Model> model = cachedModel(modelPath, error);
    if (!model) return {};
    Measured& m = measured[modelPath + "|" + clip];
    if (m.model.lock() != model) {
        // First asked, or the file was read again since.
        m.model = model;
        const ModelClip* c = model->findClip(clip);
        m.gait = c ? measureGait(*model, *c) : Gait{};
    }
    return m.gait;
}

void blendTowardIdle(const Model& model, std::vector<Mat4>& pose, const Animator& animator) {
    const float weight = std::clamp(animator.idleWeight(), 0.0f, 1.0f);
    if (weight <= 0 || pose.size() != model.nodes.size()) return;
    const ModelClip* idle = model.findClip(animator.idleClip());
    if (!idle) return;
    float t = std::max(animator.idleTime(), 0.0f);
    if (idle->duration > 0) t = std::fmod(t, idle->duration);
    const std::vector<Mat4> still = model.globalPose(idle, t);
    std::vector<Mat4> mixed(pose.size(), Mat4(1));
    // Parents first: each bone's own matrix under its parent is mixed, then placed under the
    // parent as mixed, so a limb turns as a whole instead of its joints drifting apart.
    std::function<void(int, int)> walk = [&](int i, int parent) {
        const auto at = static_cast<std::size_t>(i);
        const Mat4 ownDrawn = parent < 0 ? pose[at] : glm::inverse(pose[static_cast<std::size_t>(parent)]) * pose[at];
        const Mat4 ownStill = parent < 0 ? still[at] : glm::inverse(still[static_cast<std::size_t>(parent)]) * still[at];
        const Parts a = partsOf(ownDrawn), b = partsOf(ownStill);
        const Parts m{glm::mix(a.translation, b.translation, weight), glm::slerp(a.rotation, b.rotation, weight),
                      glm::mix(a.scale, b.scale, weight)};
        mixed[at] = (parent < 0 ? Mat4(1) : mixed[static_cast<std::size_t>(parent)]) * matrixOf(m);
        for (int c : model.nodes[at].children) walk(c, i);
    };
    for (int r : model.roots) walk(r, -1);
    pose = std::move(mixed);
}

}  // namespace hb::engine
