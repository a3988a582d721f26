#pragma once
// The mission notification of the template levels: a panel with one line of text that fades in
// through an animator. The line, and whether the task clock is shown and restarted, follow from
// the template level being played and the enemies and tasks still left.
#include "platform/Component.h"
#include "platform/GameObject.h"

namespace hb {

class Animator;
class Text;

class GamePlayNotificationController : public hb::Component {
public:
    hb::Ref<hb::Animator> AnimatorComponent;  // on the text's object, found before the first frame
    hb::Ref<hb::GameObject> notificationPanel;
    hb::Ref<hb::Text> _notificationText;
    static inline hb::Ref<GamePlayNotificationController> _instace;

    void start() override;

    void ShowGamePlayNotification();
    void ShowRunTimeNotification();
    void HideGamePlayNotification();
    void FadIn();
    void FadOut();

    static void describe(hb::Describer<GamePlayNotificationController>& d);

private:
    void setFade(bool in);
    hb::Animator* animator();
    bool animatorWarned_ = false;
};

}  // namespace hb
