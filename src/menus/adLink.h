#pragma once
// The game's own clickable ad banner; its close button appears three seconds (game time)
// after each showing.
#include <string>

#include "platform/Component.h"

namespace hb {

class adLink : public Component {
public:
    Ref<GameObject> closeButton;

    void onEnable() override;
    void onDisable() override;

    void OpenLink(const std::string& link);
    void ShowCloseButton();

    static void describe(Describer<adLink>& d);
};

}  // namespace hb
