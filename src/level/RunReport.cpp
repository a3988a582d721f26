/*
 * Keeps one run's impacts and failure cause in static members, so they can be read without holding
 * the component. Creation publishes the instance and clears what the previous run left; after that
 * countImpact sorts impacts by speed, and the three cause methods hand their fixed text to
 * reportCause.
 */
#include "level/RunReport.h"

#include <fmt/format.h>

#include "platform/Log.h"
#include "platform/Time.h"

namespace hb {

void RunReport::awake() {
    instance = this;
    resetRun();
}

void RunReport::resetRun() {
    failCause.clear();
    crashes = 0;
    knocks = 0;
    // Far enough back that an impact at time 0 still counts: 0 - (-1000) is well past the default
    // 1 s window.
    lastHitAt = -1000;
    lastHitWasCrash = false;
}

void RunReport::reportCause(const char* cause) {
    if (!failCause.empty()) return;
    failCause = cause;
    hb::Log::info(fmt::format("Level failing: {}", cause));
}

void RunReport::vehicleOverturned() { reportCause(kOverturned); }
void RunReport::cargoDropped() { reportCause(kCargoDropped); }
void RunReport::timeUp() { reportCause(kTimeUp); }

void RunReport::countImpact(float impactSpeed) {
    const float now = hb::Time::time();
    // An ignored impact does not move lastHitAt, so the window runs from the last counted one:
    // with 1 s, impacts at 10.0, 10.6 and 11.2 count the first and third.
    if (now - lastHitAt < sameHitSeconds) return;
    lastHitAt = now;
    lastHitWasCrash = impactSpeed >= crashSpeed;
    if (lastHitWasCrash) {
        ++crashes;
        hb::Log::info(fmt::format("Crash {} at {:.1f} m/s", crashes, impactSpeed));
    } else {
        ++knocks;
    }
}

void RunReport::describe(hb::Describer<RunReport>& d) {
    d.shared("failCause", &RunReport::failCause);
    d.shared("crashes", &RunReport::crashes);
    d.shared("knocks", &RunReport::knocks);
    d.shared("instance", &RunReport::instance);
    d.shared("lastHitAt", &RunReport::lastHitAt);
    d.shared("lastHitWasCrash", &RunReport::lastHitWasCrash);
    d.field("crashSpeed", &RunReport::crashSpeed);
    d.field("sameHitSeconds", &RunReport::sameHitSeconds);
    d.op("vehicleOverturned", &RunReport::vehicleOverturned);
    d.op("cargoDropped", &RunReport::cargoDropped);
    d.op("timeUp", &RunReport::timeUp);
    d.op("countImpact", &RunReport::countImpact);
}
HB_COMPONENT(RunReport);

}  // namespace hb
