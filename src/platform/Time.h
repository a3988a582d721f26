#pragma once
// The game's clock. Frame time is the unscaled frame time times the time scale; game time is
// the sum of frame times. Inside a physics step the frame time is the fixed step.
#include <cstdint>

namespace hb::Time {

inline constexpr float kFixedStep = 0.02f;

float deltaTime();
float unscaledDeltaTime();
float fixedDeltaTime();
float time();          // game time in seconds
float unscaledTime();  // seconds since launch, ignoring the time scale
float timeScale();
void setTimeScale(float scale);
std::uint64_t frameCount();
bool inFixedStep();

}  // namespace hb::Time
