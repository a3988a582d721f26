#pragma once
// What happened on this run of a vehicle level, for the driver's screen and the result panels:
// the knocks and crashes against the scenery, and why the level failed. Counted afresh each
// time a gameplay scene starts; nothing here is saved.
#include <string>

#include "platform/Component.h"

namespace hb {

class RunReport : public hb::Component {
public:
    // Why a failed level failed: "", or one of the kCause texts below (the first report wins).
    static inline std::string failCause;
    static inline int crashes = 0;
    static inline int knocks = 0;
    // Game time of the last collision counted, so the screen can show it for a moment.
    static inline float lastHitAt = -1000;
    static inline bool lastHitWasCrash = false;

    // An impact at or above this speed (m/s, into the scenery) is a crash; below it a knock.
    float crashSpeed = 2.5f;
    // Contacts with the same scenery within this many seconds are one collision.
    float sameHitSeconds = 1.0f;

    static constexpr const char* kCargoDropped = "Cargo dropped";
    static constexpr const char* kOverturned = "Vehicle overturned";
    static constexpr const char* kTimeUp = "Time up";

    static inline hb::Ref<RunReport> instance;

    void awake() override;

    // Report the cause of the coming failure; a cause already reported stays.
    void vehicleOverturned();
    void cargoDropped();
    void timeUp();
    // Counts an impact of the given speed (m/s) as a knock or a crash.
    void countImpact(float impactSpeed);

    // Clears the counters and the cause, as at the start of a run.
    static void resetRun();
    static void reportCause(const char* cause);

    static void describe(hb::Describer<RunReport>& d);
};

}  // namespace hb
