/*
 * Passes each button press on to the ad manager: six buttons ask for a fixed sequence, 0 to 5, and
 * the rest ask for a banner directly. The manager is looked up afresh on each press, so a press
 * without one only leaves a warning in the log.
 */
#include "ads/AdsCalling.h"

#include "ads/AdManager.h"
#include "platform/Log.h"

namespace hb {

namespace {
// The manager, or nullptr with a line in the log (a menu without the first scene before it).
AdManager* manager() {
    AdManager* m = AdManager::Instance();
    if (!m) Log::warning("AdsCalling: no AdManager in the open scenes");
    return m;
}
}  // namespace

void AdsCalling::IntertialADmob() {
    if (AdManager* m = manager()) m->ShowSequence(0);
}
void AdsCalling::ReelAd() {
    if (AdManager* m = manager()) m->ShowSequence(1);
}
void AdsCalling::ReelRewarded() {
    if (AdManager* m = manager()) m->ShowSequence(2);
}
// The 3 is a sequence id, not an AdNetwork number; there ADMOBREWARDEDVIDEO is 4.
void AdsCalling::REwadedAdmob() {
    if (AdManager* m = manager()) m->ShowSequence(3);
}
void AdsCalling::FBinter() {
    if (AdManager* m = manager()) m->ShowSequence(4);
}
void AdsCalling::FbRewarded() {
    if (AdManager* m = manager()) m->ShowSequence(5);
}
void AdsCalling::Reactanle() {
    if (AdManager* m = manager()) m->ShowAdmobBannerRectangle();
}
void AdsCalling::Banner() {
    if (AdManager* m = manager()) m->ShowBanner();
}
void AdsCalling::Banner2() {
    if (AdManager* m = manager()) m->ShowBanner02();
}
void AdsCalling::FBbannerCalling() {
    if (AdManager* m = manager()) m->ShowFBBanner();
}

// The string is what gets registered, apart from the C++ name, so keep the strings as spelled when
// renaming a method.
void AdsCalling::describe(Describer<AdsCalling>& d) {
    d.op("IntertialADmob", &AdsCalling::IntertialADmob);
    d.op("ReelAd", &AdsCalling::ReelAd);
    d.op("ReelRewarded", &AdsCalling::ReelRewarded);
    d.op("REwadedAdmob", &AdsCalling::REwadedAdmob);
    d.op("FBinter", &AdsCalling::FBinter);
    d.op("FbRewarded", &AdsCalling::FbRewarded);
    d.op("Reactanle", &AdsCalling::Reactanle);
    d.op("Banner", &AdsCalling::Banner);
    d.op("Banner2", &AdsCalling::Banner2);
    d.op("FBbannerCalling", &AdsCalling::FBbannerCalling);
}
HB_COMPONENT(AdsCalling);

}  // namespace hb
