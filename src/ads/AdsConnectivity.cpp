/*
 * Answers whether there is a connection and raises the no-network panel, with the implementation
 * picked at compile time by whether the menu header is found. With the header, a scene lacking the
 * screen counts as offline; the stub without it always answers online.
 */
#include "ads/AdsConnectivity.h"

#include "platform/Log.h"

#if __has_include("menus/ConnectionavailabiltyModified.h")
#include "menus/ConnectionavailabiltyModified.h"
#define HB_HAS_CONNECTIVITY 1
#endif

namespace hb::adsConnectivity {

#ifdef HB_HAS_CONNECTIVITY
bool InternetConectionAvailable() {
    auto* share = ConnectionavailabiltyModified::share.tryGet();
    if (!share) {
        Log::warning("No ConnectionavailabiltyModified in the scene: the connection counts as missing");
        return false;
    }
    return share->InternetConectionAvailable();
}

void ShowNonetworkPanel() {
    // With no screen in the scene this does nothing.
    if (auto* share = ConnectionavailabiltyModified::share.tryGet()) share->ShowNonetworkPanel();
}
#else
bool InternetConectionAvailable() { return true; }
void ShowNonetworkPanel() { Log::info("No network"); }
#endif

}  // namespace hb::adsConnectivity
