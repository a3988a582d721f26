#pragma once
// The world's sound: the sound clock the sources play on, the sources that may sound, and the
// output that plays them out loud (OpenAL), or nothing when there is no sound device.
//
// The sound clock is unscaled time that passed while the listener was not paused: the time
// since the last frame counts as played unless the listener's pause switch is on when the new
// frame's sound is first looked at. Sources catch up with it whenever they are asked anything,
// so every hook and routine of one frame sees the same playing state.
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/World.h"
#include "platform/AudioListener.h"
#include "platform/AudioSource.h"

namespace hb::engine::audio {

class OpenALOutput;

class AudioSystem : public WorldSystem {
public:
    AudioSystem();
    ~AudioSystem() override;

    // Seconds of sound played so far in this world.
    double soundClock();

    // Sources that may sound; a source joins when switched on or played and leaves when
    // switched off or destroyed.
    void track(AudioSource& source);
    void untrack(AudioSource& source);
    std::vector<AudioSource*> sources();

    // How loud the listener hears a source now, before fading with distance: 0 unless it is
    // playing, and 0 while it is muted or the listener is paused.
    float audibleGain(AudioSource& source);
    // The volume of the mixer group a source goes through (1 for none or an unknown group).
    float groupVolume(const AudioSource& source);
    // The listener the scene is heard from, or nullptr.
    AudioListener* listener();
    // True when the sound is played out loud (a device or the test loopback).
    bool hasOutput() const { return output_ != nullptr; }

    void afterLateUpdate() override;

private:
    void sync();

    double soundClock_ = 0;
    double lastUnscaled_ = 0;
    bool clockStarted_ = false;
    std::vector<Ref<AudioSource>> sources_;
    Ref<AudioListener> listener_;
    std::set<std::string> unknownGroups_;
    std::unique_ptr<OpenALOutput> output_;
};

}  // namespace hb::engine::audio
