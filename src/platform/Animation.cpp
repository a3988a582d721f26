/*
 * Keeps a clock for one clip and writes that clip's pose onto the object. play resets the clock
 * and poses the object at once, and advance moves the clock and samples again. playing_ doubles as
 * the running flag, so clearing it ends playback.
 */
#include "platform/Animation.h"

#include <cmath>

#include "engine/anim/AnimatorSystem.h"
#include "platform/GameObject.h"
#include "platform/Log.h"

namespace hb {

Animation::Animation() { engine::ensureAnimatorSystem(); }

std::shared_ptr<AnimationClip> Animation::findClip(const std::string& name) {
    // A listed clip wins over an asset of the same name.
    for (const auto& c : clips)
        if (c && c->assetName == name) return c;
    return name.empty() ? nullptr : loadAsset<AnimationClip>("AnimationClip", name);
}

void Animation::play(const std::string& clipName) {
    auto c = findClip(clipName);
    // A failed lookup leaves a clip that is already playing untouched.
    if (!c) {
        Log::warning(fmt::format("Animation on '{}': no clip \"{}\" to play", gameObject().path(), clipName));
        return;
    }
    playing_ = c;
    time_ = 0;
    playing_->sample(gameObject(), 0);
}

void Animation::stop() { playing_ = nullptr; }

bool Animation::isPlaying(const std::string& clipName) const { return playing_ && playing_->assetName == clipName; }

std::string Animation::playingClip() const { return playing_ ? playing_->assetName : std::string(); }

void Animation::onEnable() {
    if (playAutomatically && !clip.empty()) play(clip);
}

void Animation::advance(float dt) {
    if (!playing_) return;
    time_ += dt;
    const float length = playing_->length;
    if (playing_->loop && length > 0) {
        // The remainder keeps the overshoot: at length 1.5, a clock of 1.6 goes on from 0.1.
        time_ = std::fmod(time_, length);
    } else if (time_ >= length) {
        playing_->sample(gameObject(), length);
        playing_ = nullptr;
        return;
    }
    playing_->sample(gameObject(), time_);
}

void Animation::describe(Describer<Animation>& d) {
    d.field("clip", &Animation::clip);
    d.field("clips", &Animation::clips);
    d.field("playAutomatically", &Animation::playAutomatically);
    d.op("play", &Animation::play);
    d.op("playDefault", &Animation::playDefault);
    d.op("stop", &Animation::stop);
}
HB_COMPONENT(Animation);

}  // namespace hb
