/*
 * Reports whether the device has a network and shows or hides the no-network panel, with the time
 * scale at zero while the panel is up. The instance that wakes last is the one reached through
 * share.
 */
#include "menus/ConnectionavailabiltyModified.h"

#include "menus/UnsufficienctAmountPanel.h"
#include "platform/Application.h"
#include "platform/GameObject.h"
#include "platform/Time.h"

namespace hb {

void ConnectionavailabiltyModified::awake() { share = Ref<ConnectionavailabiltyModified>(this); }

// Only what the device reports; no request is sent.
bool ConnectionavailabiltyModified::InternetConectionAvailable() {
    return Application::internetReachability() != Application::NetworkReachability::NotReachable;
}

void ConnectionavailabiltyModified::ShowNonetworkPanel() {
    Time::setTimeScale(0);
    NonetworkPanel->setActive(true);
}

// Sets the time scale to 1 whatever it was before the panel opened. It also closes the
// insufficient-amount panel if one exists, so a single button dismisses both.
void ConnectionavailabiltyModified::CloseNonetworkPanel() {
    Time::setTimeScale(1);
    NonetworkPanel->setActive(false);
    if (auto* panel = UnsufficienctAmountPanel::share.tryGet()) panel->closeUnsuffienPanel();
}

void ConnectionavailabiltyModified::describe(Describer<ConnectionavailabiltyModified>& d) {
    d.shared("share", &ConnectionavailabiltyModified::share);
    d.field("NonetworkPanel", &ConnectionavailabiltyModified::NonetworkPanel);
    d.op("InternetConectionAvailable", &ConnectionavailabiltyModified::InternetConectionAvailable);
    d.op("ShowNonetworkPanel", &ConnectionavailabiltyModified::ShowNonetworkPanel);
    d.op("CloseNonetworkPanel", &ConnectionavailabiltyModified::CloseNonetworkPanel);
}
HB_COMPONENT(ConnectionavailabiltyModified);

}  // namespace hb
