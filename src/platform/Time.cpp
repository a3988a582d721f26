// The platform clock and the routine waits read the current world's clock.
#include "engine/World.h"
#include "platform/Time.h"

namespace hb {

namespace {
engine::World::Clock& clk() { return engine::World::current().clock(); }
}  // namespace

// Code shared by frame and physics hooks can call this in both: within a physics step it gives
// 0.02, otherwise the frame's own time.
float Time::deltaTime() { return clk().inFixedStep ? kFixedStep : clk().deltaTime; }
float Time::unscaledDeltaTime() { return clk().unscaledDeltaTime; }
float Time::fixedDeltaTime() { return kFixedStep; }
float Time::time() { return static_cast<float>(clk().time); }
float Time::unscaledTime() { return static_cast<float>(clk().unscaledTime); }
float Time::timeScale() { return clk().timeScale; }
// A negative scale is stored as 0, which stops game time rather than running it backwards.
void Time::setTimeScale(float scale) { clk().timeScale = scale < 0 ? 0 : scale; }
std::uint64_t Time::frameCount() { return clk().frameCount; }
bool Time::inFixedStep() { return clk().inFixedStep; }

// Not narrowed to float as Time::time() is, so wait deadlines stay fine-grained in a long session.
double routine_detail::gameTime() { return clk().time; }
double routine_detail::unscaledTime() { return clk().unscaledTime; }
std::uint64_t routine_detail::frame() { return clk().frameCount; }

}  // namespace hb
