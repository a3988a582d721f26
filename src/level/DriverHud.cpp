/*
 * Polls the current truck and the run's hit record every frame and copies them into the texts. The
 * truck is fetched anew each time, so a switch of vehicle shows at once, and without one the
 * readouts fall back to 0 and N. Each text is optional, while `kmh` and `gear` are kept up to date
 * regardless.
 */
#include "level/DriverHud.h"

#include <cmath>

#include <fmt/format.h>

#include "level/RunReport.h"
#include "level/TruckSwitchManager.h"
#include "platform/GameObject.h"
#include "platform/Time.h"
#include "platform/ui/Text.h"
#include "platform/vehicle/VehicleController.h"

namespace hb {

namespace {
// Slower than this, with no pedal pressed, the coach is standing in neutral.
constexpr float kStandingKmh = 0.5f;
}  // namespace

// The tests run from strongest to weakest: no control or a stopped engine gives N even while the
// coach still rolls, and the direction counts only after that.
std::string DriverHud::gearOf(const hb::VehicleController& car) {
    if (!car.canControl || !car.engineRunning) return "N";
    // Both conditions are needed: pressing the pedal at a standstill shows D or R before the coach
    // has begun to move.
    if (car.speed < kStandingKmh && std::abs(car.throttleInput) < 0.01f) return "N";
    return car.direction < 0 ? "R" : "D";
}

void DriverHud::update() {
    hb::VehicleController* car = nullptr;
    if (TruckSwitchManager* ts = TruckSwitchManager::instance.tryGet())
        if (hb::GameObject* truck = ts->currentTruck.tryGet()) car = truck->getComponent<hb::VehicleController>();
    // Rounded to the nearest whole number, so 49.5 shows as 50.
    kmh = car ? static_cast<int>(std::lround(car->speed)) : 0;
    gear = car ? gearOf(*car) : "N";
    if (hb::Text* t = speedText.tryGet()) t->text = fmt::format("{}", kmh);
    if (hb::Text* t = gearText.tryGet()) t->text = gear;
    if (hb::Text* t = hitText.tryGet()) {
        // With 2 seconds to show, a hit at 10 is visible until just before 12. A further hit moves
        // lastHitAt and so starts the time again.
        const bool show = hb::Time::time() - RunReport::lastHitAt < hitShowSeconds;
        if (show) {
            t->text = RunReport::lastHitWasCrash ? fmt::format("Crash {}", RunReport::crashes) : "Knock";
            t->color = RunReport::lastHitWasCrash ? hb::Color{1.0f, 0.29f, 0.23f, 1} : hb::Color{1.0f, 0.82f, 0.1f, 1};
        }
        // Switched only on a change, not every frame.
        if (t->gameObject().activeSelf() != show) t->gameObject().setActive(show);
    }
}

void DriverHud::describe(hb::Describer<DriverHud>& d) {
    d.field("speedText", &DriverHud::speedText);
    d.field("gearText", &DriverHud::gearText);
    d.field("hitText", &DriverHud::hitText);
    d.field("hitShowSeconds", &DriverHud::hitShowSeconds);
    d.field("kmh", &DriverHud::kmh);
    d.field("gear", &DriverHud::gear);
}
HB_COMPONENT(DriverHud);

}  // namespace hb
