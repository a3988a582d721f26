#include "app/ScriptRunner.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <sstream>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/FieldCodec.h"
#include "engine/InputFeed.h"
#include "engine/PrefStore.h"
#include "engine/ScriptCommands.h"
#include "engine/ScriptTargets.h"
#include "platform/Log.h"
#include "platform/Physics.h"
#include "platform/Time.h"
#include "platform/ui/Selectable.h"

namespace hb::app {

using engine::ValueRef;

namespace {

constexpr float kFloatTolerance = 1e-4f;
// The longest stretch one line may run: a day of game time. Past it a count of frames no
// longer fits the numbers the runner counts in, and no test waits that long on purpose.
constexpr float kLongestWait = 86400;
constexpr int kMostFrames = 86400 * 60;

bool isQuoted(const std::string& w) { return w.size() >= 2 && w.front() == '"' && w.back() == '"'; }
std::string unquote(const std::string& w) { return isQuoted(w) ? w.substr(1, w.size() - 2) : w; }

bool parseFloat(const std::string& s, float& out) { return engine::parseScriptFloat(s, out); }

bool parseInt(const std::string& s, int& out) { return engine::parseScriptInt(s, out); }

bool parseBool(const std::string& s, bool& out) {
    if (s == "true") out = true;
    else if (s == "false") out = false;
    else return false;
    return true;
}

const std::map<std::string, Key>& keyNames() {
    static const std::map<std::string, Key> names = {
        {"C", Key::C}, {"H", Key::H}, {"Q", Key::Q}, {"T", Key::T}, {"W", Key::W}, {"A", Key::A},
        {"S", Key::S}, {"D", Key::D}, {"R", Key::R}, {"P", Key::P}, {"M", Key::M}, {"Up", Key::Up},
        {"Down", Key::Down}, {"Left", Key::Left}, {"Right", Key::Right}, {"Space", Key::Space},
        {"Return", Key::Return}, {"Escape", Key::Escape}, {"Back", Key::Escape},
        {"LeftShift", Key::LeftShift}, {"Tab", Key::Tab}, {"1", Key::Alpha1}, {"2", Key::Alpha2},
        {"3", Key::Alpha3}, {"4", Key::Alpha4}, {"5", Key::Alpha5}, {"E", Key::E}, {"G", Key::G}};
    return names;
}

// Compares a field with the script's expected text by the field's kind.
bool sameValue(const ValueRef& v, const std::string& expectedWord, std::string& actualText) {
    actualText = engine::printField(v.address, *v.type);
    const std::string expected = unquote(expectedWord);
    switch (v.type->kind) {
        case FieldKind::Int:
        case FieldKind::Enum: {
            int e;
            if (!parseInt(expected, e)) return false;
            const int a = v.type->kind == FieldKind::Int ? *static_cast<int*>(v.address) : v.type->getInt(v.address);
            return a == e;
        }
        case FieldKind::Float: {
            float e;
            return parseFloat(expected, e) && std::abs(*static_cast<float*>(v.address) - e) <= kFloatTolerance;
        }
        case FieldKind::Bool: {
            bool e;
            return parseBool(expected, e) && *static_cast<bool*>(v.address) == e;
        }
        case FieldKind::String: return *static_cast<std::string*>(v.address) == expected;
        case FieldKind::Vector2:
        case FieldKind::Vector3:
        case FieldKind::Colour: {
            std::istringstream ss(expected);
            std::vector<float> want;
            float f;
            while (ss >> f) want.push_back(f);
            const float* have = static_cast<float*>(v.address);
            const std::size_t n = v.type->kind == FieldKind::Vector2 ? 2 : v.type->kind == FieldKind::Vector3 ? 3 : 4;
            if (want.size() != n) return false;
            for (std::size_t i = 0; i < n; ++i)
                if (std::abs(have[i] - want[i]) > kFloatTolerance) return false;
            return true;
        }
        case FieldKind::ObjectRef:
        case FieldKind::ComponentRef:
        case FieldKind::AssetRef: {
            std::string e = expected;
            if (!e.empty() && e[0] == '/') e.erase(0, 1);
            return actualText == e;
        }
        default: return actualText == expected;
    }
}

// The text of a label on the object: the first component with a described "text" field.
bool labelText(GameObject& o, std::string& text) {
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

}  // namespace

std::string traceLine(const std::string& name, const GameObject& object) {
    const Vec3 p = object.transform.position();
    float kmh = 0;
    if (const auto* body = object.getComponentInParent<Rigidbody>())
        kmh = glm::dot(body->velocity, body->transform().forward()) * 3.6f;
    if (std::abs(kmh) < 0.005f) kmh = 0;  // standing: no "-0.00"
    float yaw = object.transform.eulerAngles().y;
    if (yaw >= 359.995f) yaw = 0;  // a hair short of straight on reads 0.00, not 360.00
    return fmt::format("trace {} {:.3f} {:.3f} {:.3f} {:.2f} {:.2f}", name, p.x, p.y, p.z, yaw, kmh);
}

bool tokenize(const std::string& line, std::vector<std::string>& words, std::string& error) {
    words.clear();
    std::string cur;
    bool inWord = false, quoted = false;
    for (std::size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        if (quoted) {
            if (c == '\\' && i + 1 < line.size()) {
                cur += line[++i];
            } else if (c == '"') {
                cur += '"';
                quoted = false;
            } else {
                cur += c;
            }
            continue;
        }
        if (c == '#') break;
        if (std::isspace(static_cast<unsigned char>(c))) {
            if (inWord) words.push_back(cur);
            cur.clear();
            inWord = false;
            continue;
        }
        if (c == '"') {
            quoted = true;
            cur += '"';
        } else {
            cur += c;
        }
        inWord = true;
    }
    if (quoted) {
        error = "a string is not closed with \"";
        return false;
    }
    if (inWord) words.push_back(cur);
    return true;
}

ScriptRunner::ScriptRunner(engine::World& world, std::ostream& out) : world_(world), out_(out) {
    stepFrame = [this](float dt) { world_.frame(dt); };
}

void ScriptRunner::frame() {
    stepFrame(1.0f / frameRate);
    printTraces();
}

void ScriptRunner::printTraces() {
    const bool any = !traces_.empty();
    for (auto it = traces_.begin(); it != traces_.end();) {
        if (GameObject* o = it->object.tryGet()) {
            out_ << traceLine(it->name, *o) << '\n';
            ++it;
        } else {
            // Destroyed, or gone with its scene: said once, then no more.
            out_ << "trace " << it->name << " gone\n";
            it = traces_.erase(it);
        }
    }
    // Whoever reads the lines steers by them: they leave with their frame.
    if (any) out_.flush();
}

void ScriptRunner::fail(const std::string& message) {
    ++failed_;
    out_ << "FAIL line " << line_ << ": " << message << std::endl;
}

int ScriptRunner::runFile(const std::string& path) {
    std::error_code ec;
    // A folder opens like a file and reads as an empty script that passes.
    std::ifstream in;
    if (!std::filesystem::is_directory(path, ec)) in.open(path);
    if (!in.is_open()) {
        out_ << "ERROR line 0: cannot read the script " << path << std::endl;
        out_ << "0 passed, 0 failed" << std::endl;
        return 2;
    }
    std::stringstream ss;
    ss << in.rdbuf();
    return runText(ss.str());
}

int ScriptRunner::runText(const std::string& text) {
    std::istringstream in(text);
    std::string raw;
    line_ = 0;
    int code = 0;
    while (std::getline(in, raw)) {
        ++line_;
        std::vector<std::string> words;
        std::string error;
        if (!tokenize(raw, words, error) || (!words.empty() && !runLine(words, error))) {
            out_ << "ERROR line " << line_ << ": " << error << std::endl;
            code = 2;
            break;
        }
    }
    out_ << passed_ << " passed, " << failed_ << " failed" << std::endl;
    if (code == 0 && failed_ > 0) code = 1;
    return code;
}

ScriptRunner::Check ScriptRunner::expect(const std::vector<std::string>& a, std::size_t from, std::size_t* used) {
    auto need = [&](std::size_t n) { return a.size() >= from + 1 + n; };
    Check c;
    if (a.size() <= from) return {Outcome::Error, "expect what?"};
    const std::string kind = a[from];
    auto arg = [&](std::size_t i) { return a[from + 1 + i]; };
    auto bad = [&](const std::string& m) { return Check{Outcome::Error, m}; };
    auto result = [&](bool ok, const std::string& m) { return Check{ok ? Outcome::Pass : Outcome::Fail, m}; };
    std::size_t count = 0;
    if (kind == "pref") {
        count = 2;
        if (!need(2)) return bad("expect pref KEY VALUE");
        const std::string key = unquote(arg(0));
        const std::string v = arg(1);
        int i;
        float f;
        if (used) *used = count;
        if (isQuoted(v)) {
            const std::string have = world_.prefs().getString(key, "");
            return result(have == unquote(v), fmt::format("pref {} is \"{}\", expected {}", key, have, v));
        }
        if (parseInt(v, i)) {
            const int have = world_.prefs().getInt(key, 0);
            return result(have == i, fmt::format("pref {} is {}, expected {}", key, have, i));
        }
        if (parseFloat(v, f)) {
            const float have = world_.prefs().getFloat(key, 0);
            return result(std::abs(have - f) <= kFloatTolerance, fmt::format("pref {} is {}, expected {}", key, have, f));
        }
        return bad(fmt::format("\"{}\" is not a number or a \"string\"", v));
    }
    if (kind == "active") {
        count = 2;
        if (!need(2)) return bad("expect active TARGET true|false");
        if (used) *used = count;
        bool want;
        if (!parseBool(arg(1), want)) return bad("expect active TARGET true|false");
        std::string err;
        GameObject* o = engine::resolveTarget(arg(0), err);
        if (!o) return bad(err);
        return result(o->activeInHierarchy() == want,
                      fmt::format("{} is {}active", arg(0), o->activeInHierarchy() ? "" : "not "));
    }
    if (kind == "text") {
        count = 2;
        if (!need(2)) return bad("expect text TARGET \"TEXT\"");
        if (used) *used = count;
        std::string err;
        GameObject* o = engine::resolveTarget(arg(0), err);
        if (!o) return bad(err);
        std::string have;
        if (!labelText(*o, have)) return bad(fmt::format("{} has no label", arg(0)));
        return result(have == unquote(arg(1)), fmt::format("text of {} is \"{}\", expected {}", arg(0), have, arg(1)));
    }
    if (kind == "field") {
        count = 2;
        if (!need(2)) return bad("expect field TYPE.FIELD VALUE");
        if (used) *used = count;
        ValueRef v;
        std::string err;
        if (!engine::resolveValue(arg(0), v, err)) return bad(err);
        std::string have;
        const bool ok = sameValue(v, arg(1), have);
        return result(ok, fmt::format("{} is {}, expected {}", arg(0), have, arg(1)));
    }
    if (kind == "log" || kind == "nolog") {
        count = 1;
        if (!need(1)) return bad("expect log \"LINE\"");
        if (used) *used = count;
        const bool seen = Log::contains(unquote(arg(0)));
        return result(kind == "log" ? seen : !seen,
                      fmt::format("log line {} was {}written", arg(0), seen ? "" : "not "));
    }
    if (kind == "scene") {
        count = 1;
        if (!need(1)) return bad("expect scene NAME");
        if (used) *used = count;
        const std::string want = unquote(arg(0));
        int idx;
        const bool ok = parseInt(want, idx) ? world_.activeSceneIndex() == idx : world_.activeSceneName() == want;
        return result(ok, fmt::format("scene is \"{}\" ({}), expected {}", world_.activeSceneName(),
                                      world_.activeSceneIndex(), want));
    }
    if (kind == "timescale") {
        count = 1;
        if (!need(1)) return bad("expect timescale VALUE");
        if (used) *used = count;
        float f;
        if (!parseFloat(arg(0), f)) return bad("expect timescale VALUE");
        return result(std::abs(world_.clock().timeScale - f) <= kFloatTolerance,
                      fmt::format("time scale is {}, expected {}", world_.clock().timeScale, f));
    }
    int argCount = 0;
    if (const auto* ext = engine::findScriptExpectation(kind, &argCount)) {
        if (!need(static_cast<std::size_t>(argCount))) return bad(fmt::format("expect {} needs {} values", kind, argCount));
        if (used) *used = static_cast<std::size_t>(argCount);
        std::vector<std::string> args(a.begin() + static_cast<long>(from) + 1,
                                      a.begin() + static_cast<long>(from) + 1 + argCount);
        engine::ScriptContext ctx{world_, [this] { frame(); }, 1.0f / frameRate, &out_};
        auto r = (*ext)(ctx, args);
        if (!r.ok) return bad(r.message);
        return result(!r.failed, r.message);
    }
    return bad(fmt::format("unknown expectation \"{}\"", kind));
}

bool ScriptRunner::runLine(const std::vector<std::string>& a, std::string& error) {
    const std::string& cmd = a[0];
    auto usage = [&](const char* u) {
        error = fmt::format("usage: {}", u);
        return false;
    };
    if (cmd == "scene") {
        if (a.size() != 2) return usage("scene NAME|INDEX");
        int index;
        const std::string name = unquote(a[1]);
        if (!parseInt(name, index)) index = world_.sceneIndexOf(name);
        if (index < 0 || static_cast<std::size_t>(index) >= world_.buildList().size()) {
            error = fmt::format("no scene \"{}\" in the build list", name);
            return false;
        }
        world_.requestScene(index);
        frame();
        if (world_.activeSceneIndex() != index) {
            error = fmt::format("scene \"{}\" could not be loaded (see the log)", name);
            return false;
        }
        return true;
    }
    if (cmd == "frames") {
        int n;
        if (a.size() != 2 || !parseInt(a[1], n) || n < 0 || n > kMostFrames)
            return usage("frames N, N a whole number from 0 to 5184000 (a day at 60 frames a second)");
        for (int i = 0; i < n; ++i) frame();
        return true;
    }
    if (cmd == "wait") {
        float s;
        if (a.size() != 2 || !parseFloat(a[1], s) || s < 0 || s > kLongestWait)
            return usage("wait SECONDS, from 0 to 86400");
        const int n = static_cast<int>(std::lround(s * frameRate));
        for (int i = 0; i < n; ++i) frame();
        return true;
    }
    if (cmd == "until") {
        std::size_t used = 0;
        // Check the condition's form once before running frames.
        Check c = expect(a, 1, &used);
        if (c.outcome == Outcome::Error) {
            error = c.message;
            return false;
        }
        float limit = 60;
        if (a.size() > 2 + used) {
            if (a.size() != 3 + used || !parseFloat(a[2 + used], limit) || limit < 0 || limit > kLongestWait)
                return usage("until CONDITION [SECONDS], SECONDS from 0 to 86400");
        }
        const int maxFrames = static_cast<int>(std::lround(limit * frameRate));
        for (int i = 0; c.outcome != Outcome::Pass && i < maxFrames; ++i) {
            frame();
            c = expect(a, 1, nullptr);
            if (c.outcome == Outcome::Error) {
                error = c.message;
                return false;
            }
        }
        if (c.outcome == Outcome::Pass) ++passed_;
        else fail(fmt::format("still not so after {} s: {}", limit, c.message));
        return true;
    }
    if (cmd == "expect") {
        std::size_t used = 0;
        Check c = expect(a, 1, &used);
        if (c.outcome == Outcome::Error) {
            error = c.message;
            return false;
        }
        if (a.size() != 2 + used) {
            error = fmt::format("expect {}: too many values", a[1]);
            return false;
        }
        if (c.outcome == Outcome::Pass) ++passed_;
        else fail(c.message);
        return true;
    }
    if (cmd == "click") {
        if (a.size() != 2) return usage("click TARGET");
        GameObject* o = engine::resolveTarget(a[1], error);
        if (!o) return false;
        for (auto& c : o->components()) {
            const TypeInfo* ti = c->typeInfo();
            const OpInfo* press = ti ? ti->findOp("press") : nullptr;
            if (!press) continue;
            if (!o->activeInHierarchy() || !c->enabled()) {
                fail(fmt::format("{} is not active: a player cannot press it", a[1]));
                return true;
            }
            if (const FieldInfo* f = ti->findField("interactable");
                f && !*static_cast<bool*>(f->address(ti->self(c.get())))) {
                fail(fmt::format("{} is not interactable", a[1]));
                return true;
            }
            // A canvas group above it can lock it too.
            if (auto* widget = dynamic_cast<Selectable*>(c.get()); widget && !widget->isUsable()) {
                fail(fmt::format("{} is locked by its canvas group: a player cannot press it", a[1]));
                return true;
            }
            press->call(ti->self(c.get()), {});
            ++passed_;
            return true;
        }
        error = fmt::format("{} has no button", a[1]);
        return false;
    }
    if (cmd == "call") {
        if (a.size() != 2 && a.size() != 3) return usage("call TYPE.OP [ARG]");
        const auto dot = a[1].find('.');
        if (dot == std::string::npos) return usage("call TYPE.OP [ARG]");
        const TypeInfo* ti = Registry::find(a[1].substr(0, dot));
        const OpInfo* op = ti ? ti->findOp(a[1].substr(dot + 1)) : nullptr;
        if (!op) {
            error = fmt::format("no operation {}", a[1]);
            return false;
        }
        OpArg arg;
        if (a.size() == 3) {
            if (isQuoted(a[2])) {
                arg = unquote(a[2]);
            } else if (std::string why; !engine::jsonToArg(engine::textToJson(a[2]), arg, why)) {
                error = fmt::format("{}: {}", a[1], why);
                return false;
            }
        }
        Component* c = engine::firstComponentOf(*ti, true);
        if (!c) {
            error = fmt::format("no active {} in the scene", ti->name);
            return false;
        }
        world_.guard(*c, op->name.c_str(), [&] { op->call(ti->self(c), arg); });
        return true;
    }
    if (cmd == "set") {
        if (a.size() < 3) return usage("set TYPE.FIELD VALUE");
        ValueRef v;
        if (!engine::resolveValue(a[1], v, error)) return false;
        std::string text;
        for (std::size_t i = 2; i < a.size(); ++i) text += (i > 2 ? " " : "") + a[i];
        if (!engine::assignText(v.address, *v.type, text, error)) {
            error = fmt::format("{}: {}", a[1], error);
            return false;
        }
        return true;
    }
    if (cmd == "pref") {
        if (a.size() != 4) return usage("pref int|float|string KEY VALUE");
        const std::string key = unquote(a[2]);
        if (a[1] == "int") {
            int i;
            if (!parseInt(a[3], i)) return usage("pref int KEY WHOLE-NUMBER");
            world_.prefs().setInt(key, i);
        } else if (a[1] == "float") {
            float f;
            if (!parseFloat(a[3], f)) return usage("pref float KEY NUMBER");
            world_.prefs().setFloat(key, f);
        } else if (a[1] == "string") {
            world_.prefs().setString(key, unquote(a[3]));
        } else {
            return usage("pref int|float|string KEY VALUE");
        }
        return true;
    }
    if (cmd == "key") {
        if (a.size() != 3 || (a[1] != "down" && a[1] != "up")) return usage("key down|up KEY");
        auto it = keyNames().find(a[2]);
        if (it == keyNames().end()) {
            error = fmt::format("unknown key \"{}\"", a[2]);
            return false;
        }
        engine::InputFeed::setKey(it->second, a[1] == "down");
        return true;
    }
    if (cmd == "button") {
        if (a.size() != 3 || (a[1] != "down" && a[1] != "up")) return usage("button down|up NAME");
        engine::InputFeed::setButton(unquote(a[2]), a[1] == "down");
        return true;
    }
    if (cmd == "axis") {
        float v;
        if (a.size() != 3 || !parseFloat(a[2], v)) return usage("axis NAME VALUE");
        if (v == 0) engine::InputFeed::clearAxis(unquote(a[1]));
        else engine::InputFeed::setAxis(unquote(a[1]), v);
        return true;
    }
    if (cmd == "place") {
        if (a.size() < 3) return usage("place TARGET X Y Z [YAW] | place TARGET at TARGET2");
        GameObject* o = engine::resolveTarget(a[1], error);
        if (!o) return false;
        if (a[2] == "at") {
            if (a.size() != 4) return usage("place TARGET at TARGET2");
            GameObject* to = engine::resolveTarget(a[3], error);
            if (!to) return false;
            o->transform.setPosition(to->transform.position());
            o->transform.setRotation(to->transform.rotation());
        } else {
            float x, y, z, yaw = 0;
            if ((a.size() != 5 && a.size() != 6) || !parseFloat(a[2], x) || !parseFloat(a[3], y) ||
                !parseFloat(a[4], z) || (a.size() == 6 && !parseFloat(a[5], yaw)))
                return usage("place TARGET X Y Z [YAW]");
            o->transform.setPosition({x, y, z});
            if (a.size() == 6) o->transform.setEulerAngles({0, yaw, 0});
        }
        for (auto* sys : world_.systems()) sys->objectTeleported(*o);
        return true;
    }
    if (cmd == "trace") {
        if (a.size() != 2) return usage("trace TARGET | trace off");
        if (a[1] == "off") {
            traces_.clear();
            return true;
        }
        GameObject* o = engine::resolveTarget(a[1], error);
        if (!o) return false;
        traces_.push_back({a[1], Ref<GameObject>(o)});
        return true;
    }
    if (cmd == "log") {
        if (a.size() != 2 || a[1] != "clear") return usage("log clear");
        Log::clearCaptured();
        return true;
    }
    if (cmd == "print") {
        if (a.size() != 2) return usage("print TARGET | print TYPE.FIELD");
        if (a[1][0] != '/' && a[1].find('.') != std::string::npos) {
            ValueRef v;
            std::string err;
            if (engine::resolveValue(a[1], v, err) && v.type->kind != FieldKind::ObjectRef &&
                v.type->kind != FieldKind::ComponentRef) {
                out_ << a[1] << " = " << engine::printField(v.address, *v.type) << std::endl;
                return true;
            }
        }
        GameObject* o = engine::resolveTarget(a[1], error);
        if (!o) return false;
        const Vec3 p = o->transform.position();
        const Vec3 e = o->transform.eulerAngles();
        out_ << a[1] << " = " << fmt::format("{:.4f} {:.4f} {:.4f} / {:.2f} {:.2f} {:.2f}", p.x, p.y, p.z, e.x, e.y, e.z)
             << std::endl;
        return true;
    }
    if (const auto* ext = engine::findScriptCommand(cmd)) {
        engine::ScriptContext ctx{world_, [this] { frame(); }, 1.0f / frameRate, &out_};
        auto r = (*ext)(ctx, std::vector<std::string>(a.begin() + 1, a.end()));
        if (!r.ok) {
            error = r.message;
            return false;
        }
        if (r.failed) fail(r.message);
        return true;
    }
    error = fmt::format("unknown command \"{}\"", cmd);
    return false;
}

}  // namespace hb::app
