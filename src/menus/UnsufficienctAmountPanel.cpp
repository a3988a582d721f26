/*
 * Opens a pausing panel that pictures the missing item and takes requests for a rewarded video.
 * The caller sets the "Health" or "Gernades" preference first, ShowUnsuffienPanel turns it into an
 * icon, and closeUnsuffienPanel clears the flags and resumes time. The video methods ask
 * connectivity and AdReady through canWatch before recording a request under those same preference
 * keys.
 */
#include "menus/UnsufficienctAmountPanel.h"

#include "menus/ConnectionavailabiltyModified.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Prefs.h"
#include "platform/Time.h"

namespace hb {

void UnsufficienctAmountPanel::start() {
    share = Ref<UnsufficienctAmountPanel>(this);
    // The search runs only if the shared object is not set yet; its result is the fallback that
    // connectivity uses.
    if (!ConnectionavailabiltyModified::share)
        _instance = Ref<ConnectionavailabiltyModified>(findObjectOfType<ConnectionavailabiltyModified>(true));
}

// Looks at share on every call, so an object that registers after start takes precedence over the
// stored fallback. Returns null when neither exists.
ConnectionavailabiltyModified* UnsufficienctAmountPanel::connectivity() const {
    if (auto* s = ConnectionavailabiltyModified::share.tryGet()) return s;
    return _instance.tryGet();
}

bool UnsufficienctAmountPanel::canWatch() const {
    auto* net = connectivity();
    return net && net->InternetConectionAvailable() && AdReady;
}

// Chooses the icon from the flags: health gives 0, otherwise grenades give 1, and with neither set
// the coin icon 2 remains. If both flags are 1, health wins.
void UnsufficienctAmountPanel::ShowUnsuffienPanel() {
    int icon = 2;
    if (Prefs::getInt("Health") == 1) icon = 0;
    else if (Prefs::getInt("Gernades") == 1) icon = 1;
    // With only 2 icons, index 2 fails this test: the old picture stays and a warning is logged,
    // but the panel still opens and pauses the game.
    if (icon < itmeIcons.length()) {
        if (auto* target = TargetImage.tryGet()) target->sprite = itmeIcons[icon];
    } else {
        Log::warning(fmt::format("{}: no icon {} among {} item icons", gameObject().path(), icon, itmeIcons.length()));
    }
    thisPanel->setActive(true);
    Time::setTimeScale(0);
}

// Clearing the flags keeps the next showing from picking this one's icon. The video requests use
// the same keys, so closing also clears a request that is still set.
void UnsufficienctAmountPanel::closeUnsuffienPanel() {
    thisPanel->setActive(false);
    Time::setTimeScale(1);
    Prefs::setInt("Health", 0);
    Prefs::setInt("Gernades", 0);
    Prefs::setInt("Coins", 0);
}

// On success only the key is written; the panel stays open and time stays stopped until
// closeUnsuffienPanel runs.
void UnsufficienctAmountPanel::offer(const char* rewardKey) {
    if (canWatch()) {
        Prefs::setInt(rewardKey, 1);
        return;
    }
    if (auto* net = connectivity()) net->ShowNonetworkPanel();
    else Log::warning(fmt::format("{}: no ConnectionavailabiltyModified for the no-network panel", gameObject().path()));
}

void UnsufficienctAmountPanel::WatchVidecoins() { offer("Coins"); }
void UnsufficienctAmountPanel::WatchVide_Grenade() { offer("Gernades"); }
void UnsufficienctAmountPanel::WatchVide_Health() { offer("Health"); }

void UnsufficienctAmountPanel::WatchVide() {
    if (canWatch()) return;
    if (auto* s = ConnectionavailabiltyModified::share.tryGet()) {
        s->ShowNonetworkPanel();
        return;
    }
    // On this fallback path the panel is closed first, which sets the time scale back to 1 before
    // the no-network panel is requested.
    closeUnsuffienPanel();
    if (auto* net = _instance.tryGet()) net->ShowNonetworkPanel();
    else Log::warning(fmt::format("{}: no ConnectionavailabiltyModified for the no-network panel", gameObject().path()));
}

void UnsufficienctAmountPanel::describe(Describer<UnsufficienctAmountPanel>& d) {
    d.field("thisPanel", &UnsufficienctAmountPanel::thisPanel);
    d.field("_WatchVideoBtn", &UnsufficienctAmountPanel::_WatchVideoBtn);
    d.shared("share", &UnsufficienctAmountPanel::share);
    d.field("AdReady", &UnsufficienctAmountPanel::AdReady);
    d.field("_instance", &UnsufficienctAmountPanel::_instance);
    d.field("itmeIcons", &UnsufficienctAmountPanel::itmeIcons);
    d.field("TargetImage", &UnsufficienctAmountPanel::TargetImage);
    d.op("ShowUnsuffienPanel", &UnsufficienctAmountPanel::ShowUnsuffienPanel);
    d.op("closeUnsuffienPanel", &UnsufficienctAmountPanel::closeUnsuffienPanel);
    d.op("WatchVide", &UnsufficienctAmountPanel::WatchVide);
    d.op("WatchVidecoins", &UnsufficienctAmountPanel::WatchVidecoins);
    d.op("WatchVide_Grenade", &UnsufficienctAmountPanel::WatchVide_Grenade);
    d.op("WatchVide_Health", &UnsufficienctAmountPanel::WatchVide_Health);
}
HB_COMPONENT(UnsufficienctAmountPanel);

}  // namespace hb
