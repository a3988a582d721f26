/*
 * Borrows the mission panel for a passing line of text. ShowRunTimeNotification starts a routine
 * that shows the panel, writes the line, waits and hides the panel again; HideRunTimeNotification
 * hides it at once but leaves a running routine to finish its wait.
 */
#include "effects/RuntimeNotification.h"

#include "effects/GamePlayNotificationController.h"
#include "platform/Log.h"
#include "platform/ui/Text.h"

namespace hb {

namespace {
constexpr float kShownFor = 5;

// Returns null after a warning when no controller has started, so each caller tests the result.
GamePlayNotificationController* notifications() {
    GamePlayNotificationController* c = GamePlayNotificationController::_instace.tryGet();
    if (!c) hb::Log::warning("RuntimeNotification: no GamePlayNotificationController in the scene");
    return c;
}
}  // namespace

void RuntimeNotification::start() { share = this; }

void RuntimeNotification::ShowRunTimeNotification(std::string Notification) {
    startRoutine("GameplayNotificationTankAmmo", GameplayNotificationTankAmmo(std::move(Notification)));
}

void RuntimeNotification::HideRunTimeNotification() {
    if (auto* c = notifications()) c->HideGamePlayNotification();
}

hb::Routine RuntimeNotification::GameplayNotificationTankAmmo(std::string text) {
    if (auto* c = notifications()) {
        c->ShowRunTimeNotification();
        c->_notificationText->text = text;
    }
    co_await hb::waitSeconds(kShownFor);
    // Looked up again, because the controller may have gone or been replaced during the wait.
    if (auto* c = notifications()) c->HideGamePlayNotification();
}

void RuntimeNotification::describe(hb::Describer<RuntimeNotification>& d) {
    d.shared("share", &RuntimeNotification::share);
    d.op("ShowRunTimeNotification", &RuntimeNotification::ShowRunTimeNotification);
    d.op("HideRunTimeNotification", &RuntimeNotification::HideRunTimeNotification);
}
HB_COMPONENT(RuntimeNotification);

}  // namespace hb
