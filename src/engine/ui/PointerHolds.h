#pragma once
// What the on-screen controls keep for each pointer down on them, by pointer id.
#include <map>

namespace hb::engine::ui {

// Lets go of the holds whose pointers are no longer down (`stillDown(id)` false): when the
// window loses focus its pointers vanish without a release.
template <class Holds, class StillDown>
void releaseHoldsUnless(Holds& holds, StillDown stillDown) {
    std::erase_if(holds, [&](const auto& hold) { return !stillDown(hold.first); });
}

}  // namespace hb::engine::ui
