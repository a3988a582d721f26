#pragma once
// The driver's readouts on the driving screen: the speed in km/h, the gear (D forward, R
// reverse, N standing with no pedal pressed or with the coach out of the driver's hands), and
// for a moment after a hit on the scenery "Knock" or "Crash N".
#include <string>

#include "platform/Component.h"

namespace hb {

class Text;
class VehicleController;

class DriverHud : public hb::Component {
public:
    hb::Ref<hb::Text> speedText;
    hb::Ref<hb::Text> gearText;
    hb::Ref<hb::Text> hitText;  // its object is shown only for a moment after a hit
    float hitShowSeconds = 2;
    // What the readouts show now, for scripts and tests.
    int kmh = 0;
    std::string gear = "N";

    void update() override;

    // The letter of the gear a vehicle is in.
    static std::string gearOf(const hb::VehicleController& car);

    static void describe(hb::Describer<DriverHud>& d);
};

}  // namespace hb
