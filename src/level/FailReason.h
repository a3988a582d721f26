#pragma once
// Says on a result panel why the level was lost: "Cargo dropped", "Vehicle overturned" or
// "Time up", one text only. The failed panel shows the first cause the run reported; the
// time-up panel always says "Time up".
#include <string>

#include "platform/Component.h"

namespace hb {

class Text;

class FailReason : public hb::Component {
public:
    hb::Ref<hb::Text> reasonText;
    bool timeUpPanel = false;
    // Shown when no cause was reported (a failure wired in by a level designer).
    std::string fallback = "The job was not done";

    void onEnable() override;

    static void describe(hb::Describer<FailReason>& d);
};

}  // namespace hb
