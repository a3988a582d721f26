#pragma once
// The kit's help box in the top-left corner; the key H hides and shows it.
#include <cstdint>

#include "platform/Component.h"

namespace hb {

class help : public hb::Component {
public:
    bool hide = false;

    void update() override;
    void fixedUpdate() override;
    void onGUI() override;

    static void describe(hb::Describer<help>& d);

private:
    int pressesDue_ = 0;              // H presses of frames without a physics step
    std::uint64_t takenInFrame_ = UINT64_MAX;  // the frame whose press a physics step took up
};

}  // namespace hb
