#pragma once
// Shows any given line in the mission notification panel for 5 seconds of game time. Each call
// runs its own timer: the panel hides when the earliest running one ends, even if a newer line
// is showing by then.
#include <string>

#include "platform/Component.h"

namespace hb {

class RuntimeNotification : public hb::Component {
public:
    static inline hb::Ref<RuntimeNotification> share;

    void start() override;

    void ShowRunTimeNotification(std::string Notification);
    void HideRunTimeNotification();

    static void describe(hb::Describer<RuntimeNotification>& d);

private:
    hb::Routine GameplayNotificationTankAmmo(std::string text);
};

}  // namespace hb
