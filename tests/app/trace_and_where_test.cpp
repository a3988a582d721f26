// What a player program outside the game reads to play it: `trace` lines every frame (where an
// object is, its heading, how fast it goes and which way) and `where` lines (where a widget or
// an on-screen driving control is drawn, in the frame's pixels from the top-left).
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "app/ScriptRunner.h"
#include "engine/World.h"
#include "platform/GameObject.h"
#include "platform/Physics.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace hb {
namespace {

int count(const std::string& text, const std::string& piece) {
    int n = 0;
    for (auto at = text.find(piece); at != std::string::npos; at = text.find(piece, at + 1)) ++n;
    return n;
}

class Traced : public ::testing::Test {
protected:
    engine::World world;
    GameObject& box = world.create("Box");
    void SetUp() override {
        box.transform.setPosition({1, 2, 3});
        box.transform.setEulerAngles({0, 90, 0});
    }
    std::string run(const std::string& script) {
        std::ostringstream out;
        app::ScriptRunner runner(world, out);
        runner.runText(script);
        return out.str();
    }
};

TEST_F(Traced, PrintsOneLineAFrameUntilTurnedOff) {
    const std::string out = run("trace /Box\nframes 3\ntrace off\nframes 2\n");
    EXPECT_EQ(count(out, "trace /Box 1.000 2.000 3.000 90.00 0.00\n"), 3) << out;
    EXPECT_NE(out.find("0 passed, 0 failed"), std::string::npos) << out;
}

TEST_F(Traced, SaysOnceWhenTheObjectIsGone) {
    std::ostringstream lines;
    app::ScriptRunner runner(world, lines);
    runner.runText("trace /Box\nframes 1\n");
    world.destroy(box);
    runner.runText("frames 3\n");
    EXPECT_EQ(count(lines.str(), "trace /Box gone\n"), 1) << lines.str();
    EXPECT_EQ(count(lines.str(), "trace /Box "), 2) << lines.str();
}

TEST_F(Traced, BadTargetStopsTheScript) {
    const std::string out = run("trace /Nowhere\n");
    EXPECT_NE(out.find("ERROR line 1: no object at \"/Nowhere\""), std::string::npos) << out;
}

// The speed is signed along the heading of the body that carries the object: backing up reads
// negative, also for the hitch on the vehicle.
TEST(TraceLine, SpeedIsSignedAlongTheCarryingBody) {
    struct Case {
        const char* name;
        Vec3 velocity;  // m/s, the body faces +x (yaw 90)
        const char* speed;
    };
    for (const Case& c : {Case{"forward", {5, 0, 0}, " 18.00"}, Case{"backing up", {-2, 0, 0}, " -7.20"},
                          Case{"sideways", {0, 0, 3}, " 0.00"}}) {
        engine::World world;
        GameObject& truck = world.create("Truck");
        truck.transform.setEulerAngles({0, 90, 0});
        truck.addComponent<Rigidbody>().velocity = c.velocity;
        GameObject& hitch = world.create("Hitch", &truck);
        for (const GameObject* o : {&truck, &hitch}) {
            const std::string line = app::traceLine(o->name, *o);
            EXPECT_EQ(line.substr(line.rfind(' ')), c.speed) << c.name << ": " << line;
        }
    }
}

TEST(TraceLine, HeadingReadsFromZeroToThreeSixty) {
    for (const auto& [yaw, printed] : {std::pair{-90.0f, " 270.00 "}, std::pair{-0.001f, " 0.00 "},
                                       std::pair{180.0f, " 180.00 "}}) {
        engine::World world;
        GameObject& bus = world.create("Bus");
        bus.transform.setEulerAngles({0, yaw, 0});
        const std::string line = app::traceLine("Bus", bus);
        EXPECT_NE(line.find(printed), std::string::npos) << yaw << ": " << line;
    }
}

class Where : public ::testing::Test {
protected:
    engine::World world;
    GameObject& canvas = world.create("Canvas");
    void SetUp() override {
        canvas.addComponent<Canvas>();
        // Hung from the top-left corner, 20 in and 30 down: the frame counts from the top.
        GameObject& ok = world.create("Ok", &canvas);
        auto& rt = ok.addComponent<RectTransform>();
        rt.anchorMin = rt.anchorMax = rt.pivot = {0, 1};
        rt.anchoredPosition = {20, -30};
        rt.sizeDelta = {100, 50};
        world.create("Hidden", &canvas).setActive(false);
    }
    std::string run(const std::string& script) {
        std::ostringstream out;
        app::ScriptRunner runner(world, out);
        runner.runText(script);
        return out.str();
    }
};

TEST_F(Where, TellsWhereThingsAreDrawn) {
    struct Case {
        const char* line;
        const char* printed;
    };
    for (const Case& c : {Case{"where /Canvas/Ok", "where /Canvas/Ok 20.0 30.0 100.0 50.0\n0 passed, 0 failed"},
                          Case{"where control throttle", "where control throttle 1130.0 430.0 120.0 232.0\n"},
                          Case{"where control wheel", "where control wheel 200.0 345.0 320.0 320.0\n"},
                          Case{"where /Canvas/Hidden", "FAIL line 1: /Canvas/Hidden is not on the screen"},
                          Case{"where control horn", "ERROR line 1: where control: no control \"horn\""},
                          Case{"where", "ERROR line 1: usage: where TARGET | where control NAME"}}) {
        const std::string out = run(std::string(c.line) + "\n");
        EXPECT_NE(out.find(c.printed), std::string::npos) << c.line << ":\n" << out;
    }
}

}  // namespace
}  // namespace hb
