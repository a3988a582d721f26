// Automation for animators and animations:
//   expect param TARGET NAME VALUE    the animator's parameter NAME ("true", 3, 0.5)
//   expect state TARGET NAME          the animator's current state
//   expect clip TARGET NAME|none      the clip the legacy animation is playing
#include <cmath>

#include <fmt/format.h>

#include "engine/ScriptCommands.h"
#include "engine/ScriptTargets.h"
#include "platform/Animation.h"
#include "platform/Animator.h"

namespace hb::engine {

namespace {

template <class T>
T* componentOn(const std::string& target, const char* what, CommandResult& fault) {
    std::string error;
    GameObject* o = resolveTarget(target, error);
    if (!o) {
        fault = CommandResult::error(error);
        return nullptr;
    }
    T* c = o->getComponent<T>();
    if (!c) fault = CommandResult::error(fmt::format("{} has no {}", target, what));
    return c;
}

bool sameNumberText(const std::string& have, const std::string& want) {
    float h = 0, w = 0;
    return parseScriptFloat(have, h) && parseScriptFloat(want, w) && std::abs(h - w) <= 1e-4f;
}

CommandResult expectParam(ScriptContext&, const std::vector<std::string>& args) {
    CommandResult fault;
    auto* a = componentOn<Animator>(args[0], "animator", fault);
    if (!a) return fault;
    const std::string name = unquote(args[1]);
    const std::string want = unquote(args[2]);
    const std::string have = a->parameterText(name);
    if (have.empty())
        return CommandResult::error(fmt::format("the animator on {} has no parameter \"{}\"", args[0], name));
    const bool same = have == want || sameNumberText(have, want);
    return CommandResult::check(same,
                                fmt::format("parameter \"{}\" on {} is {}, expected {}", name, args[0], have, want));
}

CommandResult expectState(ScriptContext&, const std::vector<std::string>& args) {
    CommandResult fault;
    auto* a = componentOn<Animator>(args[0], "animator", fault);
    if (!a) return fault;
    const std::string want = unquote(args[1]);
    return CommandResult::check(
        a->currentState() == want,
        fmt::format("the animator on {} is in state \"{}\", expected \"{}\"", args[0], a->currentState(), want));
}

CommandResult expectClip(ScriptContext&, const std::vector<std::string>& args) {
    CommandResult fault;
    auto* a = componentOn<Animation>(args[0], "animation", fault);
    if (!a) return fault;
    const std::string want = unquote(args[1]) == "none" ? std::string() : unquote(args[1]);
    return CommandResult::check(a->playingClip() == want, fmt::format("the animation on {} plays \"{}\", expected {}",
                                                                      args[0], a->playingClip(), args[1]));
}

[[maybe_unused]] const bool kParam =
    registerScriptExpectation({"param", "expect param TARGET NAME VALUE", "an animator parameter", 3, expectParam});
[[maybe_unused]] const bool kState =
    registerScriptExpectation({"state", "expect state TARGET NAME", "the animator's current state", 2, expectState});
[[maybe_unused]] const bool kClip = registerScriptExpectation(
    {"clip", "expect clip TARGET NAME|none", "the clip a legacy animation plays", 2, expectClip});

}  // namespace
}  // namespace hb::engine
