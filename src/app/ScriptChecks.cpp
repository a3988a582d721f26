// The runner's own expectations: the save, objects, labels, described fields, the log, the
// scene and the time scale. The engine's parts register theirs beside what they check.
#include <cmath>
#include <sstream>

#include <fmt/format.h>

#include "engine/FieldCodec.h"
#include "engine/PrefStore.h"
#include "engine/ScriptCommands.h"
#include "engine/ScriptTargets.h"
#include "engine/World.h"
#include "platform/Log.h"
#include "platform/Time.h"

namespace hb::app {

using engine::CommandResult;
using engine::isQuoted;
using engine::ScriptContext;
using engine::unquote;
using engine::ValueRef;
using Args = std::vector<std::string>;

namespace {

// An absolute margin, the same at every size: 0.30005 matches 0.3, but 0.3002 does not. At 5000
// neighbouring floats lie about 0.0005 apart, so there only the very same float matches.
constexpr float kFloatTolerance = 1e-4f;

// Compares a field with the script's expected text by the field's kind.
bool sameValue(const ValueRef& v, const std::string& expectedWord, std::string& actualText) {
    // Filled before any return, because the caller puts it in its message whether or not the
    // values match.
    actualText = engine::printField(v.address, *v.type);
    const std::string expected = unquote(expectedWord);
    // Expected text that does not parse for the kind counts as a mismatch, not as an error, so the
    // check fails and shows both texts.
    switch (v.type->kind) {
        case FieldKind::Int:
        case FieldKind::Enum: {
            int e;
            if (!engine::parseScriptInt(expected, e)) return false;
            // An enum is read through its type's getInt and not by a cast to int. The script has
            // to give its number, since a name does not parse as one.
            const int a = v.type->kind == FieldKind::Int ? *static_cast<int*>(v.address) : v.type->getInt(v.address);
            return a == e;
        }
        case FieldKind::Float: {
            float e;
            return engine::parseScriptFloat(expected, e) &&
                   std::abs(*static_cast<float*>(v.address) - e) <= kFloatTolerance;
        }
        case FieldKind::Bool: {
            bool e;
            return engine::parseScriptBool(expected, e) && *static_cast<bool*>(v.address) == e;
        }
        case FieldKind::String: return *static_cast<std::string*>(v.address) == expected;
        case FieldKind::Vector2:
        case FieldKind::Vector3:
        case FieldKind::Colour: {
            // The numbers are separated by spaces in one word, so a script quotes them: "1 2 3".
            // The set command differs, as it joins loose words itself.
            std::istringstream ss(expected);
            std::vector<float> want;
            float f;
            while (ss >> f) want.push_back(f);
            // Relies on the vector and colour types holding their parts as consecutive floats: 2,
            // 3 or 4 of them.
            const float* have = static_cast<float*>(v.address);
            const std::size_t n = v.type->kind == FieldKind::Vector2 ? 2 : v.type->kind == FieldKind::Vector3 ? 3 : 4;
            // Must come before the loop, which indexes `want` up to n.
            if (want.size() != n) return false;
            for (std::size_t i = 0; i < n; ++i)
                if (std::abs(have[i] - want[i]) > kFloatTolerance) return false;
            return true;
        }
        case FieldKind::ObjectRef:
        case FieldKind::ComponentRef:
        case FieldKind::AssetRef: {
            // References are compared by their printed text. One leading slash is dropped from the
            // expected text, so "/Cars/Red" and "Cars/Red" both match a printed "Cars/Red".
            std::string e = expected;
            if (!e.empty() && e[0] == '/') e.erase(0, 1);
            return actualText == e;
        }
        default: return actualText == expected;
    }
}

// The text of a label on the object: the first component with a described "text" field.
bool labelText(GameObject& o, std::string& text) {
    // Components without a described type are passed over, and a "text" field that is not a string
    // does not end the search. False means no label was found, which differs from a label whose
    // text is empty.
    for (auto& c : o.components()) {
        const TypeInfo* ti = c->typeInfo();
        if (!ti) continue;
        const FieldInfo* f = ti->findField("text");
        if (f && f->type->kind == FieldKind::String) {
            text = *static_cast<std::string*>(f->address(ti->self(c.get())));
            return true;
        }
    }
    return false;
}

// The form of the expected value picks the getter: quoted reads a string, a whole number an int,
// any other number a float. A value stored with "pref float" but expected as a whole number is
// therefore read with getInt.
CommandResult expectPref(ScriptContext& ctx, const Args& a) {
    const std::string key = unquote(a[0]);
    const std::string& v = a[1];
    int i;
    float f;
    if (isQuoted(v)) {
        // A missing key reads as an empty string here and as 0 below, so expecting 0 passes for a
        // key that was never written.
        const std::string have = ctx.world.prefs().getString(key, "");
        return CommandResult::check(have == unquote(v), fmt::format("pref {} is \"{}\", expected {}", key, have, v));
    }
    // Whole numbers are tried before floats, so that they are compared exactly and not within the
    // tolerance.
    if (engine::parseScriptInt(v, i)) {
        const int have = ctx.world.prefs().getInt(key, 0);
        return CommandResult::check(have == i, fmt::format("pref {} is {}, expected {}", key, have, i));
    }
    if (engine::parseScriptFloat(v, f)) {
        const float have = ctx.world.prefs().getFloat(key, 0);
        return CommandResult::check(std::abs(have - f) <= kFloatTolerance,
                                    fmt::format("pref {} is {}, expected {}", key, have, f));
    }
    return CommandResult::error(fmt::format("\"{}\" is not a number or a \"string\"", v));
}

// Looks at the object's state in the hierarchy, so an object under an inactive parent counts as
// not active even if it is switched on itself.
CommandResult expectActive(ScriptContext&, const Args& a) {
    bool want;
    if (!engine::parseScriptBool(a[1], want)) return CommandResult::error("expect active TARGET true|false");
    std::string err;
    GameObject* o = engine::resolveTarget(a[0], err);
    if (!o) return CommandResult::error(err);
    return CommandResult::check(o->activeInHierarchy() == want,
                                fmt::format("{} is {}active", a[0], o->activeInHierarchy() ? "" : "not "));
}

CommandResult expectText(ScriptContext&, const Args& a) {
    std::string err;
    GameObject* o = engine::resolveTarget(a[0], err);
    if (!o) return CommandResult::error(err);
    std::string have;
    // An object without a label is an error, not a failed check, so until stops at once instead of
    // waiting for the text.
    if (!labelText(*o, have)) return CommandResult::error(fmt::format("{} has no label", a[0]));
    return CommandResult::check(have == unquote(a[1]),
                                fmt::format("text of {} is \"{}\", expected {}", a[0], have, a[1]));
}

// A field that cannot be resolved is an error; one that resolves but differs is a failed check,
// which until keeps retrying.
CommandResult expectField(ScriptContext&, const Args& a) {
    ValueRef v;
    std::string err;
    if (!engine::resolveValue(a[0], v, err)) return CommandResult::error(err);
    std::string have;
    const bool ok = sameValue(v, a[1], have);
    return CommandResult::check(ok, fmt::format("{} is {}, expected {}", a[0], have, a[1]));
}

// Serves both log and nolog, which differ only in `wantSeen`. The message tells what was found, so
// a failed nolog reads "was written".
CommandResult logLine(const Args& a, bool wantSeen) {
    const bool seen = Log::contains(unquote(a[0]));
    return CommandResult::check(seen == wantSeen, fmt::format("log line {} was {}written", a[0], seen ? "" : "not "));
}

// Quotes are removed before the number is tried, so "2" means index 2 with or without them. The
// message gives both name and index of the active scene.
CommandResult expectScene(ScriptContext& ctx, const Args& a) {
    const std::string want = unquote(a[0]);
    int idx;
    const bool ok =
        engine::parseScriptInt(want, idx) ? ctx.world.activeSceneIndex() == idx : ctx.world.activeSceneName() == want;
    return CommandResult::check(ok, fmt::format("scene is \"{}\" ({}), expected {}", ctx.world.activeSceneName(),
                                                ctx.world.activeSceneIndex(), want));
}

// Compares the world clock's scale within the tolerance, as a scale such as 0.1 has no exact
// float.
CommandResult expectTimescale(ScriptContext& ctx, const Args& a) {
    float f;
    if (!engine::parseScriptFloat(a[0], f)) return CommandResult::error("expect timescale VALUE");
    return CommandResult::check(std::abs(ctx.world.clock().timeScale - f) <= kFloatTolerance,
                                fmt::format("time scale is {}, expected {}", ctx.world.clock().timeScale, f));
}

using engine::registerScriptExpectation;
// Each check registers through its own constant, so the result of one does not hold back the
// others. The number before the handler is how many values it takes; the handlers index up to it
// without checking.
[[maybe_unused]] const bool kPref = registerScriptExpectation(
    {"pref", "expect pref KEY VALUE", "the stored value (a missing key reads as its default)", 2, expectPref});
[[maybe_unused]] const bool kActive = registerScriptExpectation(
    {"active", "expect active TARGET true|false", "active in the hierarchy", 2, expectActive});
[[maybe_unused]] const bool kText =
    registerScriptExpectation({"text", "expect text TARGET \"TEXT\"", "a label's text", 2, expectText});
[[maybe_unused]] const bool kField = registerScriptExpectation(
    {"field", "expect field TYPE.FIELD VALUE", "a described field or class-wide value", 2, expectField});
// The lambda fits logLine to the handler's signature and fixes which outcome is wanted.
[[maybe_unused]] const bool kLog =
    registerScriptExpectation({"log", "expect log \"LINE\"", "a log line written since the last log clear", 1,
                               [](ScriptContext&, const Args& a) { return logLine(a, true); }});
[[maybe_unused]] const bool kNoLog =
    registerScriptExpectation({"nolog", "expect nolog \"LINE\"", "no such log line written since the last log clear", 1,
                               [](ScriptContext&, const Args& a) { return logLine(a, false); }});
[[maybe_unused]] const bool kScene =
    registerScriptExpectation({"scene", "expect scene NAME|INDEX", "the active scene", 1, expectScene});
[[maybe_unused]] const bool kTimescale =
    registerScriptExpectation({"timescale", "expect timescale VALUE", "the time scale", 1, expectTimescale});

}  // namespace
}  // namespace hb::app
