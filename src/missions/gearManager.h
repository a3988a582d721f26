#pragma once
// The on-screen gear lever with two positions: a scroll bar as the lever and one picture per
// position. It only shows the lever; it does not tell the vehicle which gear to use.
#include "platform/Component.h"

namespace hb {

class Image;
class MobileControls;
class Scrollbar;

class gearManager : public Component {
public:
    Ref<MobileControls> uiDashboard;  // nothing reads it
    Ref<Scrollbar> gearSlider;
    Array<Ref<Image>> imagee;  // 0 shown in the upper position, 1 in the lower

    void start() override;

    void gearUp();
    void gearDown();

    static void describe(Describer<gearManager>& d);

private:
    void show(float leverValue, bool upper);
};

}  // namespace hb
