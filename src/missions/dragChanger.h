#pragma once
// A held button that changes the drag of the vehicle in use while it is pressed.
#include "platform/Component.h"

namespace hb {

class dragChanger : public Component {
public:
    float pressDrag = 0;
    float releaseDrag = 0;

    void changeDrag();
    void resetDrag();

    static void describe(Describer<dragChanger>& d);

private:
    void setDrag(float drag);
};

}  // namespace hb
