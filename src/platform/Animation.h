#pragma once
// The legacy animation component: plays one keyframed clip at a time on its object (a weapon
// turning on its stand, a prop's idle swing). `clip` names the clip played when the object is
// switched on with `playAutomatically`; play(name) starts any clip by name: one of `clips`,
// or else the clip asset of that name.
//
// Clips advance in the animators' pass of the frame, on game time. A clip that does not loop
// stops at its end and leaves the object in its last pose.
#include <memory>
#include <string>

#include "platform/AnimationClip.h"
#include "platform/Component.h"

namespace hb {

class Animation : public Component {
public:
    std::string clip;
    Array<std::shared_ptr<AnimationClip>> clips;
    bool playAutomatically = true;

    Animation();

    // Starts the named clip from its beginning; an unknown name is reported and nothing plays.
    void play(const std::string& clipName);
    // Plays `clip`.
    void playDefault() { play(clip); }
    void stop();
    bool isPlaying(const std::string& clipName) const;
    bool isPlaying() const { return playing_ != nullptr; }
    // The clip playing, or empty.
    std::string playingClip() const;

    void onEnable() override;

    // ---- engine: the animators' pass ----
    void advance(float dt);

    static void describe(Describer<Animation>& d);

private:
    std::shared_ptr<AnimationClip> findClip(const std::string& name);

    std::shared_ptr<AnimationClip> playing_;
    float time_ = 0;
};

}  // namespace hb
