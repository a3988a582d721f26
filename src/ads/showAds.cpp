/*
 * Hands the address it is called with to the application service, unchanged.
 */
#include "ads/showAds.h"

#include "platform/Application.h"

namespace hb {

void showAds::Open(const std::string& url) { Application::openURL(url); }

void showAds::describe(Describer<showAds>& d) { d.op("Open", &showAds::Open); }
HB_COMPONENT(showAds);

}  // namespace hb
