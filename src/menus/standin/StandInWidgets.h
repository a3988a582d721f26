#pragma once
// The menus need sliders, scroll bars, drop-downs and a paged scroll view. Until the widget set
// carries them, these stand-ins with the same names and members take their place; each one
// switches itself off as soon as the real header exists, so the scenes need no change.
#include <string>

#include "platform/Event.h"
#include "platform/ui/Selectable.h"

#if __has_include("platform/ui/Slider.h")
#include "platform/ui/Slider.h"
#else
#define HB_MENUS_STANDIN_SLIDER 1
namespace hb {
class Slider : public Selectable {
public:
    float value = 0;  // 0..1
    Event onValueChanged;
    static void describe(Describer<Slider>& d);
};
}  // namespace hb
#endif

#if __has_include("platform/ui/Scrollbar.h")
#include "platform/ui/Scrollbar.h"
#else
#define HB_MENUS_STANDIN_SCROLLBAR 1
namespace hb {
class Scrollbar : public Selectable {
public:
    float value = 0;  // 0..1
    float size = 0.2f;
    static void describe(Describer<Scrollbar>& d);
};
}  // namespace hb
#endif

#if __has_include("platform/ui/Dropdown.h")
#include "platform/ui/Dropdown.h"
#else
#define HB_MENUS_STANDIN_DROPDOWN 1
namespace hb {
class Dropdown : public Selectable {
public:
    Array<std::string> options;
    int value = 0;
    Event onValueChanged;  // passes the chosen index
    void setValue(int v);
    void setValueWithoutNotify(int v);
    void refreshShownValue() {}
    static void describe(Describer<Dropdown>& d);
};
}  // namespace hb
#endif

#if __has_include("platform/ui/PagedScrollView.h")
#include "platform/ui/PagedScrollView.h"
#else
#define HB_MENUS_STANDIN_PAGEDSCROLLVIEW 1
namespace hb {
// Pages are the children of the view's object.
class PagedScrollView : public Component {
public:
    int startingPage = 0;
    int index = 0;
    void start() override;
    void screenChange();
    void nextScreen();
    void previousScreen();
    int pageCount() const;
    static void describe(Describer<PagedScrollView>& d);
};
}  // namespace hb
#endif
