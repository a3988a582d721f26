#pragma once
// The one sound device of the program. Runs without a window (tests, automation) play
// silently; the desktop game asks for the device; tests of the OpenAL path mix into memory.
// When sound ends up silent, one log line says so, once per run.
#include <vector>

namespace hb::engine::audio {

enum class OutputMode {
    Silent,    // no device is opened (the default: headless runs and tests)
    Device,    // the machine's default sound device, silent when there is none
    Loopback,  // OpenAL mixes into memory on request (tests of the OpenAL path)
};

// Takes effect for worlds whose sound starts afterwards.
void setOutputMode(OutputMode mode);
OutputMode outputMode();

// Opens what the mode asks for (once) and makes its context current; false when the sound is
// silent.
bool openOutput();
// Closes the device (tests switching modes; the program's end).
void closeOutput();

// Tests: lets the next silent start say so again, as at the start of a run.
void forgetSilenceNotice();

// Loopback only: mixes the next `frames` frames of sound, stereo interleaved in [-1, 1].
std::vector<float> renderLoopback(int frames);
inline constexpr int kLoopbackFrequency = 44100;

}  // namespace hb::engine::audio
