/*
 * Works out where a source's clip and one-shots stand from the time passed on the sound clock,
 * without asking an output device. Commands and position queries go through catchUp(), which
 * measures the time since its last run and hands it to advance(); the playing state is mutable so
 * that const queries can do this too. Starting or enabling a source registers it with the world's
 * AudioSystem, and disabling or destroying it takes it off again.
 */
#include "platform/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "engine/World.h"
#include "engine/audio/AudioSystem.h"
#include "platform/GameObject.h"
#include "platform/Log.h"

namespace hb {

namespace {

using engine::World;
using engine::audio::AudioSystem;

// Counting starts at 1, so an issued id differs from the 0 of a default Voice.
std::uint64_t nextVoiceId() {
    static std::uint64_t id = 0;
    return ++id;
}

// The world's sound, made on first use; nullptr outside a world.
AudioSystem* soundOfWorld(bool make) {
    World* world = World::currentOrNull();
    if (!world) return nullptr;
    return make ? &world->system<AudioSystem>() : world->findSystem<AudioSystem>();
}

}  // namespace

// The clip test comes before any advancing, so advance() can rely on a playing source having a
// clip, the same one it started with.
void AudioSource::catchUp() const {
    // A new clip put on a playing source ends what it was playing.
    if (playing_ && (main_.clip != clip || !clip)) {
        playing_ = false;
        main_.position = 0;
    }
    AudioSystem* sound = soundOfWorld(false);
    if (!sound) return;
    double now = sound->soundClock();
    double elapsed = now - caughtUpTo_;
    // The mark moves on even while paused, so advance() drops that time instead of saving it up.
    caughtUpTo_ = now;
    if (elapsed > 0) advance(elapsed);
}

void AudioSource::advance(double seconds) const {
    if (paused_) return;
    // A negative pitch counts as 0 and holds the sound still.
    const double played = seconds * std::max(0.0f, pitch);
    if (playing_) {
        main_.position += played;
        const double length = main_.clip->length;
        if (main_.position >= length) {
            if (loop) {
                // Keeps the overshoot, even across several rounds: a 2 s clip pushed to 7 s goes
                // on from 1 s. play() sets playing_ only for a length above zero, which keeps the
                // divisor valid.
                main_.position = std::fmod(main_.position, length);
            } else {
                playing_ = false;
                main_.position = 0;
            }
        }
    }
    // One-shots ignore loop and leave the list when done, so the other methods can take a
    // non-empty list to mean that some are unfinished.
    std::erase_if(oneShots_, [&](Voice& v) {
        v.position += played;
        return v.position >= v.clip->length;
    });
}

bool AudioSource::usable(const char* what) const {
    if (isActiveAndEnabled()) return true;
    Log::warning(std::string("AudioSource on ") + gameObject().path() + " cannot " + what +
                 " while it is switched off");
    return false;
}

void AudioSource::play() {
    if (!usable("play")) return;
    AudioSystem* sound = soundOfWorld(true);
    if (sound) sound->track(*this);
    // Uses up the time since the last catch-up before the new voice exists. With the last one at
    // 10 s, a start at 12 s and a query at 12.5 s, the voice stands at 0.5 s (pitch 1); without
    // this call it would stand at 2.5 s.
    catchUp();
    paused_ = false;
    playing_ = clip && clip->length > 0;
    // A start place set beforehand is clamped to the clip and used once: setTime(5) before playing
    // a 3 s clip starts it at 3 s, its end.
    main_ = Voice{clip, playing_ ? std::min<double>(startAt_, clip->length) : 0, 1, false,
                  nextVoiceId()};
    startAt_ = 0;
}

void AudioSource::stop() {
    catchUp();
    playing_ = false;
    paused_ = false;
    main_.position = 0;
    oneShots_.clear();
    startAt_ = 0;
}

void AudioSource::pause() {
    catchUp();
    // A silent source stays unpaused: playOneShot() does not clear the flag, so a later one-shot
    // would be frozen.
    if (playing_ || !oneShots_.empty()) paused_ = true;
}

void AudioSource::unPause() {
    // Must run while paused_ is still set, or the paused stretch would be played in one jump.
    catchUp();
    paused_ = false;
}

void AudioSource::playOneShot(std::shared_ptr<AudioClip> oneShot, float volumeScale) {
    if (!oneShot) {
        Log::warning("AudioSource on " + gameObject().path() + ": playOneShot without a clip");
        return;
    }
    if (!usable("play a one-shot")) return;
    if (AudioSystem* sound = soundOfWorld(true)) sound->track(*this);
    catchUp();
    if (oneShot->length <= 0) return;
    oneShots_.push_back(Voice{std::move(oneShot), 0, volumeScale, true, nextVoiceId()});
}

bool AudioSource::isPlaying() const {
    catchUp();
    return !paused_ && (playing_ || !oneShots_.empty());
}

float AudioSource::time() const {
    catchUp();
    return static_cast<float>(playing_ ? main_.position : startAt_);
}

void AudioSource::setTime(float seconds) {
    catchUp();
    double at = std::max(0.0f, seconds);
    if (playing_ && clip) {
        main_.position = std::min(at, static_cast<double>(clip->length));
        // The output restarts a voice whose id is new, at the new place.
        main_.id = nextVoiceId();
    } else {
        // Not clamped here, since the clip may still change; play() clamps it.
        startAt_ = at;
    }
}

std::vector<AudioSource::Voice> AudioSource::voices() const {
    catchUp();
    std::vector<Voice> out;
    // Paused voices are listed too, since paused_ is not looked at here.
    if (playing_) out.push_back(main_);
    out.insert(out.end(), oneShots_.begin(), oneShots_.end());
    return out;
}

void AudioSource::onEnable() {
    if (AudioSystem* sound = soundOfWorld(true)) sound->track(*this);
    if (playOnAwake && clip) play();
}

void AudioSource::onDisable() {
    stop();
    // Looks the system up without making one, so switching off cannot create it.
    if (AudioSystem* sound = soundOfWorld(false)) sound->untrack(*this);
}

void AudioSource::onDestroy() {
    if (AudioSystem* sound = soundOfWorld(false)) sound->untrack(*this);
}

void AudioSource::describe(Describer<AudioSource>& d) {
    d.field("clip", &AudioSource::clip);
    d.field("loop", &AudioSource::loop);
    d.field("volume", &AudioSource::volume);
    d.field("pitch", &AudioSource::pitch);
    d.field("playOnAwake", &AudioSource::playOnAwake);
    d.field("spatialBlend", &AudioSource::spatialBlend);
    d.field("mute", &AudioSource::mute);
    d.field("outputMixerGroup", &AudioSource::outputMixerGroup);
    d.field("minDistance", &AudioSource::minDistance);
    d.field("maxDistance", &AudioSource::maxDistance);
    d.op("play", &AudioSource::play);
    d.op("stop", &AudioSource::stop);
    d.op("pause", &AudioSource::pause);
    d.op("unPause", &AudioSource::unPause);
}

namespace {
// Registered by hand rather than with HB_COMPONENT so that scripts can also read the playing
// state and the place in the clip, which are worked out when asked.
[[maybe_unused]] const bool registered =
    Registry::add("AudioSource", typeid(AudioSource), [](TypeInfo& info) {
        info.makeComponent = [] {
            return std::static_pointer_cast<Component>(std::make_shared<AudioSource>());
        };
        info.self = [](Lifetime* l) -> void* { return dynamic_cast<AudioSource*>(l); };
        Describer<AudioSource> d(info);
        AudioSource::describe(d);
        // The address function refreshes the cached member before handing out its address, so each
        // fetch sees the present state. Writing there changes only the cache.
        info.fields.push_back({"isPlaying", fieldTypeOf<bool>(), [](void* self) -> void* {
                                   auto* s = static_cast<AudioSource*>(self);
                                   s->isPlayingField_ = s->isPlaying();
                                   return &s->isPlayingField_;
                               }});
        info.fields.push_back({"time", fieldTypeOf<float>(), [](void* self) -> void* {
                                   auto* s = static_cast<AudioSource*>(self);
                                   s->timeField_ = s->time();
                                   return &s->timeField_;
                               }});
    });
}  // namespace

}  // namespace hb
