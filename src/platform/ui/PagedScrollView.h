#pragma once
// A horizontal strip of pages seen one at a time (the level buttons in rows, the loading
// screen's tips). The pages are the children of `content` (of the view's own object when
// `content` is empty), in order. The view shows page `index`; screenChange() moves it there.
//
// The view never wraps on its own: nextScreen() stops at the last page and previousScreen()
// at the first. A caller that wants the pages to cycle sets `index` back to 0 itself. An
// `index` outside the pages is kept as the caller wrote it, and the nearest page is shown.
#include "platform/Component.h"
#include "platform/Event.h"

namespace hb {

class PagedScrollView : public Component {
public:
    int startingPage = 0;
    int index = 0;
    Ref<GameObject> content;
    // Runs with the page shown after every move.
    Event onPageChanged;

    // Shows page `index`.
    void screenChange();
    void nextScreen();
    void previousScreen();
    int pageCount() const;
    // The page on screen (index kept inside the pages; 0 without pages).
    int currentPage() const { return shown_; }

    void start() override;

    static void describe(Describer<PagedScrollView>& d);

private:
    GameObject& pages() const;
    void layOut();

    int shown_ = 0;
};

}  // namespace hb
