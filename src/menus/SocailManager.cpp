/*
 * Opens web pages, the loading screen and the exit confirmation for the main menu's buttons. The
 * three link methods act alike and take the address from their caller. Leaving goes through
 * exitPanal with exit, yes and no, while quitGame quits without asking.
 */
#include "menus/SocailManager.h"

#include "shared/AdDisplayPoints.h"
#include "shared/WebPage.h"
#include "platform/Application.h"
#include "platform/GameObject.h"
#include "platform/Prefs.h"
#include "platform/Time.h"

namespace hb {

void SocailManager::start() {
    // Clears a time scale of 0 that a paused level may have left behind.
    Time::setTimeScale(1);
    exitPanal->setActive(false);
}

void SocailManager::more(const std::string& link) { menus::openWebPage(link, "SocailManager"); }
void SocailManager::privacy(const std::string& link) { menus::openWebPage(link, "SocailManager"); }
void SocailManager::rateUs(const std::string& link) { menus::openWebPage(link, "SocailManager"); }

// The scene change is the loading screen's business; the name is not used.
void SocailManager::gotoLevel(const std::string&) {
    // The loading object is switched on whatever the time check says; the check only decides
    // whether the advertisements follow.
    loading->setActive(true);
    if (AdDisplayPoints::ShowAdsForTimeCheck()) {
        AdDisplayPoints::ShowSequence(0);
        AdDisplayPoints::ShowBanner();
    }
}

void SocailManager::getUserName() { Prefs::setString("playerName", ""); }

void SocailManager::exit() { exitPanal->setActive(true); }
void SocailManager::no() { exitPanal->setActive(false); }

// The panel is closed as well, so the question does not stay on screen if the program keeps
// running after the quit request.
void SocailManager::yes() {
    Application::quit();
    exitPanal->setActive(false);
}

void SocailManager::quitGame() { Application::quit(); }

void SocailManager::describe(Describer<SocailManager>& d) {
    d.field("loading", &SocailManager::loading);
    d.field("exitPanal", &SocailManager::exitPanal);
    d.op("more", &SocailManager::more);
    d.op("privacy", &SocailManager::privacy);
    d.op("rateUs", &SocailManager::rateUs);
    d.op("gotoLevel", &SocailManager::gotoLevel);
    d.op("getUserName", &SocailManager::getUserName);
    d.op("exit", &SocailManager::exit);
    d.op("yes", &SocailManager::yes);
    d.op("no", &SocailManager::no);
    d.op("quitGame", &SocailManager::quitGame);
    d.op("showRewardVideo", &SocailManager::showRewardVideo);
}
HB_COMPONENT(SocailManager);

}  // namespace hb
