#pragma once
// Plays the world's sources out loud through OpenAL. The sources' own state is the truth; each
// frame this brings the device in line with it: voices start, pause, resume and stop as their
// sources do, with the source's gain, pitch, looping and place as heard from the listener.
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/AudioClip.h"
#include "platform/AudioSource.h"

namespace hb::engine::audio {

class AudioSystem;

class OpenALOutput {
public:
    OpenALOutput();
    ~OpenALOutput();
    OpenALOutput(const OpenALOutput&) = delete;
    OpenALOutput& operator=(const OpenALOutput&) = delete;

    void update(AudioSystem& system, const std::vector<AudioSource*>& sources);

private:
    struct Playing {
        unsigned source = 0;  // OpenAL source name
        std::shared_ptr<AudioClip> clip;
        bool seen = false;
    };
    unsigned bufferFor(const std::shared_ptr<AudioClip>& clip);
    unsigned takeSource();
    void release(Playing& p);
    void forgetUnusedBuffers();

    std::unordered_map<std::uint64_t, Playing> playing_;  // by voice id
    std::vector<unsigned> spare_;
    struct Buffer {
        std::weak_ptr<AudioClip> clip;
        unsigned buffer = 0;
    };
    std::unordered_map<const AudioClip*, Buffer> buffers_;
    std::uint64_t updates_ = 0;
};

}  // namespace hb::engine::audio
