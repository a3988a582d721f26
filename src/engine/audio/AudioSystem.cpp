/*
 * Advances a world's sound clock, tracks its sources through references that may go empty, and
 * hands them to the output. After late update the clock moves first, then the sources catch up
 * with it, and last the output copies their state to OpenAL. Without an output the first two steps
 * still run, so playing state advances just the same.
 */
#include "engine/audio/AudioSystem.h"

#include <algorithm>

#include "engine/audio/AudioDevice.h"
#include "engine/audio/OpenALOutput.h"
#include "platform/AudioMixer.h"
#include "platform/GameObject.h"
#include "platform/Log.h"

namespace hb::engine::audio {

AudioSystem::AudioSystem() {
    if (openOutput()) output_ = std::make_unique<OpenALOutput>();
}

// Defined here because the header only forward-declares OpenALOutput, and unique_ptr needs the
// full type to delete it.
AudioSystem::~AudioSystem() = default;

void AudioSystem::sync() {
    World* world = World::currentOrNull();
    if (!world) return;
    double now = world->clock().unscaledTime;
    if (!clockStarted_) {
        clockStarted_ = true;
        lastUnscaled_ = now;
        return;
    }
    if (now == lastUnscaled_) return;
    // From 10.00 to 10.02 the clock gains 0.02; under pause that time is dropped for good. A time
    // that went backwards adds nothing but still becomes the new reference.
    if (!AudioListener::pause && now > lastUnscaled_) soundClock_ += now - lastUnscaled_;
    lastUnscaled_ = now;
}

double AudioSystem::soundClock() {
    sync();
    return soundClock_;
}

void AudioSystem::track(AudioSource& source) {
    for (auto& r : sources_)
        if (r.tryGet() == &source) return;
    sources_.emplace_back(&source);
}

void AudioSystem::untrack(AudioSource& source) {
    std::erase_if(sources_, [&](const Ref<AudioSource>& r) {
        AudioSource* s = r.tryGet();
        return !s || s == &source;
    });
}

std::vector<AudioSource*> AudioSystem::sources() {
    std::vector<AudioSource*> out;
    std::erase_if(sources_, [](const Ref<AudioSource>& r) { return r.empty(); });
    for (auto& r : sources_) out.push_back(r.tryGet());
    return out;
}

float AudioSystem::groupVolume(const AudioSource& source) {
    if (source.outputMixerGroup.empty()) return 1;
    if (auto group = AudioMixerGroup::find(source.outputMixerGroup))
        return group->effectiveVolume();
    // insert reports true only for a name not met before, so an unknown group is warned about
    // once, not on every frame.
    if (unknownGroups_.insert(source.outputMixerGroup).second)
        Log::warning("No mixer group named \"" + source.outputMixerGroup + "\" (AudioSource on " +
                     source.gameObject().path() + "); it plays at full volume");
    return 1;
}

float AudioSystem::audibleGain(AudioSource& source) {
    if (!source.isPlaying() || source.mute || AudioListener::pause) return 0;
    // The listener's volume has no upper limit here. Source 0.5, listener 0.8 and group 0.5 give
    // 0.2.
    float gain = std::clamp(source.volume, 0.0f, 1.0f) * std::max(0.0f, AudioListener::volume);
    return gain * groupVolume(source);
}

AudioListener* AudioSystem::listener() {
    AudioListener* l = listener_.tryGet();
    if (!l || !l->isActiveAndEnabled()) {
        l = findObjectOfType<AudioListener>();
        listener_ = Ref<AudioListener>(l);
    }
    return l;
}

void AudioSystem::afterLateUpdate() {
    sync();
    auto playing = sources();
    for (AudioSource* s : playing) s->catchUp();
    if (output_) output_->update(*this, playing);
}

}  // namespace hb::engine::audio
