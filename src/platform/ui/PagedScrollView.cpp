/*
 * Slides a strip of child objects so that one page fills the view. The step methods change `index`
 * and call screenChange(), which clamps it into `shown_`, lays the pages out and then runs
 * `onPageChanged`. Writing `index` alone moves nothing until screenChange() is called.
 */
#include "platform/ui/PagedScrollView.h"

#include <algorithm>

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/ui/RectTransform.h"

namespace hb {

GameObject& PagedScrollView::pages() const {
    GameObject* c = content.tryGet();
    return c ? *c : gameObject();
}

int PagedScrollView::pageCount() const { return static_cast<int>(pages().children().size()); }

void PagedScrollView::screenChange() {
    const int count = pageCount();
    if (count > 0 && (index < 0 || index >= count))
        Log::warning(fmt::format("PagedScrollView on '{}': page {} is outside its {} pages", gameObject().path(),
                                 index, count));
    // With 3 pages, an `index` of 5 shows page 2 and itself stays 5.
    shown_ = count > 0 ? std::clamp(index, 0, count - 1) : 0;
    layOut();
    onPageChanged.invoke(OpArg(shown_));
}

void PagedScrollView::nextScreen() {
    // Without pages the limit is -1, so an index of 0 stops here.
    if (index >= pageCount() - 1) return;
    ++index;
    screenChange();
}

void PagedScrollView::previousScreen() {
    if (index <= 0) return;
    --index;
    screenChange();
}

// Pages stand side by side, each as wide as the view; the strip slides so the shown page fills it.
void PagedScrollView::layOut() {
    const float width = canvasRect(gameObject()).width;
    int i = 0;
    for (GameObject* page : pages().children()) {
        // With page 1 shown and a width of 800, pages 0, 1 and 2 get x of -800, 0 and 800.
        if (auto* rt = page->getComponent<RectTransform>())
            rt->anchoredPosition.x = static_cast<float>(i - shown_) * width;
        // A child without a RectTransform still takes up a page number, in line with pageCount().
        ++i;
    }
}

void PagedScrollView::start() {
    index = startingPage;
    screenChange();
}

void PagedScrollView::describe(Describer<PagedScrollView>& d) {
    d.field("startingPage", &PagedScrollView::startingPage);
    d.field("index", &PagedScrollView::index);
    d.field("content", &PagedScrollView::content);
    d.field("onPageChanged", &PagedScrollView::onPageChanged);
    d.op("screenChange", &PagedScrollView::screenChange);
    d.op("nextScreen", &PagedScrollView::nextScreen);
    d.op("previousScreen", &PagedScrollView::previousScreen);
}
HB_COMPONENT(PagedScrollView);

}  // namespace hb
