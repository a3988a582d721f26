#pragma once
// The template level's counters of enemies and tasks, shown as left and total. The last enemy
// or task done completes the level; on the way the mission notifications tell the player what
// comes next and the level's next task object is switched on.
#include "platform/Component.h"
#include "platform/GameObject.h"

namespace hb {

class Text;

class EnemyCounter : public Component {
public:
    static inline Ref<EnemyCounter> _instance;  // set on creation and again at start
    int TotalEnemies = 0;  // level setup may overwrite it before the start
    Ref<Text> TotalEnemiesText;
    int EnemiesLeft = 0;
    int TaskTotal = 0;  // level setup may overwrite it before the start
    int TaskLeft = 0;
    Array<Ref<GameObject>> Tasks;  // entry n - 1 belongs to template level number n

    static constexpr float kCoinsPerEnemy = 100;

    void awake() override;
    void start() override;
    void update() override;

    void TaskDec();
    void EnemyDec();

    static void describe(Describer<EnemyCounter>& d);

private:
    // The task object of the template level being played, or nullptr when the list has none.
    GameObject* taskOfThisLevel();
    void showNotification();
    void levelCompleted();
    bool labelWarned_ = false;
};

}  // namespace hb
