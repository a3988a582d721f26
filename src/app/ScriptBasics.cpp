// The runner's own commands: the flow of a script (scenes, frames, waits, checks), the player's
// keys and buttons, and the tester's reach into described types, the save, places and the log.
// The engine's parts register theirs beside what they drive.
#include <cmath>
#include <map>
#include <ostream>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/FieldCodec.h"
#include "engine/InputFeed.h"
#include "engine/PrefStore.h"
#include "engine/ScriptCommands.h"
#include "engine/ScriptTargets.h"
#include "engine/World.h"
#include "platform/Log.h"
#include "platform/ui/Selectable.h"

namespace hb::app {

using engine::CommandResult;
using engine::isQuoted;
using engine::kAnyCount;
using engine::parseScriptFloat;
using engine::parseScriptInt;
using engine::ScriptContext;
using engine::unquote;
using engine::ValueRef;
using Args = std::vector<std::string>;

namespace {

// The longest stretch one line may run: a day of game time. Past it a count of frames no
// longer fits the numbers the runner counts in, and no test waits that long on purpose.
constexpr float kLongestWait = 86400;
// This is kLongestWait counted at 60 frames a second: 86400 * 60 = 5184000. The usage text in
// frames spells the number out, so the two must change together.
constexpr int kMostFrames = 86400 * 60;

// A usage reply is an error, not a failed check: the line itself is wrong, whatever state the game
// is in.
CommandResult usage(const char* u) { return CommandResult::error(fmt::format("usage: {}", u)); }

// Names match exactly, case included, so "space" is unknown while "Space" works. "Back" and
// "Escape" give the same key.
const std::map<std::string, Key>& keyNames() {
    // Built on the first call and shared by all later ones; callers hold iterators into it, so it
    // must stay unchanged.
    static const std::map<std::string, Key> names = {
        {"C", Key::C},           {"H", Key::H},           {"Q", Key::Q},         {"T", Key::T},
        {"W", Key::W},           {"A", Key::A},           {"S", Key::S},         {"D", Key::D},
        {"R", Key::R},           {"P", Key::P},           {"M", Key::M},         {"Up", Key::Up},
        {"Down", Key::Down},     {"Left", Key::Left},     {"Right", Key::Right}, {"Space", Key::Space},
        {"Return", Key::Return}, {"Escape", Key::Escape}, {"Back", Key::Escape}, {"LeftShift", Key::LeftShift},
        {"Tab", Key::Tab},       {"1", Key::Alpha1},      {"2", Key::Alpha2},    {"3", Key::Alpha3},
        {"4", Key::Alpha4},      {"5", Key::Alpha5},      {"E", Key::E},         {"G", Key::G}};
    return names;
}

// Takes an index or a name. The text is tried as a whole number first, so a scene whose name is a
// bare number can only be reached by its index.
CommandResult scene(ScriptContext& ctx, const Args& a) {
    int index;
    const std::string name = unquote(a[0]);
    if (!parseScriptInt(name, index)) index = ctx.world.sceneIndexOf(name);
    // Catches both a name that was not found and a typed index outside the build list, such as -1
    // or the list's own size.
    if (index < 0 || static_cast<std::size_t>(index) >= ctx.world.buildList().size())
        return CommandResult::error(fmt::format("no scene \"{}\" in the build list", name));
    // requestScene only asks for the change; the frame run next carries it out. That is why the
    // active index is compared after runFrame and not before.
    ctx.world.requestScene(index);
    ctx.runFrame();
    if (ctx.world.activeSceneIndex() != index)
        return CommandResult::error(fmt::format("scene \"{}\" could not be loaded (see the log)", name));
    return CommandResult::done();
}

// Zero is allowed and runs nothing. The range is checked before the loop, so a bad count leaves
// the game where it was.
CommandResult frames(ScriptContext& ctx, const Args& a) {
    int n;
    if (!parseScriptInt(a[0], n) || n < 0 || n > kMostFrames)
        return usage("frames N, N a whole number from 0 to 5184000 (a day at 60 frames a second)");
    for (int i = 0; i < n; ++i) ctx.runFrame();
    return CommandResult::done();
}

CommandResult wait(ScriptContext& ctx, const Args& a) {
    float s;
    if (!parseScriptFloat(a[0], s) || s < 0 || s > kLongestWait) return usage("wait SECONDS, from 0 to 86400");
    const int n = static_cast<int>(std::lround(s * ctx.frameRate));
    for (int i = 0; i < n; ++i) ctx.runFrame();
    return CommandResult::done();
}

// Checks the condition, then runs one frame and checks again until it passes or the limit runs
// out. A condition that already holds passes without running a frame, and a limit of 0 checks just
// once.
CommandResult until(ScriptContext& ctx, const Args& a) {
    std::size_t used = 0;
    // Check the condition's form once before running frames.
    CommandResult c = ctx.condition(a, &used);
    // An error means the condition cannot be judged at all, so waiting would not help. A condition
    // that is merely not met yet goes on to the loop.
    if (c.isError()) return c;
    float limit = 60;
    // a[0] is the condition's name and `used` is how many words after it the condition took. In
    // "until active /Door true 5" there are 4 words and `used` is 2, so a[3] is the limit.
    // Anything beyond that one extra word is refused.
    if (a.size() > 1 + used) {
        if (a.size() != 2 + used || !parseScriptFloat(a[1 + used], limit) || limit < 0 || limit > kLongestWait)
            return usage("until CONDITION [SECONDS], SECONDS from 0 to 86400");
    }
    const int maxFrames = static_cast<int>(std::lround(limit * ctx.frameRate));
    for (int i = 0; c.outcome != CommandResult::Outcome::Passed && i < maxFrames; ++i) {
        ctx.runFrame();
        // The count of words used is known from the first check, so null is passed here.
        c = ctx.condition(a, nullptr);
        if (c.isError()) return c;
    }
    if (c.outcome == CommandResult::Outcome::Passed) return c;
    // The message of the last check is kept, so the report shows the value the game had when time
    // ran out.
    return CommandResult::failed(fmt::format("still not so after {} s: {}", limit, c.message));
}

// Judges the condition once, without running a frame. Unlike until, it has no use for a word after
// the condition's own values, so a leftover word is an error and not silently dropped.
CommandResult expect(ScriptContext& ctx, const Args& a) {
    std::size_t used = 0;
    CommandResult c = ctx.condition(a, &used);
    if (c.isError()) return c;
    if (a.size() != 1 + used) return CommandResult::error(fmt::format("expect {}: too many values", a[0]));
    return c;
}

// Looks for the first component with a described "press" operation and applies the limits a player
// would meet before calling it. A target that is missing or has no button is an error in the
// script; a button that cannot be pressed now is a failed check.
CommandResult click(ScriptContext&, const Args& a) {
    std::string error;
    GameObject* o = engine::resolveTarget(a[0], error);
    if (!o) return CommandResult::error(error);
    for (auto& c : o->components()) {
        const TypeInfo* ti = c->typeInfo();
        const OpInfo* press = ti ? ti->findOp("press") : nullptr;
        if (!press) continue;
        // The first component with "press" decides the result: if it is disabled, later components
        // are not tried.
        if (!o->activeInHierarchy() || !c->enabled())
            return CommandResult::failed(fmt::format("{} is not active: a player cannot press it", a[0]));
        // The field is optional. A component that does not describe "interactable" is pressed
        // without this test; one that does must hold a bool there, as the cast relies on it.
        if (const FieldInfo* f = ti->findField("interactable");
            f && !*static_cast<bool*>(f->address(ti->self(c.get()))))
            return CommandResult::failed(fmt::format("{} is not interactable", a[0]));
        // A canvas group above it can lock it too.
        if (auto* widget = dynamic_cast<Selectable*>(c.get()); widget && !widget->isUsable())
            return CommandResult::failed(
                fmt::format("{} is locked by its canvas group: a player cannot press it", a[0]));
        // Described operations and fields work on the address that self gives, not on the
        // component pointer itself.
        press->call(ti->self(c.get()), {});
        return CommandResult::passed();
    }
    return CommandResult::error(fmt::format("{} has no button", a[0]));
}

// Splits "TYPE.OP" at the first dot and calls the operation on the first active component of that
// type. Without a second word, `arg` stays as it was default-made.
CommandResult call(ScriptContext& ctx, const Args& a) {
    const auto dot = a[0].find('.');
    if (dot == std::string::npos) return usage("call TYPE.OP [ARG]");
    const TypeInfo* ti = Registry::find(a[0].substr(0, dot));
    const OpInfo* op = ti ? ti->findOp(a[0].substr(dot + 1)) : nullptr;
    // An unknown type leaves `op` null as well, so this one test covers both, and `ti` can be
    // dereferenced below.
    if (!op) return CommandResult::error(fmt::format("no operation {}", a[0]));
    OpArg arg;
    if (a.size() == 2) {
        // Quotes force a string: "3" in quotes is passed as text, while a bare 3 goes through JSON
        // and is converted from there.
        if (isQuoted(a[1])) {
            arg = unquote(a[1]);
        } else if (std::string why; !engine::jsonToArg(engine::textToJson(a[1]), arg, why)) {
            return CommandResult::error(fmt::format("{}: {}", a[0], why));
        }
    }
    Component* c = engine::firstComponentOf(*ti, true);
    if (!c) return CommandResult::error(fmt::format("no active {} in the scene", ti->name));
    // The lambda refers to locals of this function, so it has to run before guard returns and must
    // not be stored.
    ctx.world.guard(*c, op->name.c_str(), [&] { op->call(ti->self(c), arg); });
    return CommandResult::done();
}

// All words after the first are joined with single spaces, so a value of several parts needs no
// quotes: "set TYPE.FIELD 1 2 3" assigns the text "1 2 3".
CommandResult set(ScriptContext&, const Args& a) {
    ValueRef v;
    std::string error;
    if (!engine::resolveValue(a[0], v, error)) return CommandResult::error(error);
    std::string text;
    for (std::size_t i = 1; i < a.size(); ++i) text += (i > 1 ? " " : "") + a[i];
    if (!engine::assignText(v.address, *v.type, text, error))
        return CommandResult::error(fmt::format("{}: {}", a[0], error));
    return CommandResult::done();
}

// The first word picks which setter stores the value; the value's own form does not. The number is
// parsed before the store is touched, so a bad one writes nothing.
CommandResult pref(ScriptContext& ctx, const Args& a) {
    const std::string key = unquote(a[1]);
    if (a[0] == "int") {
        int i;
        if (!parseScriptInt(a[2], i)) return usage("pref int KEY WHOLE-NUMBER");
        ctx.world.prefs().setInt(key, i);
    } else if (a[0] == "float") {
        float f;
        if (!parseScriptFloat(a[2], f)) return usage("pref float KEY NUMBER");
        ctx.world.prefs().setFloat(key, f);
    } else if (a[0] == "string") {
        ctx.world.prefs().setString(key, unquote(a[2]));
    } else {
        return usage("pref int|float|string KEY VALUE");
    }
    return CommandResult::done();
}

// Sets the key's state and runs no frame. A script needs a frames, wait or until line between
// "down" and "up" for a frame to run with the key held.
CommandResult key(ScriptContext&, const Args& a) {
    if (a[0] != "down" && a[0] != "up") return usage("key down|up KEY");
    auto it = keyNames().find(a[1]);
    if (it == keyNames().end()) return CommandResult::error(fmt::format("unknown key \"{}\"", a[1]));
    engine::InputFeed::setKey(it->second, a[0] == "down");
    return CommandResult::done();
}

// Unlike key, the name is not looked up in a table here, so a misspelt button name is not reported
// by this command.
CommandResult button(ScriptContext&, const Args& a) {
    if (a[0] != "down" && a[0] != "up") return usage("button down|up NAME");
    engine::InputFeed::setButton(unquote(a[1]), a[0] == "down");
    return CommandResult::done();
}

CommandResult axis(ScriptContext&, const Args& a) {
    float v;
    if (!parseScriptFloat(a[1], v)) return usage("axis NAME VALUE");
    // Zero removes the script's value for the axis instead of setting it to 0.
    if (v == 0)
        engine::InputFeed::clearAxis(unquote(a[0]));
    else
        engine::InputFeed::setAxis(unquote(a[0]), v);
    return CommandResult::done();
}

// Two forms share this command: "at" copies another object's position and rotation, otherwise the
// words are coordinates with an optional yaw.
CommandResult place(ScriptContext& ctx, const Args& a) {
    std::string error;
    GameObject* o = engine::resolveTarget(a[0], error);
    if (!o) return CommandResult::error(error);
    if (a[1] == "at") {
        if (a.size() != 3) return usage("place TARGET at TARGET2");
        GameObject* to = engine::resolveTarget(a[2], error);
        if (!to) return CommandResult::error(error);
        o->transform.setPosition(to->transform.position());
        o->transform.setRotation(to->transform.rotation());
    } else {
        float x, y, z, yaw = 0;
        // The count is tested first, so the words read after it exist. Registration lets through 2
        // to 5 words, and only 4 or 5 fit this form.
        if ((a.size() != 4 && a.size() != 5) || !parseScriptFloat(a[1], x) || !parseScriptFloat(a[2], y) ||
            !parseScriptFloat(a[3], z) || (a.size() == 5 && !parseScriptFloat(a[4], yaw)))
            return usage("place TARGET X Y Z [YAW]");
        o->transform.setPosition({x, y, z});
        // A given yaw replaces the whole rotation, with pitch and roll set to 0. Without it the
        // object keeps its rotation.
        if (a.size() == 5) o->transform.setEulerAngles({0, yaw, 0});
    }
    // Has to come after the transform is set, so that systems with their own state for the object
    // can take up the new pose.
    for (auto* sys : ctx.world.systems()) sys->objectTeleported(*o);
    return CommandResult::done();
}

// "off" is tested before targets are looked up, and a null object is what tells the context to
// stop.
CommandResult trace(ScriptContext& ctx, const Args& a) {
    if (a[0] == "off") {
        ctx.trace(a[0], nullptr);
        return CommandResult::done();
    }
    std::string error;
    GameObject* o = engine::resolveTarget(a[0], error);
    if (!o) return CommandResult::error(error);
    ctx.trace(a[0], o);
    return CommandResult::done();
}

CommandResult log(ScriptContext&, const Args& a) {
    if (a[0] != "clear") return usage("log clear");
    Log::clearCaptured();
    return CommandResult::done();
}

// A word with a dot and no leading slash is tried as TYPE.FIELD first; everything else is an
// object. If the value cannot be resolved, the word is still tried as an object, and only that
// second error is reported.
CommandResult print(ScriptContext& ctx, const Args& a) {
    std::ostream& out = *ctx.out;
    if (a[0][0] != '/' && a[0].find('.') != std::string::npos) {
        ValueRef v;
        std::string err;
        // Fields that refer to an object or component are not printed as values; they fall
        // through, so that the pose of what they point at is shown.
        if (engine::resolveValue(a[0], v, err) && v.type->kind != FieldKind::ObjectRef &&
            v.type->kind != FieldKind::ComponentRef) {
            out << a[0] << " = " << engine::printField(v.address, *v.type) << std::endl;
            return CommandResult::done();
        }
    }
    std::string error;
    GameObject* o = engine::resolveTarget(a[0], error);
    if (!o) return CommandResult::error(error);
    const Vec3 p = o->transform.position();
    const Vec3 e = o->transform.eulerAngles();
    // Position with four decimals, then Euler angles with two, as in "/Car = 1.0000 0.5000 -2.0000
    // / 0.00 90.00 0.00".
    out << a[0] << " = " << fmt::format("{:.4f} {:.4f} {:.4f} / {:.2f} {:.2f} {:.2f}", p.x, p.y, p.z, e.x, e.y, e.z)
        << std::endl;
    return CommandResult::done();
}

using engine::registerScriptCommand;
// Runs while static objects are initialised. The calls are chained with &&, so one that returned
// false would keep those after it from being registered. The two numbers in each entry are the
// fewest and most words after the command's name; the handlers index their arguments relying on
// them.
[[maybe_unused]] const bool kRegistered =
    registerScriptCommand(
        {"scene", "scene NAME|INDEX", "loads a scene of the build list and runs its first frame", 1, 1, scene}) &&
    registerScriptCommand({"frames", "frames N", "runs N frames", 1, 1, frames}) &&
    registerScriptCommand(
        {"wait", "wait SECONDS", "runs the frames of that many seconds of unscaled time", 1, 1, wait}) &&
    registerScriptCommand({"until", "until CONDITION [SECONDS]",
                           "runs frames until the check holds (60 s at most by default)", 1, kAnyCount, until}) &&
    registerScriptCommand({"expect", "expect CONDITION", "checks a condition: FAIL line N when it does not hold", 1,
                           kAnyCount, expect}) &&
    registerScriptCommand({"click", "click TARGET", "presses a button as a player would", 1, 1, click}) &&
    registerScriptCommand({"call", "call TYPE.OP [ARG]", "calls a described operation", 1, 2, call}) &&
    registerScriptCommand(
        {"set", "set TYPE.FIELD VALUE", "sets a described field or class-wide value", 2, kAnyCount, set}) &&
    registerScriptCommand({"pref", "pref int|float|string KEY VALUE", "writes the save", 3, 3, pref}) &&
    registerScriptCommand({"key", "key down|up KEY", "a key as the keyboard gives it", 2, 2, key}) &&
    registerScriptCommand({"button", "button down|up NAME", "an input button as the device gives it", 2, 2, button}) &&
    registerScriptCommand({"axis", "axis NAME VALUE", "an input axis as the device gives it", 2, 2, axis}) &&
    registerScriptCommand({"place", "place TARGET X Y Z [YAW] | place TARGET at TARGET2",
                           "moves an object, with its body", 2, 5, place}) &&
    registerScriptCommand(
        {"trace", "trace TARGET | trace off", "prints an object's place and speed after every frame", 1, 1, trace}) &&
    registerScriptCommand({"log", "log clear", "forgets the log lines seen so far", 1, 1, log}) &&
    registerScriptCommand(
        {"print", "print TARGET | print TYPE.FIELD", "prints an object's pose or a value", 1, 1, print});

}  // namespace
}  // namespace hb::app
