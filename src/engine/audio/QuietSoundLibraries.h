#pragma once
// Keeps the sound libraries' own complaints off the player's terminal. With no sound card,
// ALSA and OpenAL Soft each print several lines of errors while OpenAL looks for a device; the
// game says it once itself ("Sound: no sound device found, playing silently").
namespace hb::engine::audio {

// Call before the first device is opened. A player who wants OpenAL's messages back sets
// ALSOFT_LOGLEVEL themselves.
void quietSoundLibraries();

}  // namespace hb::engine::audio
