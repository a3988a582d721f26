#pragma once
// The 0..1 value a handle on a track carries (a slider's, a scrollbar's): how it is kept in
// range and how a move reaches the listeners of its change event.
#include <algorithm>

#include "platform/Event.h"

namespace hb {

inline float unitValue(float v) { return std::clamp(v, 0.0f, 1.0f); }

// Moves `value` to `v` (clamped to 0..1) and runs `changed` with it when it moved. A listener
// that moves the handle again moves it but does not start another round (`notifying` marks the
// round under way).
inline void moveUnitValue(float& value, float v, Event& changed, bool& notifying) {
    v = unitValue(v);
    if (v == value) return;
    value = v;
    if (notifying) return;
    notifying = true;
    changed.invoke(OpArg(value));
    notifying = false;
}

}  // namespace hb
