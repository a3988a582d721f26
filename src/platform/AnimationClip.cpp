/*
 * Turns a clip and a time into a pose. sample takes the tracks in order, finds each target below
 * the root and writes the vector that valueAt returns. No clock is kept here, so the caller
 * handles looping. When two tracks set the same property of one object, the later one wins.
 */
#include "platform/AnimationClip.h"

#include "platform/GameObject.h"
#include "platform/Log.h"

namespace hb {

void AnimationKey::describe(Describer<AnimationKey>& d) {
    d.field("time", &AnimationKey::time);
    d.field("value", &AnimationKey::value);
}
HB_RECORD(AnimationKey);

void AnimationTrack::describe(Describer<AnimationTrack>& d) {
    d.field("path", &AnimationTrack::path);
    d.field("property", &AnimationTrack::property);
    d.field("keys", &AnimationTrack::keys);
}
HB_RECORD(AnimationTrack);

Vec3 AnimationTrack::valueAt(float time) const {
    if (keys.empty()) return {0, 0, 0};
    const auto& k = keys.vector();
    if (time <= k.front().time) return k.front().value;
    // Keys must be in rising time order, because the first key at or after the time ends the
    // search. With value 0 at 0 s and 360 at 1.5 s, time 0.5 gives f = 1/3 and so 120.
    for (std::size_t i = 1; i < k.size(); ++i) {
        if (time > k[i].time) continue;
        const float span = k[i].time - k[i - 1].time;
        const float f = span > 0 ? (time - k[i - 1].time) / span : 1;
        return math::lerp(k[i - 1].value, k[i].value, f);
    }
    return k.back().value;
}

void AnimationClip::sample(GameObject& root, float time) const {
    for (const auto& track : tracks) {
        Transform* t = track.path.empty() ? &root.transform : root.transform.find(track.path);
        const bool known = track.property == "localPosition" || track.property == "localEulerAngles" ||
                           track.property == "localScale";
        if (!t || !known) {
            // The flag belongs to the clip, not the track, so a second bad track is skipped
            // without a line of its own.
            if (!reported_)
                Log::warning(fmt::format("Clip \"{}\" on '{}': track {} \"{}\" cannot be played", clipName(),
                                         root.path(), track.property, track.path));
            reported_ = true;
            continue;
        }
        const Vec3 v = track.valueAt(time);
        if (track.property == "localPosition") t->localPosition = v;
        else if (track.property == "localEulerAngles") t->setLocalEulerAngles(v);
        else t->localScale = v;
    }
}

void AnimationClip::describe(Describer<AnimationClip>& d) {
    d.field("length", &AnimationClip::length);
    d.field("loop", &AnimationClip::loop);
    d.field("tracks", &AnimationClip::tracks);
}
HB_ASSET(AnimationClip);

}  // namespace hb
