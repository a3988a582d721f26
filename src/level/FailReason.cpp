/*
 * Chooses the text whenever the panel is switched on, so a cause must be reported before the
 * failed panel is shown.
 */
#include "level/FailReason.h"

#include "level/RunReport.h"
#include "platform/ui/Text.h"

namespace hb {

void FailReason::onEnable() {
    // The time-up panel also reports its cause to the run; the failed panel only reads what is
    // there.
    if (timeUpPanel) RunReport::reportCause(RunReport::kTimeUp);
    std::string text = timeUpPanel ? RunReport::kTimeUp : RunReport::failCause;
    if (text.empty()) text = fallback;
    if (hb::Text* t = reasonText.tryGet()) t->text = text;
}

void FailReason::describe(hb::Describer<FailReason>& d) {
    d.field("reasonText", &FailReason::reasonText);
    d.field("timeUpPanel", &FailReason::timeUpPanel);
    d.field("fallback", &FailReason::fallback);
}
HB_COMPONENT(FailReason);

}  // namespace hb
