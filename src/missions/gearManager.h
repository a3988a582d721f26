#pragma once
// The on-screen gear lever with two positions: up shows the first picture, down the second.
// It only moves the lever; which gear the vehicle uses is not its business.
#include "platform/Component.h"
#include "platform/ui/Image.h"
#include "platform/ui/Scrollbar.h"

namespace hb {

class gearManager : public Component {
public:
    Ref<Component> uiDashboard;  // the vehicle package's dashboard button; nothing reads it
    Ref<Scrollbar> gearSlider;   // the lever
    Array<Ref<Image>> imagee;    // [0] shown in the upper position, [1] in the lower

    void gearUp();
    void gearDown();

    static void describe(Describer<gearManager>& d);
    void start() override;

private:
    void show(int which);
};

}  // namespace hb
