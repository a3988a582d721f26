/*
 * Reads one saved number at start and switches the panel on only when it is exactly 1; any other
 * value leaves the panel as the scene has it.
 */
#include "ads/AdsTestPanelSwitch.h"

#include "platform/Log.h"
#include "platform/Prefs.h"

namespace hb {

void AdsTestPanelSwitch::start() {
    if (Prefs::getInt(kKey) != 1) return;
    if (GameObject* p = panel.tryGet()) p->setActive(true);
    else Log::warning(fmt::format("{}: \"{}\" is 1 but no ads test panel is set", gameObject().path(), kKey));
}

void AdsTestPanelSwitch::describe(Describer<AdsTestPanelSwitch>& d) { d.field("panel", &AdsTestPanelSwitch::panel); }
HB_COMPONENT(AdsTestPanelSwitch);

}  // namespace hb
