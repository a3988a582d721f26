#include "menus/standin/StandInWidgets.h"

#include <algorithm>

#include "platform/GameObject.h"

namespace hb {

#ifdef HB_MENUS_STANDIN_SLIDER
void Slider::describe(Describer<Slider>& d) {
    d.base<Selectable>();
    d.field("value", &Slider::value);
    d.field("onValueChanged", &Slider::onValueChanged);
}
HB_COMPONENT(Slider);
#endif

#ifdef HB_MENUS_STANDIN_SCROLLBAR
void Scrollbar::describe(Describer<Scrollbar>& d) {
    d.base<Selectable>();
    d.field("value", &Scrollbar::value);
    d.field("size", &Scrollbar::size);
}
HB_COMPONENT(Scrollbar);
#endif

#ifdef HB_MENUS_STANDIN_DROPDOWN
// The early return means a listener that sets the same value again does not start a loop. value is
// stored before the event, so listeners already read the new index.
void Dropdown::setValue(int v) {
    if (v == value) return;
    value = v;
    onValueChanged.invoke(OpArg(v));
}
void Dropdown::setValueWithoutNotify(int v) { value = v; }
void Dropdown::describe(Describer<Dropdown>& d) {
    d.base<Selectable>();
    d.field("options", &Dropdown::options);
    d.field("value", &Dropdown::value);
    d.field("onValueChanged", &Dropdown::onValueChanged);
    d.op("setValue", &Dropdown::setValue);
}
HB_COMPONENT(Dropdown);
#endif

#ifdef HB_MENUS_STANDIN_PAGEDSCROLLVIEW
void PagedScrollView::start() {
    index = startingPage;
    screenChange();
}
// Pulls index into range, then activates that child and deactivates the rest. With 3 pages, a
// startingPage of 7 shows page 2.
void PagedScrollView::screenChange() {
    const int n = pageCount();
    // Without pages the upper bound would be -1, below the lower bound, which std::clamp does not
    // allow.
    if (n == 0) return;
    index = std::clamp(index, 0, n - 1);
    for (int i = 0; i < n; ++i)
        gameObject().children()[static_cast<std::size_t>(i)]->setActive(i == index);
}
// Stepping past the last page does not wrap: with 3 pages, index goes from 2 to 3 and screenChange
// clamps it back to 2.
void PagedScrollView::nextScreen() {
    ++index;
    screenChange();
}
void PagedScrollView::previousScreen() {
    --index;
    screenChange();
}
// Counted anew on each call, so children added or removed later are taken into account.
int PagedScrollView::pageCount() const { return static_cast<int>(gameObject().children().size()); }
void PagedScrollView::describe(Describer<PagedScrollView>& d) {
    d.field("startingPage", &PagedScrollView::startingPage);
    d.field("index", &PagedScrollView::index);
    d.op("screenChange", &PagedScrollView::screenChange);
    d.op("nextScreen", &PagedScrollView::nextScreen);
    d.op("previousScreen", &PagedScrollView::previousScreen);
}
HB_COMPONENT(PagedScrollView);
#endif

}  // namespace hb
