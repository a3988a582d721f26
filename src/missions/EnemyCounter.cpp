/*
 * Keeps the remaining enemies and tasks and decides what follows each one done. Other components
 * find it through _instance and report with EnemyDec or TaskDec. The totals must be in place
 * before start, which copies them into the remaining counts; update then writes the enemy count to
 * the label. Once the enemies run out, TaskTotal decides whether the level ends or the player is
 * sent on to a task.
 */
#include "missions/EnemyCounter.h"

#include <fmt/format.h>

#include "effects/GamePlayNotificationController.h"
#include "level/GamePlayUIController.h"
#include "menus/StoreController.h"
#include "platform/Log.h"
#include "platform/Prefs.h"
#include "platform/ui/Text.h"

namespace hb {

void EnemyCounter::awake() { _instance = this; }

// Level setup writes the totals on creation; they count from here.
void EnemyCounter::start() {
    _instance = this;
    EnemiesLeft = TotalEnemies;
    TaskLeft = TaskTotal;
}

void EnemyCounter::update() {
    Text* label = TotalEnemiesText.tryGet();
    if (!label) {
        // update runs repeatedly, so the flag keeps a missing label from filling the log.
        if (!labelWarned_)
            Log::warning(fmt::format("EnemyCounter on '{}': TotalEnemiesText is not set",
                                     gameObject().path()));
        labelWarned_ = true;
        return;
    }
    label->text = fmt::format("{} / {}", EnemiesLeft, TotalEnemies);
}

void EnemyCounter::TaskDec() {
    // Reports after the last task are dropped, so TaskLeft stays at zero and the level is not
    // completed again from here.
    if (TaskLeft == 0) return;
    TaskLeft -= 1;
    if (TaskTotal != 0) {
        showNotification();
        if (GameObject* task = taskOfThisLevel()) {
            task->setActive(true);
            showNotification();
        }
    }
    if (TaskLeft == 0) levelCompleted();
}

void EnemyCounter::EnemyDec() {
    // The coins are a reward on the side: a scene without the item store still counts the enemy.
    if (StoreController* store = StoreController::Instance.tryGet())
        store->PurchasCoins(kCoinsPerEnemy);
    else
        Log::warning("EnemyCounter: no StoreController in the scene; the enemy's 100 coins are not credited");
    // With 3 enemies left, two calls return here and the third reaches 0 and goes on to the
    // switch.
    if (EnemiesLeft > 0) {
        EnemiesLeft -= 1;
        if (EnemiesLeft > 0) return;
    }
    // No tasks: the level ends. One task: its object is switched on, and its TaskDec ends the
    // level. Two tasks: only a notification appears, and the task object waits for TaskDec. Larger
    // totals do nothing at this point.
    switch (TaskTotal) {
    case 0: levelCompleted(); break;
    case 1:
        if (GameObject* task = taskOfThisLevel()) {
            task->setActive(true);
            showNotification();
        }
        break;
    case 2: showNotification(); break;
    default: break;
    }
}

GameObject* EnemyCounter::taskOfThisLevel() {
    const int n = Prefs::getInt("LevelNumber");
    // Level numbers start at 1 and entries at 0, so level 3 uses Tasks[2]. An empty slot within
    // the range gives nullptr without this warning.
    if (n < 1 || n > Tasks.length()) {
        Log::warning(fmt::format("EnemyCounter: no task object for level number {} ({} in Tasks)", n,
                                 Tasks.length()));
        return nullptr;
    }
    return Tasks[n - 1].tryGet();
}

void EnemyCounter::showNotification() {
    if (auto* notes = GamePlayNotificationController::_instace.tryGet())
        notes->ShowGamePlayNotification();
    else
        Log::warning("EnemyCounter: no GamePlayNotificationController in the scene; no notification shown");
}

void EnemyCounter::levelCompleted() {
    if (auto* screen = GamePlayUIController::share.tryGet())
        screen->LevelUpMethod();
    else
        Log::warning("EnemyCounter: no GamePlayUIController in the scene; the level cannot be completed");
}

void EnemyCounter::describe(Describer<EnemyCounter>& d) {
    d.shared("_instance", &EnemyCounter::_instance);
    d.field("TotalEnemies", &EnemyCounter::TotalEnemies);
    d.field("TotalEnemiesText", &EnemyCounter::TotalEnemiesText);
    d.field("EnemiesLeft", &EnemyCounter::EnemiesLeft);
    d.field("TaskTotal", &EnemyCounter::TaskTotal);
    d.field("TaskLeft", &EnemyCounter::TaskLeft);
    d.field("Tasks", &EnemyCounter::Tasks);
    d.op("TaskDec", &EnemyCounter::TaskDec);
    d.op("EnemyDec", &EnemyCounter::EnemyDec);
}
HB_COMPONENT(EnemyCounter);

}  // namespace hb
