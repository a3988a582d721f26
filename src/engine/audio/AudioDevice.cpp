/*
 * Keeps one process-wide OpenAL device and context, opened on demand by openOutput and torn down
 * by closeOutput. Setting the mode only records a wish: the next openOutput compares it with the
 * mode last tried and then reuses, reopens or stays silent. A failed try is remembered too, so
 * asking again is cheap. The shared state has no lock, so calls from several threads need ordering
 * outside.
 */
#include "engine/audio/AudioDevice.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include "engine/audio/QuietSoundLibraries.h"
#include "platform/Log.h"

namespace hb::engine::audio {

namespace {

struct Device {
    OutputMode mode = OutputMode::Silent;
    ALCdevice* device = nullptr;
    ALCcontext* context = nullptr;
    OutputMode openedFor = OutputMode::Silent;
    bool attempted = false;  // for `openedFor`: a missing device is looked for once
    bool silenceTold = false;
    LPALCRENDERSAMPLESSOFT render = nullptr;
};

Device& state() {
    static Device d;
    return d;
}

void tellSilent(const char* line) {
    Device& d = state();
    if (d.silenceTold) return;
    d.silenceTold = true;
    Log::info(line);
}

// Both functions belong to an OpenAL Soft extension and are looked up at run time, since a library
// may lack them. A failure can leave the device open without a context; openOutput then closes it.
bool openLoopback(Device& d) {
    auto open = reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(
        alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
    d.render = reinterpret_cast<LPALCRENDERSAMPLESSOFT>(
        alcGetProcAddress(nullptr, "alcRenderSamplesSOFT"));
    if (!open || !d.render) return false;
    d.device = open(nullptr);
    if (!d.device) return false;
    const ALCint attributes[] = {ALC_FORMAT_CHANNELS_SOFT, ALC_STEREO_SOFT,
                                 ALC_FORMAT_TYPE_SOFT, ALC_FLOAT_SOFT,
                                 ALC_FREQUENCY, kLoopbackFrequency, 0};
    d.context = alcCreateContext(d.device, attributes);
    return d.context != nullptr;
}

}  // namespace

void setOutputMode(OutputMode mode) { state().mode = mode; }
OutputMode outputMode() { return state().mode; }

bool openOutput() {
    Device& d = state();
    // A repeat call for the same mode opens nothing: it makes the existing context current again,
    // or returns false if the earlier try left none.
    if (d.attempted && d.openedFor == d.mode)
        return d.context && alcMakeContextCurrent(d.context) == ALC_TRUE;
    closeOutput();
    d.openedFor = d.mode;
    d.attempted = true;
    switch (d.mode) {
        case OutputMode::Silent:
            tellSilent("Sound: running without a sound device, playing silently");
            return false;
        case OutputMode::Device:
            quietSoundLibraries();
            d.device = alcOpenDevice(nullptr);
            if (d.device) d.context = alcCreateContext(d.device, nullptr);
            break;
        case OutputMode::Loopback:
            openLoopback(d);
            break;
    }
    if (!d.context || alcMakeContextCurrent(d.context) != ALC_TRUE) {
        closeOutput();
        // closeOutput has just cleared this flag; without setting it again every later call would
        // search for the missing device.
        d.attempted = true;
        tellSilent("Sound: no sound device found, playing silently");
        return false;
    }
    alDistanceModel(AL_INVERSE_DISTANCE_CLAMPED);
    return true;
}

void closeOutput() {
    Device& d = state();
    d.attempted = false;
    if (d.context) {
        // A context must not be current when it is destroyed, and a device closes only once its
        // contexts are gone, hence this order.
        if (alcGetCurrentContext() == d.context) alcMakeContextCurrent(nullptr);
        alcDestroyContext(d.context);
        d.context = nullptr;
    }
    if (d.device) {
        alcCloseDevice(d.device);
        d.device = nullptr;
    }
}

void forgetSilenceNotice() { state().silenceTold = false; }

std::vector<float> renderLoopback(int frames) {
    Device& d = state();
    std::vector<float> out(static_cast<std::size_t>(frames) * 2, 0.0f);
    // In the other modes, or after a failed opening, the zeroed buffer goes back as silence of the
    // requested length.
    if (d.openedFor == OutputMode::Loopback && d.device && d.render && frames > 0)
        d.render(d.device, out.data(), frames);
    return out;
}

}  // namespace hb::engine::audio
