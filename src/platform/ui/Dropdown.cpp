/*
 * Keeps the chosen index, its caption and the change event in step. setValue() and select()
 * refresh the caption before listeners run, and share `notifying_` so that a listener's own change
 * starts no further round. lateUpdate() catches direct writes to `value`.
 */
#include "platform/ui/Dropdown.h"

#include <algorithm>

#include "platform/GameObject.h"
#include "platform/Log.h"

namespace hb {

int Dropdown::clampIndex(int index) const {
    // std::clamp needs its low bound no higher than its high one, and an empty list would make the
    // high one -1.
    if (options.empty()) return 0;
    return std::clamp(index, 0, options.length() - 1);
}

void Dropdown::setValue(int index) {
    index = clampIndex(index);
    if (index == value) {
        refreshShownValue();
        return;
    }
    value = index;
    refreshShownValue();
    // A listener that sets 3 while being told of 2 ends here: value and caption are already 3, and
    // no second event runs.
    if (notifying_) return;
    notifying_ = true;
    onValueChanged.invoke(OpArg(value));
    notifying_ = false;
}

void Dropdown::setValueWithoutNotify(int index) {
    value = clampIndex(index);
    refreshShownValue();
}

void Dropdown::refreshShownValue() {
    shown_ = value;
    Text* caption = captionText.tryGet();
    if (!caption) return;
    // Without options `value` 0 is not below the length 0, so the caption is blanked instead of
    // reading past the end.
    const bool inside = value >= 0 && value < options.length();
    caption->text = inside ? options[value] : std::string();
}

void Dropdown::press() {
    if (isUsable()) expanded = !expanded;
}

void Dropdown::select(int index) {
    if (!isUsable()) return;
    if (index < 0 || index >= options.length()) {
        Log::error(fmt::format("Dropdown on '{}' has no option {} ({} options)", gameObject().path(), index,
                               options.length()));
        return;
    }
    expanded = false;
    if (index != value) {
        setValue(index);
        return;
    }
    // A player's pick is news even when the list already showed that option: a settings screen
    // saves it, so what the list showed becomes what is stored.
    refreshShownValue();
    if (notifying_) return;
    notifying_ = true;
    onValueChanged.invoke(OpArg(value));
    notifying_ = false;
}

void Dropdown::start() { refreshShownValue(); }

// Code that writes `value` directly still sees the caption follow before the frame is drawn.
void Dropdown::lateUpdate() {
    if (value != clampIndex(value)) value = clampIndex(value);
    // Only a changed index is noticed; after rewriting the text of the option shown, call
    // refreshShownValue().
    if (value != shown_) refreshShownValue();
}

void Dropdown::describe(Describer<Dropdown>& d) {
    d.base<Selectable>();
    d.field("options", &Dropdown::options);
    d.field("value", &Dropdown::value);
    d.field("onValueChanged", &Dropdown::onValueChanged);
    d.field("captionText", &Dropdown::captionText);
    d.field("expanded", &Dropdown::expanded);
    d.op("press", &Dropdown::press);
    d.op("select", &Dropdown::select);
    d.op("setValue", &Dropdown::setValue);
    d.op("refreshShownValue", &Dropdown::refreshShownValue);
}
HB_COMPONENT(Dropdown);

}  // namespace hb
