#pragma once
// A drop-down list: `options` are the texts offered, `value` the index of the chosen one, shown
// in `captionText`. A player opens the list (press) and picks an entry (select), which runs
// `onValueChanged` with the new index.
//
// Settings screens bind `onValueChanged` to an operation that stores the index and then sets
// the drop-down again from what it stored. Setting the value the list already has does
// nothing (a player's pick of it is still told), and a listener that sets the list while it is being told of a change moves it
// without starting another round, so such wiring never feeds back on itself.
#include <string>

#include "platform/Event.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"

namespace hb {

class Dropdown : public Selectable {
public:
    Array<std::string> options;
    int value = 0;
    Event onValueChanged;
    // The label that shows the chosen option; may be empty.
    Ref<Text> captionText;
    // The list of options is open (for the drawing).
    bool expanded = false;

    // Chooses option `index` (kept inside the options) and runs `onValueChanged` if it changed.
    void setValue(int index);
    void setValueWithoutNotify(int index);
    // Shows the chosen option's text in `captionText`.
    void refreshShownValue();

    // A player's tap on the closed list: opens it, or closes it again.
    void press();
    // A player's pick of option `index` from the open list; runs `onValueChanged` even when
    // the list already showed that option.
    void select(int index);

    void start() override;
    void lateUpdate() override;

    static void describe(Describer<Dropdown>& d);

private:
    int clampIndex(int index) const;

    bool notifying_ = false;
    int shown_ = -1;
};

}  // namespace hb
