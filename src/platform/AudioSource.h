#pragma once
// A sound source on a scene object: it plays its clip, or one-shot clips laid over it, at its
// volume and pitch, from where its object stands.
//
// Sound runs on unscaled time: a source goes on playing while the game is paused (time scale
// 0); only the listener's pause switch freezes it. Its playing state is exact with or without a
// sound device: a clip that is not looped stops once its length divided by the pitch has been
// played, and every hook and routine of a frame sees the same state.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/AudioClip.h"
#include "platform/Component.h"

namespace hb {

class AudioSource : public Component {
public:
    std::shared_ptr<AudioClip> clip;
    bool loop = false;
    float volume = 1;  // 0 to 1
    float pitch = 1;   // playback speed; 0 holds the sound where it is
    // Plays the clip when the source is switched on (with its scene or later).
    bool playOnAwake = true;
    // 0 plays the sound flat wherever the listener is; 1 places it fully at the object.
    float spatialBlend = 0;
    bool mute = false;
    // The mixer group the sound goes through ("collisions"); empty for none.
    std::string outputMixerGroup;
    // Distances over which a placed sound fades: full up to minDistance, no further fading
    // beyond maxDistance.
    float minDistance = 1;
    float maxDistance = 500;

    // Plays the clip from its start (again, when it is already playing).
    void play();
    // Stops the clip and every one-shot, and rewinds.
    void stop();
    // Holds the clip and the one-shots where they are; unPause() carries on from there.
    void pause();
    void unPause();
    // Plays `oneShot` once over whatever the source is playing, at volume × volumeScale.
    void playOneShot(std::shared_ptr<AudioClip> oneShot, float volumeScale = 1);
    // True while the clip or a one-shot plays and the source is not paused. The listener's
    // pause switch does not change it.
    bool isPlaying() const;
    bool isPaused() const { return paused_; }
    // Seconds into the clip.
    float time() const;
    void setTime(float seconds);

    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

    static void describe(Describer<AudioSource>& d);

    // ---- engine ----
    // One sound being played: the clip itself, or a one-shot.
    struct Voice {
        std::shared_ptr<AudioClip> clip;
        double position = 0;  // seconds into the clip
        float volumeScale = 1;
        bool oneShot = false;
        std::uint64_t id = 0;  // new for every start, so the output knows to restart
    };
    // Catches the voices up with the sound clock (unscaled time while the listener is not
    // paused); every query above does this first.
    void catchUp() const;
    // The voices sounding now (the clip's first when it plays).
    std::vector<Voice> voices() const;
    // For scripts: the playing state and the place in the clip as readable fields.
    bool isPlayingField_ = false;
    float timeField_ = 0;

private:
    void advance(double seconds) const;
    bool usable(const char* what) const;

    mutable bool playing_ = false;  // the clip (not the one-shots) is playing
    bool paused_ = false;
    mutable Voice main_;
    mutable std::vector<Voice> oneShots_;
    mutable double caughtUpTo_ = 0;  // sound clock time the voices were advanced to
    double startAt_ = 0;             // where the next play() starts, set by setTime()
};

}  // namespace hb
