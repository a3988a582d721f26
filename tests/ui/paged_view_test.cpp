// The paged scroll view: it starts on its starting page, moves where the caller points it, and
// wraps only when the caller sets the page back itself.
#include <gtest/gtest.h>

#include "engine/World.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/ui/PagedScrollView.h"
#include "platform/ui/RectTransform.h"

namespace hb {
namespace {

using engine::World;

// A view with a chosen number of pages is built and run for one frame, then moved and judged by
// three things: the index the caller writes, the page the view reports, and where the pages lie.
// The index and the page shown can differ, which is why the tests check them separately. Each move
// is checked without another frame, so it has to take effect within the call.
class Pages : public ::testing::Test {
protected:
    World world;
    GameObject& view = createObject("Levels");
    PagedScrollView* pages = nullptr;

    // A view 400 wide with `count` pages, starting on `start`, after its first frame.
    PagedScrollView& make(int count, int start) {
        // The width is also the distance between neighbouring pages, hence the -400, 0 and 400
        // expected below.
        view.addComponent<RectTransform>().sizeDelta = {400, 100};
        for (int i = 0; i < count; ++i) {
            auto& page = createObject("Page" + std::to_string(i));
            page.transform.setParent(&view.transform, false);
            page.addComponent<RectTransform>();
        }
        pages = &view.addComponent<PagedScrollView>();
        // Set before the first frame, so the view opens on this page.
        pages->startingPage = start;
        world.frame(1.0f / 60.0f);
        return *pages;
    }
    // Pages are the view's children in creation order, so `i` must be below the count given to
    // make.
    float pageX(int i) { return view.children()[static_cast<std::size_t>(i)]->getComponent<RectTransform>()->anchoredPosition.x; }
};

TEST_F(Pages, OpensOnTheStartingPageWithItsNeighboursBeside) {
    auto& p = make(3, 1);
    EXPECT_EQ(p.index, 1);
    EXPECT_EQ(p.currentPage(), 1);
    EXPECT_EQ(p.pageCount(), 3);
    EXPECT_FLOAT_EQ(pageX(0), -400);
    EXPECT_FLOAT_EQ(pageX(1), 0);
    EXPECT_FLOAT_EQ(pageX(2), 400);
}

// One move and its outcome: `index` is the value left in the view, `shown` the page that ends up
// at x = 0.
struct Step {
    const char* name;
    int start;
    void (*move)(PagedScrollView&);
    int index;
    int shown;
};

class PageMoves : public Pages, public ::testing::WithParamInterface<Step> {};

TEST_P(PageMoves, LandWhereTheCallerAsked) {
    auto& p = make(3, GetParam().start);
    GetParam().move(p);
    EXPECT_EQ(p.index, GetParam().index);
    EXPECT_EQ(p.currentPage(), GetParam().shown);
    EXPECT_FLOAT_EQ(pageX(GetParam().shown), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Views, PageMoves,
    ::testing::Values(
        Step{"nextStopsAtTheLast", 2, [](PagedScrollView& p) { p.nextScreen(); }, 2, 2},
        Step{"previousStopsAtTheFirst", 0, [](PagedScrollView& p) { p.previousScreen(); }, 0, 0},
        Step{"next", 0, [](PagedScrollView& p) { p.nextScreen(); }, 1, 1},
        Step{"callerWrapsToTheFirst", 2,
             [](PagedScrollView& p) {
                 // Writing the index is only half of a move; screenChange is what brings the page
                 // in.
                 p.index = 0;
                 p.screenChange();
             },
             0, 0},
        Step{"pastTheEndShowsTheLastAndKeepsTheIndex", 0,
             [](PagedScrollView& p) {
                 // With three pages, index 5 shows page 2, yet the 5 stays in the index.
                 p.index = 5;
                 p.screenChange();
             },
             5, 2},
        Step{"writingTheIndexAloneDoesNotMove", 0, [](PagedScrollView& p) { p.index = 2; }, 2, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Pages, AViewWithoutPagesStaysPutQuietly) {
    // Emptied first, so that a message left by an earlier test cannot fail the last check.
    Log::clearCaptured();
    auto& p = make(0, 3);
    p.nextScreen();
    EXPECT_EQ(p.currentPage(), 0);
    EXPECT_TRUE(Log::captured().empty());
}

}  // namespace
}  // namespace hb
