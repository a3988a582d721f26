#include "menus/adLink.h"

#include "shared/WebPage.h"
#include "platform/GameObject.h"

namespace hb {

void adLink::onEnable() { invoke("ShowCloseButton", 3); }

// A showing that ends early must not bring the button up during the next one.
void adLink::onDisable() {
    cancelInvoke("ShowCloseButton");
    if (auto* button = closeButton.tryGet()) button->setActive(false);
}

void adLink::OpenLink(const std::string& link) { menus::openWebPage(link, "adLink"); }

void adLink::ShowCloseButton() { closeButton->setActive(true); }

void adLink::describe(Describer<adLink>& d) {
    d.field("closeButton", &adLink::closeButton);
    d.op("OpenLink", &adLink::OpenLink);
    d.op("ShowCloseButton", &adLink::ShowCloseButton);
}
HB_COMPONENT(adLink);

}  // namespace hb
