/*
 * Puts the current mission line on the notification panel. ShowGamePlayNotification reads the
 * level number from the preferences, picks a row of a fixed table with the help of the
 * EnemyCounter, writes the row's text, and starts, shows or hides the task clock through the
 * Timer. It ends like ShowRunTimeNotification, by setting the fade flags and switching the panel
 * on; HideGamePlayNotification reverses both. start() has to run first, since it publishes the
 * shared instance and fetches the animator from the text's object.
 */
#include "effects/GamePlayNotificationController.h"

#include <fmt/format.h>

#include "level/Timer.h"
#include "missions/EnemyCounter.h"
#include "platform/Animator.h"
#include "platform/Log.h"
#include "platform/Prefs.h"
#include "platform/ui/Text.h"

namespace hb {

namespace {

// What a notification does with the task clock: start it (and show its panel), hide its
// panel, or leave it alone.
enum class Clock { Run60, Run30, HidePanel, Leave };

// One row of the table. Rows are tried from top to bottom and the first match wins, so the order
// matters if two rows of a level could both apply.
struct Mission {
    int level;      // "LevelNumber"
    int tasksLeft;  // with no enemy left; -1: whatever is left
    const char* text;
    Clock clock;
};

// The mission lines, word for word as the players know them.
constexpr Mission kMissions[] = {
    {1, -1, "Hi, Look in Radar & Find SMG_ GUN Before TimeOut !", Clock::Run60},
    {2, -1, "Follow the Radar and  Secret Docs before time up", Clock::Run60},
    {3, -1, "Follow the Raddar To Get Exact Location of Hastage!", Clock::Run30},
    {4, 2, "FIND RPG ROCKET LAUNCHER TO DESTROY ENEMY TANK", Clock::HidePanel},
    {4, 1, "FIND ARMY TANK & DESTROY IT WITH ROCKET LAUNCHER WITHIN TIME", Clock::Run60},
    {5, 2, "FOLLOW THE RADAR AND FIND REMOTE CONTROLE BOMB", Clock::HidePanel},
    {5, 1, "LOCAT ARMY TANK ON RADAR, PLANT BOMB ON IT & DESTROY IT WITHIN TIME", Clock::Run60},
    {6, 2, "LOCAT HOSTAGE & HELP HIM TO ESCAPE OUT", Clock::HidePanel},
    {6, 1, "Lead THIS HOSTAGE TO HELICOPTER Before Time Out", Clock::Run60},
    {7, 2, "Find Secret Documnets in Radar", Clock::Leave},
    {7, 1, "Follow the Radar and escape on helicopter !", Clock::Run60},
    {8, 2, "Hi, change Weapon To Remote Control Bomb & Plant it on Enemy Tank", Clock::Leave},
    {8, 1, "Follow the Radar and escape on helicopter , Some Enemies are Still there becarefull !", Clock::Run60},
    {9, 2, "Hi, Change Your Weapon To Rocket Launcher and Fire Amunation Room Showing In Radar !", Clock::Leave},
    {9, 1, "Hi, Good Job escape out on The Helicopter Before Time Out !", Clock::Run60},
    {10, 2, "Follow the Radar and Explode Tank !", Clock::Leave},
    {10, 1, "Follow the Radar and escape on helicopter !", Clock::Run60},
};

}  // namespace

void GamePlayNotificationController::start() {
    // RuntimeNotification reaches the panel through this reference; if several controllers start,
    // the last one holds it.
    _instace = this;
    AnimatorComponent = _notificationText->gameObject().getComponent<hb::Animator>();
}

// "Play" is set here and not cleared by FadOut, which changes just the two direction flags.
void GamePlayNotificationController::FadIn() {
    if (hb::Animator* fader = animator()) fader->setBool("Play", true);
    setFade(true);
}

void GamePlayNotificationController::FadOut() { setFade(false); }

// Keeps "FadeIN" and "Fadeout" opposite, so the animator is not asked to go both ways at once.
void GamePlayNotificationController::setFade(bool in) {
    hb::Animator* fader = animator();
    if (!fader) return;
    fader->setBool("FadeIN", in);
    fader->setBool("Fadeout", !in);
}

// The fade is decoration: without an animator the panel still shows and hides.
hb::Animator* GamePlayNotificationController::animator() {
    hb::Animator* fader = AnimatorComponent.tryGet();
    if (!fader && !animatorWarned_)
        hb::Log::warning(fmt::format("GamePlayNotificationController on '{}': no Animator on the notification text; it shows without fading",
                                     gameObject().path()));
    // Latches on the first miss, so the warning is logged once however often the panel is shown or
    // hidden.
    animatorWarned_ = animatorWarned_ || !fader;
    return fader;
}

// Example: on level 4 with no enemies and TaskLeft 2, the first level 4 row matches, so its text
// is set and the clock panel is hidden. With TaskLeft 1 the next row matches and the clock starts
// at 60. While enemies remain, neither matches, and the text and clock stay as they were.
void GamePlayNotificationController::ShowGamePlayNotification() {
    const int level = hb::Prefs::getInt("LevelNumber");
    const Mission* match = nullptr;
    for (const Mission& m : kMissions) {
        if (m.level != level) continue;
        // A row with tasksLeft -1 skips this block, so levels 1 to 3 get their line even in a
        // scene without an EnemyCounter.
        if (m.tasksLeft >= 0) {
            hb::EnemyCounter* counter = hb::EnemyCounter::_instance.tryGet();
            if (!counter) {
                hb::Log::warning("GamePlayNotificationController: no EnemyCounter in the scene; no mission line chosen");
                break;
            }
            if (counter->EnemiesLeft != 0 || counter->TaskLeft != m.tasksLeft) continue;
        }
        // Points into the constexpr table, so it stays valid after the loop.
        match = &m;
        break;
    }
    if (match) {
        _notificationText->text = match->text;
        // Leave gives a null clock without a lookup, which is why the warning below tests for
        // Leave again: a missing Timer matters just to rows that use it.
        Timer* clock = match->clock == Clock::Leave ? nullptr : Timer::_instance.tryGet();
        if (match->clock != Clock::Leave && !clock)
            hb::Log::warning("GamePlayNotificationController: no Timer in the scene; the task clock is left alone");
        if (clock) {
            if (match->clock == Clock::Run60) clock->startTimer(60);
            if (match->clock == Clock::Run30) clock->startTimer(30);
            // HidePanel takes the panel off the screen but does not touch the countdown; the two
            // Run values restart it and show the panel.
            clock->TimerPanel->setActive(match->clock != Clock::HidePanel);
        }
    }
    // Reached without a match too: the panel then comes up with whatever text it last held.
    FadIn();
    notificationPanel->setActive(true);
}

// Leaves the text alone; RuntimeNotification writes its own line right after this call.
void GamePlayNotificationController::ShowRunTimeNotification() {
    FadIn();
    notificationPanel->setActive(true);
}

void GamePlayNotificationController::HideGamePlayNotification() {
    FadOut();
    notificationPanel->setActive(false);
}

// Event bindings look operations up by these strings, so a changed name breaks the scenes that use
// it.
void GamePlayNotificationController::describe(hb::Describer<GamePlayNotificationController>& d) {
    d.field("AnimatorComponent", &GamePlayNotificationController::AnimatorComponent);
    d.field("notificationPanel", &GamePlayNotificationController::notificationPanel);
    d.field("_notificationText", &GamePlayNotificationController::_notificationText);
    d.shared("_instace", &GamePlayNotificationController::_instace);
    d.op("ShowGamePlayNotification", &GamePlayNotificationController::ShowGamePlayNotification);
    d.op("ShowRunTimeNotification", &GamePlayNotificationController::ShowRunTimeNotification);
    d.op("HideGamePlayNotification", &GamePlayNotificationController::HideGamePlayNotification);
    d.op("FadIn", &GamePlayNotificationController::FadIn);
    d.op("FadOut", &GamePlayNotificationController::FadOut);
}
HB_COMPONENT(GamePlayNotificationController);

}  // namespace hb
