#pragma once
// How the level run switches all of the game's sound at once: the listener's master volume.

namespace hb {

namespace GameAudio {

void muteAll();
void unmuteAll();
// Sound plays only while the player has it on ("Sound" reads 0) and the game is not paused.
void applySoundSetting();

}  // namespace GameAudio

}  // namespace hb
