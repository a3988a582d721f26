/*
 * Switches the menu's panels by turning their objects on and off, and sends the web buttons
 * through one connectivity check. The saved "ShowLevels" value picks the panel on entry, and start
 * asks choosePanel to act on it before logging. After that the buttons drive everything through
 * the methods registered in describe, while update adds the back key as a second way to open
 * Exitpanel.
 */
#include "menus/MainManueController.h"

#include "menus/ConnectionavailabiltyModified.h"
#include "shared/WebPage.h"
#include "platform/Application.h"
#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/Prefs.h"

namespace hb {

// Values other than 0 and 1 match neither branch and leave both panels as they were.
void MainManueController::choosePanel() {
    const int showLevels = Prefs::getInt("ShowLevels");
    if (showLevels == 1) {
        CurrentPanel->setActive(false);
        NextPanel->setActive(true);
        // Makes the request one-shot: with 1 stored, this call opens NextPanel and a following
        // call reads 0 and opens CurrentPanel.
        Prefs::setInt("ShowLevels", 0);
    } else if (showLevels == 0) {
        CurrentPanel->setActive(true);
        NextPanel->setActive(false);
    }
}

void MainManueController::start() {
    choosePanel();
    // The value is read again after choosePanel, so an entry that found 1 stored logs 0 here.
    Log::info("ShowLevels==" + std::to_string(Prefs::getInt("ShowLevels")));
}

// Once Exitpanel is open its own test fails, so later frames do not switch it on again.
void MainManueController::update() {
    // The back key asks before leaving, but only from the start panel.
    if (Input::getKey(Key::Escape) && CurrentPanel->activeInHierarchy() && !Exitpanel->activeInHierarchy())
        Exitpanel->setActive(true);
}

// Does not touch "ShowLevels", so opening NextPanel this way has no effect on the panel chosen at
// the next entry.
void MainManueController::PlayButtonClick() {
    Prefs::setInt("GameMode", 0);
    CurrentPanel->setActive(false);
    NextPanel->setActive(true);
}

// Looks the checker up anew on each click and has three outcomes: without a checker the click is
// only logged, without a connection the checker's own panel is shown, and otherwise the page
// opens.
void MainManueController::openGuarded(const std::string& url) {
    auto* net = ConnectionavailabiltyModified::share.tryGet();
    if (!net) {
        Log::warning(fmt::format("{}: no ConnectionavailabiltyModified in the scene; \"{}\" not opened",
                                 gameObject().path(), url));
        return;
    }
    if (net->InternetConectionAvailable()) menus::openWebPage(url, "MainManueController");
    else net->ShowNonetworkPanel();
}

void MainManueController::MoreGamesBtnClick() { openGuarded(MoreGamesURL); }
void MainManueController::RateUsBtnClick() { openGuarded(RateUSURL); }
void MainManueController::PrivacyBtnClick() { openGuarded(PrivacyPolicyURL); }

void MainManueController::SettingBtnClick() { SettingPanel->setActive(true); }
void MainManueController::StoreBtnClick() { StorePanel->setActive(true); }

void MainManueController::QuitBtnClick() {
    if (!Exitpanel->activeInHierarchy()) Exitpanel->setActive(true);
}

void MainManueController::YesExit() {
    Application::quit();
    Prefs::setInt("ShowLevels", 0);
}

void MainManueController::NoExit() {
    if (Exitpanel->activeInHierarchy()) Exitpanel->setActive(false);
}

void MainManueController::Awkake() {
    share = Ref<MainManueController>(this);
    choosePanel();
}

// The registered names are separate strings, so renaming a member in C++ does not change the name
// it is registered under.
void MainManueController::describe(Describer<MainManueController>& d) {
    d.shared("share", &MainManueController::share);
    d.field("NextPanel", &MainManueController::NextPanel);
    d.field("CurrentPanel", &MainManueController::CurrentPanel);
    d.field("SettingPanel", &MainManueController::SettingPanel);
    d.field("MoreGamesURL", &MainManueController::MoreGamesURL);
    d.field("RateUSURL", &MainManueController::RateUSURL);
    d.field("PrivacyPolicyURL", &MainManueController::PrivacyPolicyURL);
    d.field("StorePanel", &MainManueController::StorePanel);
    d.field("Exitpanel", &MainManueController::Exitpanel);
    d.op("PlayButtonClick", &MainManueController::PlayButtonClick);
    d.op("MoreGamesBtnClick", &MainManueController::MoreGamesBtnClick);
    d.op("RateUsBtnClick", &MainManueController::RateUsBtnClick);
    d.op("PrivacyBtnClick", &MainManueController::PrivacyBtnClick);
    d.op("ShareBtnClick", &MainManueController::ShareBtnClick);
    d.op("SettingBtnClick", &MainManueController::SettingBtnClick);
    d.op("StoreBtnClick", &MainManueController::StoreBtnClick);
    d.op("QuitBtnClick", &MainManueController::QuitBtnClick);
    d.op("YesExit", &MainManueController::YesExit);
    d.op("NoExit", &MainManueController::NoExit);
    d.op("Awkake", &MainManueController::Awkake);
}
HB_COMPONENT(MainManueController);

}  // namespace hb
