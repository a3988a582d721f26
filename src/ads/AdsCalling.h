#pragma once
// Buttons of the ads test panel (and the store's watch-video buttons): each reaches the ad
// manager through `Instance` and asks it directly, without the release-date gate.
#include "platform/Component.h"

namespace hb {

class AdsCalling : public Component {
public:
    void IntertialADmob();
    void ReelAd();
    void ReelRewarded();
    void REwadedAdmob();
    void FBinter();
    void FbRewarded();
    void Reactanle();
    void Banner();
    void Banner2();
    void FBbannerCalling();

    static void describe(Describer<AdsCalling>& d);
};

}  // namespace hb
