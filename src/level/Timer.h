#pragma once
// The task clock of the template levels: started by the mission notifications with the seconds
// of the current task; when it runs out while tasks remain, the template gameplay screen fails
// the level. Only the first expiry in a scene can fail it.
#include "platform/Component.h"
#include "platform/GameObject.h"

namespace hb {

class Text;

class Timer : public hb::Component {
public:
    hb::Ref<hb::Text> _TimerLabel;
    static inline hb::Ref<Timer> _instance;
    float timeLeft = 0;  // may go below 0
    bool stop = true;
    float minutes = 0;
    float seconds = 0;  // at most 59
    bool RunOnce = false;
    hb::Ref<hb::GameObject> TimerPanel;  // shown and hidden by the mission notifications

    void awake() override;
    void update() override;

    void startTimer(float from);

    static void describe(hb::Describer<Timer>& d);

private:
    hb::Routine updateCouroutine();
    void expired();
};

}  // namespace hb
