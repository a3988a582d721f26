// A new player's first drives, in the game's window under Xvfb with Mesa's software drawing:
// truck level 1 with the keyboard, bus level 6 with the mouse on the on-screen pedals and
// steering buttons, each from the objective panel to the complete panel. The game's script only
// watches: it prints where things are (print, where, and a trace of the vehicle every frame)
// and checks what the game did. Every press is an X event that the server delivers to the
// window, and the player steers by what it reads each frame, never by the clock, so a slow
// frame under the sanitizers and llvmpipe only makes the drive take longer.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "desktop/DesktopSession.h"

namespace fs = std::filesystem;

namespace hb::test {
namespace {

constexpr int kWidth = 1280, kHeight = 720;
constexpr float kPi = 3.14159265f;
// Only a game that hangs comes near this; the drives themselves are bounded by the script.
constexpr auto kGiveUp = std::chrono::minutes(7);

struct Point {
    float x = 0, z = 0;
};

// The traced vehicle in one frame: yaw in degrees, km/h signed along its forward.
struct Pose {
    Point at;
    float yaw = 0, kmh = 0;
    Point forward() const { return {std::sin(yaw * kPi / 180), std::cos(yaw * kPi / 180)}; }
    Point right() const { return {std::cos(yaw * kPi / 180), -std::sin(yaw * kPi / 180)}; }
};

float dot(Point a, Point b) { return a.x * b.x + a.z * b.z; }
Point minus(Point a, Point b) { return {a.x - b.x, a.z - b.z}; }
float length(Point a) { return std::sqrt(dot(a, a)); }

struct ScreenRect {
    float x = 0, y = 0, w = 0, h = 0;
    float midX() const { return x + w / 2; }
    float midY() const { return y + h / 2; }
};

std::vector<std::string> words(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> out;
    for (std::string w; in >> w;) out.push_back(w);
    return out;
}

bool number(const std::string& w, float& out) {
    std::istringstream in(w);
    return static_cast<bool>(in >> out) && in.eof();
}

// What the game said so far, read the way the player needs it.
class Transcript {
public:
    void take(const std::string& line) {
        const auto w = words(line);
        if (w.size() == 7 && w[0] == "trace") {
            Pose p;
            float y = 0;
            if (number(w[2], p.at.x) && number(w[3], y) && number(w[4], p.at.z) && number(w[5], p.yaw) &&
                number(w[6], p.kmh)) {
                pose = p;
                ++frames;
                lastTrace = line;
                if (frames % 30 == 0) log += line + "\n";  // the drive in outline, for a failure's story
                return;
            }
        }
        said_.insert(line);
        log += line + "\n";
        // "where NAME X Y W H", the name a path or "control NAME"
        if (w.size() >= 6 && w[0] == "where") {
            ScreenRect r;
            const std::size_t n = w.size();
            if (number(w[n - 4], r.x) && number(w[n - 3], r.y) && number(w[n - 2], r.w) && number(w[n - 1], r.h)) {
                std::string name = w[1];
                for (std::size_t i = 2; i + 4 < n; ++i) name += " " + w[i];
                rects[name] = r;
            }
        }
        // "PATH = X Y Z / PITCH YAW ROLL" from `print PATH`
        if (w.size() == 9 && w[1] == "=" && w[5] == "/") {
            Point p;
            if (number(w[2], p.x) && number(w[4], p.z)) places[w[0]] = p;
        }
        if (line.find(" passed, ") != std::string::npos && line.find(" failed") != std::string::npos) closing = line;
    }
    bool said(const std::string& line) const { return said_.count(line) > 0; }
    const ScreenRect* rect(const std::string& name) const {
        auto it = rects.find(name);
        return it == rects.end() ? nullptr : &it->second;
    }
    const Point* place(const std::string& path) const {
        auto it = places.find(path);
        return it == places.end() ? nullptr : &it->second;
    }

    std::optional<Pose> pose;
    int frames = 0;  // traced frames so far
    std::string lastTrace;
    std::string log;  // every line but the traces
    std::optional<std::string> closing;

private:
    std::set<std::string> said_;
    std::map<std::string, ScreenRect> rects;
    std::map<std::string, Point> places;
};

// Pure pursuit onto the line from `from` to `to`: the steer (-1 full left to 1 full right)
// toward the point `lookAhead` metres further along the line than the vehicle. Backing up, a
// turn of the wheel swings the tail the same way, so the same steer serves both gears.
float pursue(const Pose& p, Point from, Point to, float lookAhead) {
    Point dir = minus(to, from);
    const float len = std::max(length(dir), 0.01f);
    dir = {dir.x / len, dir.z / len};
    const float along = std::clamp(dot(minus(p.at, from), dir) + lookAhead, 0.0f, len);
    const Point aim = minus({from.x + dir.x * along, from.z + dir.z * along}, p.at);
    const float reach = std::max(length(aim), 2.0f);
    const float curvature = 2 * dot(aim, p.right()) / (reach * reach);
    constexpr float kWheelbase = 4.5f, kLockDegrees = 38;
    return std::clamp(std::atan(kWheelbase * curvature) * 180 / kPi / kLockDegrees, -1.0f, 1.0f);
}

// Metres still to go along the line from `from` to `to`, negative once past `to`.
float remaining(const Pose& p, Point from, Point to) {
    Point dir = minus(to, from);
    const float len = std::max(length(dir), 0.01f);
    return dot(minus(to, p.at), {dir.x / len, dir.z / len});
}

// The speed to be at, in km/h, to stop `metres` ahead braking gently, never above `cruise` and
// never below `creep` (a player rolls the last bit in).
float approach(float metres, float cruise, float creep) {
    constexpr float kBraking = 1.5f;  // m/s^2
    return std::clamp(3.6f * std::sqrt(2 * kBraking * std::max(metres, 0.0f)), creep, cruise);
}

// A click on a widget the script pointed out with `where`: the button goes down, comes up a few
// frames later (the game sees both), and the click is tried again if the game never tells
// `doneLine`.
class Clicker {
public:
    Clicker(std::string target, std::string doneLine) : target_(std::move(target)), done_(std::move(doneLine)) {}
    // True while the click is still in hand (the mouse is busy).
    bool frame(const Transcript& t, XInput& x) {
        if (t.said(done_) && released_ >= 0) return false;
        const ScreenRect* r = t.rect(target_);
        if (!r) return false;
        if (pressed_ < 0 || (released_ >= 0 && t.frames - released_ > 120)) {
            x.moveTo(r->midX(), r->midY());
            x.button(true);
            pressed_ = t.frames;
            released_ = -1;
        } else if (released_ < 0 && t.frames - pressed_ >= 3) {
            x.button(false);
            released_ = t.frames;
        }
        return true;
    }

private:
    std::string target_, done_;
    int pressed_ = -1, released_ = -1;
};

// The driving keys: each goes down or up only when it changes, as a player's fingers do.
class Keyboard {
public:
    explicit Keyboard(XInput& x) : x_(x) {}

    void hold(DriveKey k, bool down) {
        if (held_[k] == down) return;
        x_.key(k, down);
        held_[k] = down;
    }
    void releaseAll() {
        for (auto k : {DriveKey::Up, DriveKey::Down, DriveKey::Left, DriveKey::Right, DriveKey::Space}) hold(k, false);
    }

    // Steers toward `wanted` through the game's smoothed steering axis, which a held key moves
    // 3 a second and which falls back to straight ahead at 3 a second without one.
    void steer(float wanted) {
        constexpr float kStep = 3.0f / 60;
        bool right = held_[DriveKey::Right], left = held_[DriveKey::Left];
        if (wanted > axis_ + kStep / 2) {
            right = wanted > 0;
            left = false;
        } else if (wanted < axis_ - kStep / 2) {
            left = wanted < 0;
            right = false;
        }
        hold(DriveKey::Right, right);
        hold(DriveKey::Left, left);
        const float target = static_cast<float>(right) - static_cast<float>(left);
        if (target == 0) axis_ = axis_ > 0 ? std::max(0.0f, axis_ - kStep) : std::min(0.0f, axis_ + kStep);
        else axis_ = std::clamp((axis_ * target < 0 ? 0 : axis_) + target * kStep, -1.0f, 1.0f);
    }

    // Pedals by the keys toward a signed speed: the arrow of the way to go as the gas, the other
    // as the brake; at a walk with nowhere to go, the handbrake (the other arrow would reverse).
    void speed(float kmh, float wanted) {
        if (wanted == 0) {
            const bool slow = std::abs(kmh) < 4;
            hold(DriveKey::Space, slow);
            hold(DriveKey::Up, !slow && kmh < 0);
            hold(DriveKey::Down, !slow && kmh > 0);
            return;
        }
        hold(DriveKey::Space, false);
        const DriveKey gas = wanted > 0 ? DriveKey::Up : DriveKey::Down;
        const DriveKey brake = wanted > 0 ? DriveKey::Down : DriveKey::Up;
        const float going = wanted > 0 ? kmh : -kmh;
        const float want = std::abs(wanted);
        const bool push = going < want - 1;
        const bool slowDown = going > want + 2 && going > 3;
        hold(gas, push);
        hold(brake, slowDown);
    }

private:
    XInput& x_;
    std::map<DriveKey, bool> held_;
    float axis_ = 0;
};

// The on-screen driving controls worked with the one mouse: the button held on one control at
// a time, moved to another by letting go and pressing there.
class MouseControls {
public:
    MouseControls(XInput& x, const Transcript& t) : x_(x), t_(t) {}

    void hold(const std::string& control) {
        if (control == holding_) return;
        if (!holding_.empty()) x_.button(false);
        if (const ScreenRect* r = control.empty() ? nullptr : t_.rect("control " + control)) {
            x_.moveTo(r->midX(), r->midY());
            x_.button(true);
            holding_ = control;
        } else {
            holding_.clear();
        }
    }
    const std::string& holding() const { return holding_; }

    // Short presses on the steering buttons between the pedals: a button steers full lock, so
    // a few frames at a time and then a pause to see what they did.
    bool steer(float wanted) {
        if (pulse_ > 0) {
            --pulse_;
            return true;
        }
        if (pause_ > 0) --pause_;
        if (pause_ > 0 || std::abs(wanted) < 0.06f) return false;
        hold(wanted > 0 ? "right" : "left");
        pulse_ = 1 + static_cast<int>(std::lround(std::abs(wanted) * 3));
        pause_ = 12;
        return true;
    }

    // The pedals toward a forward speed; at a walk with nowhere to go, the handbrake (the brake
    // pedal would reverse).
    void speed(float kmh, float wanted) {
        if (wanted == 0) {
            hold(std::abs(kmh) < 4 ? "handbrake" : "brake");
            return;
        }
        if (kmh < wanted - 1) hold("throttle");
        else if (kmh > wanted + 3 && kmh > 3) hold("brake");
        else hold("");
    }

private:
    XInput& x_;
    const Transcript& t_;
    std::string holding_;
    int pulse_ = 0, pause_ = 0;
};

// A player: sees each traced frame and sets its hands for the next.
class Player {
public:
    virtual ~Player() = default;
    virtual void frame(const Transcript& t, const Pose& p, XInput& x) = 0;
    virtual void letGo(XInput& x) = 0;
};

// Truck level 1: the OK of the objective panel clicked, backed straight onto the trailer, the
// trailer towed up the road and into the bay at a crawl until the game says it is parked.
class TruckByKeyboard : public Player {
public:
    void frame(const Transcript& t, const Pose& p, XInput& x) override {
        if (!keys_) keys_.emplace(x);
        if (ok_.frame(t, x) || !t.said("TimeManager.isTimerPaused = false")) return;
        const Point* couple = t.place("/Levels/Level01/CouplePoint");
        const Point* park = t.place("/Levels/Level01/ParkPoint");
        if (!couple || !park) return;
        if (!start_) start_ = p.at;
        if (!t.said("EuroTruckJoint.attached = true")) {
            // Backing up: the hitch finds the trailer's coupling on the way to the couple point.
            keys_->steer(pursue(p, *start_, *couple, -4));
            const float left = remaining(p, *start_, *couple);
            keys_->speed(p.kmh, left > -4 ? -approach(left, 6, 2.5f) : 0);
            return;
        }
        if (t.said("ParkingManager.isFinish = true")) {
            keys_->steer(0);
            keys_->speed(p.kmh, 0);
            return;
        }
        // Towing: up to just past the park point, then creeping on until both ends are in the bay.
        const float left = remaining(p, *couple, *park);
        keys_->steer(pursue(p, *couple, *park, 12));
        keys_->speed(p.kmh, left > -12 ? approach(left + 3, 45, 3) : 0);
    }
    void letGo(XInput&) override {
        if (keys_) keys_->releaseAll();
    }

private:
    Clicker ok_{"/Canvas/ObjectivePanel/OkButton", "TimeManager.isTimerPaused = false"};
    std::optional<Keyboard> keys_;
    std::optional<Point> start_;
};

// Bus level 6: the OK clicked, up the road on the gas pedal, stopped in the stop with the
// handbrake (the stop takes the bus over), the door button clicked for the passengers.
class BusByMouse : public Player {
public:
    explicit BusByMouse(const Transcript& t) : t_(t) {}

    void frame(const Transcript& t, const Pose& p, XInput& x) override {
        if (!mouse_) mouse_.emplace(x, t_);
        if (ok_.frame(t, x) || !t.said("TimeManager.isTimerPaused = false")) return;
        if (t.said("parkManager.park = true")) {
            mouse_->hold("");
            door_.frame(t, x);
            return;
        }
        const Point* stop = t.place("/Levels/Level06/Stop1");
        if (!stop) return;
        if (!start_) start_ = p.at;
        // The bus's middle a few metres short of the stop's: its body lies over the stop then.
        const Point goal{stop->x, stop->z - 4};
        const float left = remaining(p, *start_, goal);
        if (p.kmh > 3 && mouse_->steer(pursue(p, *start_, goal, 15))) return;
        mouse_->speed(p.kmh, left > 0.3f ? approach(left - 0.3f, 45, 2) : 0);
    }
    void letGo(XInput& x) override {
        if (mouse_) mouse_->hold("");
        x.button(false);
    }

private:
    const Transcript& t_;
    Clicker ok_{"/Canvas/ObjectivePanel/OkButton", "TimeManager.isTimerPaused = false"};
    Clicker door_{"/Vehicles/p2/ActionCamera/StopCanvas/DoorButton", "gateManager.open = true"};
    std::optional<MouseControls> mouse_;
    std::optional<Point> start_;
};

struct Playthrough {
    int exitCode = -1;
    Transcript transcript;
    std::string errors;  // the game's own log
    bool gaveUp = false;
};

std::string tail(const std::string& text, std::size_t lines) {
    std::size_t at = text.size();
    for (std::size_t n = 0; at > 0 && n <= lines; ++n) at = text.rfind('\n', at - 1);
    return at == std::string::npos ? text : text.substr(at + 1);
}

class NewPlayer : public ::testing::Test {
protected:
    void SetUp() override {
        if (!VirtualScreen::installed()) GTEST_SKIP() << "Xvfb is not installed (scripts/deps.sh installs it)";
        folder_ = fs::temp_directory_path() / ("haulbay_player_" + std::to_string(::getpid()));
        fs::create_directories(folder_);
    }
    void TearDown() override { fs::remove_all(folder_); }

    // Starts a screen and the game on it with the watching script, and lets `player` play.
    template <class MakePlayer>
    void play(const std::string& script, int level, int vehicle, MakePlayer makePlayer, Playthrough& run) {
        VirtualScreen screen;
        std::string error;
        ASSERT_TRUE(screen.start(kWidth, kHeight, error)) << error;
        XInput x;
        ASSERT_TRUE(x.open(screen.display(), error)) << error;
        const std::string source = HAULBAY_SOURCE_DIR;
        const std::string errors = (folder_ / "game.log").string();
        GameProcess game;
        ASSERT_TRUE(game.start({HAULBAY_BINARY, "--window", std::to_string(kWidth) + "x" + std::to_string(kHeight),
                                "--vsync", "off", "--prefs", ":memory:", "--level", std::to_string(level),
                                "--vehicle", std::to_string(vehicle), "--script",
                                source + "/tests/desktop/scripts/" + script},
                               {"DISPLAY=" + screen.display(), "SDL_VIDEODRIVER=x11", "ASAN_OPTIONS=detect_leaks=0"}, errors,
                               error))
            << error;
        auto player = makePlayer(run.transcript);
        const auto start = std::chrono::steady_clock::now();
        std::string line;
        for (;;) {
            const auto got = game.readLine(line, 500);
            if (got == GameProcess::Read::Ended) break;
            if (std::chrono::steady_clock::now() - start > kGiveUp) {
                run.gaveUp = true;
                break;
            }
            if (got != GameProcess::Read::Line) continue;
            const int before = run.transcript.frames;
            run.transcript.take(line);
            if (run.transcript.frames == before) continue;
            if (!x.findWindow(kWidth, kHeight)) continue;
            player->frame(run.transcript, *run.transcript.pose, x);
            x.flush();
        }
        player->letGo(x);
        x.flush();
        if (run.gaveUp) game.kill();
        run.exitCode = game.finish();
        std::ifstream in(errors);
        std::stringstream ss;
        ss << in.rdbuf();
        run.errors = ss.str();
    }

    static std::string story(const Playthrough& run) {
        return "the script said:\n" + run.transcript.log + "last frame: " + run.transcript.lastTrace +
               "\nthe game's log ends:\n" + tail(run.errors, 30);
    }

    fs::path folder_;
};

TEST_F(NewPlayer, DrivesTruckLevelOneWithTheKeyboard) {
    Playthrough run;
    play("truck_level01.hbs", 1, 1, [](const Transcript&) { return std::make_unique<TruckByKeyboard>(); }, run);
    ASSERT_FALSE(run.gaveUp) << story(run);
    EXPECT_EQ(run.exitCode, 0) << story(run);
    EXPECT_EQ(run.transcript.closing.value_or("none"), "10 passed, 0 failed") << story(run);
    EXPECT_GT(run.transcript.frames, 0) << story(run);
}

TEST_F(NewPlayer, DrivesBusLevelSixWithTheMouseOnTheOnScreenControls) {
    Playthrough run;
    play("bus_level06.hbs", 6, 2, [](const Transcript& t) { return std::make_unique<BusByMouse>(t); }, run);
    ASSERT_FALSE(run.gaveUp) << story(run);
    EXPECT_EQ(run.exitCode, 0) << story(run);
    EXPECT_EQ(run.transcript.closing.value_or("none"), "14 passed, 0 failed") << story(run);
}

}  // namespace
}  // namespace hb::test
