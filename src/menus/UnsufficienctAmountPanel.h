#pragma once
// The short-balance panel: shows which item the player lacks coins for, pauses the game while
// open and offers a rewarded video for it.
#include <string>

#include "platform/Component.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"

namespace hb {

class ConnectionavailabiltyModified;

class UnsufficienctAmountPanel : public Component {
public:
    Ref<GameObject> thisPanel;
    Ref<Button> _WatchVideoBtn;
    static inline Ref<UnsufficienctAmountPanel> share;
    bool AdReady = false;
    Ref<ConnectionavailabiltyModified> _instance;
    Array<std::string> itmeIcons;  // pictures: 0 health, 1 grenades, 2 coins
    Ref<Image> TargetImage;

    void start() override;

    void ShowUnsuffienPanel();
    void closeUnsuffienPanel();
    void WatchVide();
    void WatchVidecoins();
    void WatchVide_Grenade();
    void WatchVide_Health();

    static void describe(Describer<UnsufficienctAmountPanel>& d);

private:
    ConnectionavailabiltyModified* connectivity() const;
    bool canWatch() const;
    void offer(const char* rewardKey);
};

}  // namespace hb
