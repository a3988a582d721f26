#pragma once
// One scene holds all ten template levels. The level setup places the player by the template
// level number it is given when it wakes, so it sits on a switched-off object, and this piece
// hands it the saved "LevelNumber" (when that names a level, 1 to 10) before switching it on.
#include "platform/Component.h"
#include "platform/GameObject.h"

namespace hb {

class playerPositionHoldar;

class TemplateLevelPicker : public Component {
public:
    Ref<playerPositionHoldar> LevelSetup;  // on a switched-off object
    int Levels = 10;

    void awake() override;
    static void describe(Describer<TemplateLevelPicker>& d);
};

}  // namespace hb
