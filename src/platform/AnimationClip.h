#pragma once
// A keyframed clip for the legacy Animation component: tracks that move, turn or scale the
// animated object or one of its children over time. Clips are data assets, known by their
// name (assets/data/NAME.json, type "AnimationClip"):
//
//   {"length": 1.5, "loop": false, "tracks": [
//       {"path": "Barrel", "property": "localEulerAngles",
//        "keys": [{"time": 0, "value": [0, 0, 0]}, {"time": 1.5, "value": [0, 0, 360]}]}]}
//
// Between keys the value moves in a straight line; before the first and after the last key it
// holds that key's value.
#include <string>

#include "platform/Asset.h"
#include "platform/Describe.h"

namespace hb {

class GameObject;

struct AnimationKey {
    float time = 0;
    Vec3 value{0, 0, 0};
    static void describe(Describer<AnimationKey>& d);
};

// property: "localPosition", "localEulerAngles" or "localScale"; path: a child by slash
// path below the animated object, empty for the object itself.
struct AnimationTrack {
    std::string path;
    std::string property = "localPosition";
    Array<AnimationKey> keys;
    static void describe(Describer<AnimationTrack>& d);

    Vec3 valueAt(float time) const;
};

class AnimationClip : public Asset {
public:
    float length = 1;
    bool loop = false;
    Array<AnimationTrack> tracks;

    const std::string& clipName() const { return assetName; }
    // Poses `root` and its children as the clip stands at `time` seconds. A track naming a
    // child that is not there, or an unknown property, is reported once and skipped.
    void sample(GameObject& root, float time) const;

    static void describe(Describer<AnimationClip>& d);

private:
    mutable bool reported_ = false;
};

}  // namespace hb
