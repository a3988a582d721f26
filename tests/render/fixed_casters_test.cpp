// Which shadow casters count as standing still: a renderer joins the fixed set once its casters
// have stayed the same for a while, and leaves it at once when it moves, changes, is hidden or
// is destroyed; one that moved or came back is drawn each frame from then on, and one that may
// move (a body, a figure) never joins.
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/FixedCasters.h"
#include "engine/render/GpuMesh.h"

using hb::engine::DrawItem;
using hb::engine::FixedCasters;

namespace {

hb::engine::GpuMesh box;  // never uploaded: only its address is compared

std::vector<DrawItem> casterAt(float x) {
    DrawItem d;
    d.mesh = &box;
    d.model = glm::translate(hb::Mat4(1), hb::Vec3(x, 0, 0));
    return {d};
}

const auto kStill = [] { return true; };
const auto kMayMove = [] { return false; };

// What happens to the renderer on a given frame after it has settled.
enum class Then { Stays, Moves, Hidden, Destroyed, HiddenAndBack };

struct Case {
    const char* what;
    Then then;
    bool memberAfter;        // in the set right after the event
    bool memberLater;        // and after standing still a long time again
    int versionsAfterJoin;   // set changes after it joined
};

}  // namespace

TEST(FixedCasters, StillRenderersJoinAndAnyChangeTakesThemOutForGood) {
    const Case cases[] = {
        {"stays put", Then::Stays, true, true, 0},
        {"moved", Then::Moves, false, false, 1},
        {"switched off", Then::Hidden, false, false, 1},
        {"destroyed", Then::Destroyed, false, false, 1},
        {"switched off and on again", Then::HiddenAndBack, false, false, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FixedCasters fixed;
        int a = 0;  // the renderer's identity
        auto frame = [&](bool offered, float x) {
            fixed.beginFrame();
            bool member = offered && fixed.offer(&a, kStill, casterAt(x));
            fixed.endFrame();
            return member;
        };
        int frames = 0;
        while (!frame(true, 0) && frames < 100) ++frames;
        EXPECT_EQ(frames, FixedCasters::kSettleFrames) << "joins once it has settled";
        ASSERT_EQ(fixed.members(), 1);
        ASSERT_EQ(fixed.casters()->size(), 1u);
        const auto joined = fixed.version();

        bool after = false;
        switch (c.then) {
            case Then::Stays: after = frame(true, 0); break;
            case Then::Moves: after = frame(true, 3); break;
            case Then::Hidden:
            case Then::Destroyed:
                frame(false, 0);
                after = fixed.members() == 1;
                break;
            case Then::HiddenAndBack:
                frame(false, 0);
                after = frame(true, 0);
                break;
        }
        EXPECT_EQ(after, c.memberAfter);
        EXPECT_EQ(static_cast<int>(fixed.version() - joined), c.versionsAfterJoin);
        EXPECT_EQ(fixed.casters()->size(), c.memberAfter ? 1u : 0u) << "the set's casters follow its members";

        if (c.then == Then::Destroyed) continue;
        bool later = false;
        const float x = c.then == Then::Moves ? 3.0f : 0.0f;
        for (int i = 0; i < 3 * FixedCasters::kSettleFrames; ++i) later = frame(true, x);
        EXPECT_EQ(later, c.memberLater);
    }
}

TEST(FixedCasters, RenderersThatMayMoveNeverJoinAndOthersAreUntouched) {
    FixedCasters fixed;
    int body = 0, wall = 0;
    const auto before = fixed.version();
    for (int i = 0; i < 3 * FixedCasters::kSettleFrames; ++i) {
        fixed.beginFrame();
        EXPECT_FALSE(fixed.offer(&body, kMayMove, casterAt(float(i))));
        fixed.offer(&wall, kStill, casterAt(5));
        fixed.endFrame();
    }
    EXPECT_EQ(fixed.members(), 1) << "the wall only";
    EXPECT_EQ(fixed.version() - before, 1u) << "the set changed once, when the wall joined";
    ASSERT_EQ(fixed.casters()->size(), 1u);
    EXPECT_FLOAT_EQ((*fixed.casters())[0].model[3].x, 5);
    // Asked only the first time a renderer is seen.
    int asked = 0;
    int lamp = 0;
    for (int i = 0; i < 5; ++i) {
        fixed.beginFrame();
        fixed.offer(&lamp, [&] { return ++asked, true; }, casterAt(9));
        fixed.offer(&wall, kStill, casterAt(5));
        fixed.endFrame();
    }
    EXPECT_EQ(asked, 1);
}
