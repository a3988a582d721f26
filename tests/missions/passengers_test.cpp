// Passengers: they walk to the opened door, take their own seats and ride; at their own stop
// they walk away and are counted; the stop closes its door when everyone is done.
#include "BusScene.h"
#include "missions/destroyMan.h"

using namespace hb;
using namespace hb::test;

namespace {

// Stop A at the origin where two passengers wait for seats 1 and 0 (the first walks past seat
// 0 to reach its own); stop B further on, where both leave.
struct TwoStopWorld : BusWorld {
    parkManager* a = nullptr;
    parkManager* b = nullptr;
    manController* first = nullptr;
    manController* second = nullptr;

    TwoStopWorld() {
        a = &stop("StopA", {0, 0, 0}, false);
        b = &stop("StopB", {0, 0, 100}, true);
        a->activeNext = &b->gameObject();
        b->gameObject().setActive(false);
        first = &passenger("First", {6, 0, 4}, 1, *a, b);
        second = &passenger("Second", {7, 0, 6}, 0, *a, b);
        for (manController* m : {first, second}) b->dropMyPassangerPlz.push_back(&m->gameObject());
        b->myDropPassanger = 2;
        GameObject& away = object("Away", nullptr, {10, 0, 102});
        trigger(away, {4, 4, 8});
        away.addComponent<destroyMan>().myTag = "change";
        run(1.1f);
    }

    void parkAt(const parkManager& bay, float yaw = 1) {
        standIn(bay.transform().position(), yaw);
        frames(3);
    }
    bool seated(const manController& m) const {
        return m.myState == hb::state::sit && m.compareTag("drop") && m.drop;
    }
};

class Passengers : public ::testing::Test, protected TwoStopWorld {};

}  // namespace

TEST_F(Passengers, BoardOneByOneAndTheDoorClosesAfterTheLastSits) {
    parkAt(*a);
    ASSERT_TRUE(a->park);
    finder->pressMe();
    ASSERT_TRUE(gate->open);
    EXPECT_EQ(first->myState, hb::state::walk);

    int lowest = a->myPassanger;
    bool closedEarly = false;
    const bool done = runUntil([&] {
        lowest = std::min(lowest, a->myPassanger);
        if (!gate->open && !(seated(*first) && seated(*second))) closedEarly = true;
        return seated(*first) && seated(*second);
    }, 20);
    ASSERT_TRUE(done) << "first at pointIndex " << first->pointIndex << ", second at " << second->pointIndex;
    EXPECT_FALSE(closedEarly);
    EXPECT_EQ(lowest, 0);
    EXPECT_FALSE(gate->open);  // the stop pressed the door once both sat
    EXPECT_EQ(&first->transform().parent()->gameObject(), &seats->transform.getChild(1).gameObject());
    EXPECT_EQ(&second->transform().parent()->gameObject(), &seats->transform.getChild(0).gameObject());
    EXPECT_EQ(first->myAnim->currentState(), "sit");
    EXPECT_EQ(first->pointIndex, 0);
    EXPECT_GT(logCount("true"), 0);
    EXPECT_EQ(logCount("false"), 0);
}

TEST_F(Passengers, StandStillWhileTheDoorIsClosedAndGoOnWhenItOpens) {
    parkAt(*a);
    finder->pressMe();
    run(0.5f);
    gate->press();  // closed again while they walk
    const Vec3 stoodAt = first->transform().position();
    run(1.0f);
    EXPECT_EQ(first->transform().position(), stoodAt);
    EXPECT_EQ(first->myState, hb::state::walk);
    EXPECT_EQ(first->myAnim->currentState(), "walk");
    gate->press();
    run(0.5f);
    EXPECT_NE(first->transform().position(), stoodAt);
}

TEST_F(Passengers, PointsReachedOutOfTurnChangeNothing) {
    parkAt(*a);
    gate->open = true;
    // Standing in the door point (index 1) before passing the first one.
    first->transform().setPosition(ways->allWayPoints[1]->transform.position());
    frames(3);
    EXPECT_EQ(first->pointIndex, 0);
    EXPECT_FALSE(first->arrived);
}

TEST_F(Passengers, ABusParkedInReverseBoardsAlongTheReversePath) {
    // A third point on the reverse path: arriving depends on that path's own length.
    GameObject& extra = object("BoardReverse2", truck, {0.6f, 0, -4.5f});
    trigger(extra, {0.6f, 2, 0.6f});
    auto& ic = extra.addComponent<indexChanger>();
    ic.index = 2;
    ic.myTag = "pick";
    extra.setActive(false);
    ways->secondWayPoints.push_back(&extra);
    destroy(second->gameObject());
    a->myPassanger = 1;

    parkAt(*a, 170);
    ASSERT_TRUE(a->parkiReverse);
    first->transform().setPosition(truck->transform.transformPoint({5, 0, -3}));
    finder->pressMe();
    int highest = 0;
    ASSERT_TRUE(runUntil([&] {
        if (!first->drop) highest = std::max(highest, first->pointIndex);
        return seated(*first);
    }, 20));
    EXPECT_EQ(highest, 3);
    EXPECT_GT(logCount("false"), 0);
    EXPECT_EQ(logCount("true"), 0);
}

TEST_F(Passengers, LeaveAtTheirStopAreCountedAndTheDoorClosesOnTheSecond) {
    parkAt(*a);
    finder->pressMe();
    ASSERT_TRUE(runUntil([&] { return seated(*first) && seated(*second); }, 20));
    run(2.1f);  // departure: stop B is the next objective
    ASSERT_TRUE(b->gameObject().activeSelf());
    ASSERT_TRUE(bus->canControl);
    run(1.1f);
    parkAt(*b);  // the seated passengers ride along
    ASSERT_TRUE(b->park);
    EXPECT_NEAR(first->transform().position().z, 100, 5);

    Log::clearCaptured();
    finder->pressMe();
    frames(2);
    EXPECT_EQ(logCount("drop"), 1);
    EXPECT_EQ(first->myState, hb::state::walk);
    EXPECT_EQ(first->transform().parent(), nullptr);

    bool closedEarly = false;
    ASSERT_TRUE(runUntil([&] {
        if (!gate->open && b->drops < 2) closedEarly = true;
        return b->drops == 2;
    }, 20));
    EXPECT_FALSE(closedEarly);
    EXPECT_FALSE(gate->open);
    EXPECT_TRUE(first->compareTag("change"));
    // They walk on to the removal volume; the level ends 4 s after the door closed.
    ASSERT_TRUE(runUntil([&] { return findObject("First") == nullptr && findObject("Second") == nullptr; }, 10));
    run(4.1f);
    EXPECT_EQ(completions, 1);
}

TEST_F(Passengers, ReleasedPassengersWalkAwayEvenWithTheDoorClosed) {
    parkAt(*a);
    finder->pressMe();
    ASSERT_TRUE(runUntil([&] { return seated(*first) && seated(*second); }, 20));
    run(3.2f);
    parkAt(*b);
    finder->pressMe();
    frames(2);
    gate->press();
    const Vec3 from = first->transform().position();
    run(0.5f);
    EXPECT_NE(first->transform().position(), from);
}

TEST_F(Passengers, TheWalkKeepsPlayingRatherThanStartingOverEachFrame) {
    Animator& anim = *first->myAnim;
    anim.states = Array<AnimatorState>{AnimatorState{"idle", 1, true, {}}, AnimatorState{"walk", 1, true, {}},
                                       AnimatorState{"sit", 0, false, {}}};
    parkAt(*a);
    finder->pressMe();
    run(0.5f);
    EXPECT_EQ(anim.currentState(), "walk");
    EXPECT_GT(anim.normalizedTime(), 0.2f);
}
