/*
 * Mirrors the voices of the world's sources onto OpenAL sources, one per voice id. Each update
 * marks the voices it meets, creates or adjusts their OpenAL sources, and then takes back those of
 * unmarked voices for reuse. Sample data is uploaded once per clip and shared by its voices. All
 * of it, the destructor included, needs the OpenAL context to be current.
 */
#include "engine/audio/OpenALOutput.h"

#include <algorithm>
#include <cmath>

#include <AL/al.h>

#include "engine/audio/AudioSystem.h"
#include "platform/GameObject.h"

namespace hb::engine::audio {

namespace {

// The sources' clock and the device's mix drift apart only by a frame or so; a larger gap
// (a device stall, a seek) is closed by moving the device's voice.
constexpr double kMaxDrift = 0.25;
// OpenAL wants a positive pitch; a source at pitch 0 is held paused instead.
constexpr float kLowestPitch = 0.01f;

struct Placement {
    Vec3 position{0, 0, 0};
    Quat rotation{1, 0, 0, 0};
};

// Where the sound is heard from, in OpenAL's frame (x right, y up, the listener facing -z):
// every voice is placed relative to the listener, and `spatialBlend` draws it in from its
// object toward the listener's ears.
Vec3 heardAt(const Placement& listener, const AudioSource& source) {
    float blend = std::clamp(source.spatialBlend, 0.0f, 1.0f);
    if (blend == 0) return {0, 0, 0};
    // Undoing the listener's rotation gives the offset along its own axes; z is flipped because
    // OpenAL looks along -z. For an unturned listener at the origin, a source at (2, 0, 5) with
    // blend 0.5 is placed at (1, 0, -2.5).
    Vec3 offset = glm::inverse(listener.rotation) *
                  (source.transform().position() - listener.position);
    return Vec3{offset.x, offset.y, -offset.z} * blend;
}

}  // namespace

OpenALOutput::OpenALOutput() = default;

OpenALOutput::~OpenALOutput() {
    // OpenAL refuses to delete a buffer that is still attached to a source, so the voices let go
    // of theirs before the buffers are deleted.
    for (auto& [id, p] : playing_) release(p);
    playing_.clear();
    for (unsigned s : spare_) alDeleteSources(1, &s);
    for (auto& [clip, b] : buffers_) alDeleteBuffers(1, &b.buffer);
}

unsigned OpenALOutput::bufferFor(const std::shared_ptr<AudioClip>& clip) {
    auto it = buffers_.find(clip.get());
    // The key is a bare address, which a new clip may reuse after the old one is freed. Only a
    // weak pointer that still locks to this very clip proves the buffer is its own; otherwise the
    // stale buffer is replaced.
    if (it != buffers_.end() && it->second.clip.lock() == clip) return it->second.buffer;
    if (it != buffers_.end()) {
        alDeleteBuffers(1, &it->second.buffer);
        buffers_.erase(it);
    }
    std::vector<ALshort> pcm(clip->data.size());
    // Clamping first keeps loud samples from wrapping around in 16 bits: 1.5 becomes 32767, and
    // 0.5 becomes 16384.
    for (std::size_t i = 0; i < pcm.size(); ++i)
        pcm[i] = static_cast<ALshort>(std::lround(std::clamp(clip->data[i], -1.0f, 1.0f) * 32767));
    ALuint buffer = 0;
    alGenBuffers(1, &buffer);
    alBufferData(buffer, AL_FORMAT_MONO16, pcm.data(),
                 static_cast<ALsizei>(pcm.size() * sizeof(ALshort)), clip->frequency);
    buffers_[clip.get()] = {clip, buffer};
    return buffer;
}

unsigned OpenALOutput::takeSource() {
    if (!spare_.empty()) {
        unsigned s = spare_.back();
        spare_.pop_back();
        return s;
    }
    ALuint s = 0;
    alGenSources(1, &s);
    // These two settings are the same for every voice and survive reuse, so they are set only at
    // creation; update sets the rest for each voice.
    alSourcef(s, AL_ROLLOFF_FACTOR, 1);
    alSourcei(s, AL_SOURCE_RELATIVE, AL_TRUE);
    return s;
}

void OpenALOutput::release(Playing& p) {
    alSourceStop(p.source);
    alSourcei(p.source, AL_BUFFER, 0);
    spare_.push_back(p.source);
    p.source = 0;
}

void OpenALOutput::forgetUnusedBuffers() {
    for (auto it = buffers_.begin(); it != buffers_.end();) {
        // Only clips nobody holds any more lose their buffer. A playing voice owns its clip
        // through a shared pointer, so a buffer in use is not touched.
        if (it->second.clip.expired()) {
            alDeleteBuffers(1, &it->second.buffer);
            it = buffers_.erase(it);
        } else {
            ++it;
        }
    }
}

void OpenALOutput::update(AudioSystem& system, const std::vector<AudioSource*>& sources) {
    Placement ears;
    if (AudioListener* l = system.listener()) {
        ears.position = l->transform().position();
        ears.rotation = l->transform().rotation();
    }
    // The listener's volume is applied here for the whole mix, which is why the gain per source
    // below leaves it out.
    alListenerf(AL_GAIN, std::max(0.0f, AudioListener::volume));

    for (auto& [id, p] : playing_) p.seen = false;
    for (AudioSource* source : sources) {
        const bool held = source->isPaused() || AudioListener::pause || source->pitch <= 0;
        const float gain =
            source->mute ? 0 : std::clamp(source->volume, 0.0f, 1.0f) * system.groupVolume(*source);
        const Vec3 at = heardAt(ears, *source);
        for (const AudioSource::Voice& v : source->voices()) {
            if (!v.clip || v.clip->samples == 0) continue;
            auto [it, fresh] = playing_.try_emplace(v.id);
            Playing& p = it->second;
            p.seen = true;
            const bool looping = !v.oneShot && source->loop;
            if (fresh) {
                p.source = takeSource();
                p.clip = v.clip;
                alSourcei(p.source, AL_BUFFER, static_cast<ALint>(bufferFor(v.clip)));
                // A voice may already be part of the way through its clip when it is first met, so
                // it starts from its own position and not from zero.
                alSourcef(p.source, AL_SEC_OFFSET, static_cast<float>(v.position));
            }
            alSourcef(p.source, AL_GAIN, gain * v.volumeScale);
            alSourcef(p.source, AL_PITCH, std::max(source->pitch, kLowestPitch));
            alSourcei(p.source, AL_LOOPING, looping ? AL_TRUE : AL_FALSE);
            alSource3f(p.source, AL_POSITION, at.x, at.y, at.z);
            // Under the inverse clamped distance model with rolloff 1, the gain is minDistance /
            // distance: at minDistance 1, a voice 4 away plays at 0.25. Beyond maxDistance it
            // fades no further. The floor keeps the reference distance from being zero.
            alSourcef(p.source, AL_REFERENCE_DISTANCE, std::max(source->minDistance, 0.01f));
            alSourcef(p.source, AL_MAX_DISTANCE, std::max(source->maxDistance, 0.01f));

            ALint state = AL_INITIAL;
            alGetSourcei(p.source, AL_SOURCE_STATE, &state);
            // A held voice was marked as seen above, so it keeps its OpenAL source and its place
            // in the clip until it goes on.
            if (held) {
                if (state == AL_PLAYING) alSourcePause(p.source);
                continue;
            }
            const double length = v.clip->length;
            if (state == AL_STOPPED) {
                // The device finished a moment before the sources' clock noticed; do not
                // replay the tail.
                if (!looping && v.position > length - kMaxDrift) continue;
                alSourcef(p.source, AL_SEC_OFFSET, static_cast<float>(v.position));
            } else if (state == AL_PLAYING) {
                ALfloat offset = 0;
                alGetSourcef(p.source, AL_SEC_OFFSET, &offset);
                double drift = std::fabs(offset - v.position);
                // Around the loop point the plain difference misleads: in a 2 s loop, 1.98 against
                // 0.03 differs by 1.95, yet the two are only 0.05 apart across the seam.
                if (looping) drift = std::min(drift, length - drift);
                if (drift > kMaxDrift)
                    alSourcef(p.source, AL_SEC_OFFSET, static_cast<float>(v.position));
                continue;
            }
            // Reached by voices that are new, paused or stopped early; a paused one resumes where
            // it stood.
            alSourcePlay(p.source);
        }
    }
    for (auto it = playing_.begin(); it != playing_.end();) {
        if (!it->second.seen) {
            release(it->second);
            it = playing_.erase(it);
        } else {
            ++it;
        }
    }
    // Sweeping for expired clips is rarely urgent, so it runs once in 600 updates, about every ten
    // seconds at 60 updates a second.
    if (++updates_ % 600 == 0) forgetUnusedBuffers();
}

}  // namespace hb::engine::audio
