/*
 * Runs a state machine driven by named parameters and fits the clip's speed to the object's
 * movement over the ground. Each advance measures that speed, sets the clip rate and idle weight,
 * moves the state's clock and takes at most one transition, trying those from any state first.
 * Parameter setters and getters share values_ and call build first, so they work before awake too.
 * runIK is a separate pass that opens the only window in which the IK setters have an effect.
 */
#include "platform/Animator.h"

#include <algorithm>

#include "engine/World.h"
#include "engine/anim/AnimatorSystem.h"
#include "engine/anim/Gait.h"
#include "engine/model/Model.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Render.h"

namespace hb {

namespace {

// The index is cast straight to Kind in build, so this list, the one in kindWord and the enum must
// share one order. The caller passes kind as a negative number; otherwise an unknown word would
// count as found.
bool kindFromWord(const std::string& word, int& kind) {
    static const char* words[] = {"bool", "int", "float", "trigger"};
    for (int i = 0; i < 4; ++i)
        if (word == words[i]) kind = i;
    return kind >= 0;
}

const char* kindWord(int kind) {
    static const char* words[] = {"bool", "int", "float", "trigger"};
    return words[kind];
}

// A faster step between two passes is the object put somewhere else, not walking.
constexpr float kFastestStep = 15.0f;
// Seconds over which the ground speed follows the object, smoothing out uneven steps.
constexpr float kSpeedSmoothing = 0.1f;
// Seconds a full fade between walking and the idle pose takes.
constexpr float kIdleFade = 0.25f;

// How far a figure going at `speed` shows its idle clip instead of its walk.
float idleShare(float speed) {
    // A smooth step between the two speeds: the share is 1 up to kIdleBelow and 0 from kWalkFrom
    // on. A quarter of the way up, x is 0.25 and the share is 1 - 0.0625 * 2.5, about 0.84;
    // halfway it is 0.5.
    const float x = std::clamp((speed - Animator::kIdleBelow) / (Animator::kWalkFrom - Animator::kIdleBelow), 0.0f, 1.0f);
    return 1 - x * x * (3 - 2 * x);
}

}  // namespace

Animator::Animator() { engine::ensureAnimatorSystem(); }

void Animator::reportOnce(const std::string& line) {
    const std::string full = fmt::format("Animator on '{}': {}", gameObject().path(), line);
    // The whole text is the key, so a different name or call still gets its own line.
    if (reported_.emplace(full, true).second) Log::warning(full);
}

// The declared parameters and the entry state. Game code may use the animator in its own
// creation hook before this one runs, so every entry point builds it first.
void Animator::awake() { build(); }

// Const so that the getters can call it as well. Repeated calls change nothing unless the number
// of parameters has changed or no state is current yet.
void Animator::build() const {
    // Declarations added after creation (an animator made and filled in by code) join in.
    if (builtParameters_ != parameters.size()) {
        builtParameters_ = parameters.size();
        for (const auto& p : parameters) {
            int kind = -1;
            if (!kindFromWord(p.type, kind)) {
                Log::error(fmt::format("Animator on '{}': parameter \"{}\" has an unknown type \"{}\" "
                                       "(bool, int, float or trigger)",
                                       gameObject().path(), p.name, p.type));
                continue;
            }
            // try_emplace leaves an existing entry alone, so a rebuild does not put back the
            // starting value of a parameter that has since been set.
            values_.try_emplace(p.name, Value{static_cast<Kind>(kind), p.value});
        }
    }
    if (!checked_) {
        // Runs after the parameters are in values_, because check looks them up there.
        checked_ = true;
        check();
    }
    // A state that is already current is kept. Without declared states, defaultState is accepted
    // as it stands, and keepPace then uses that name as the clip name.
    if (!current_.empty() || (states.empty() && defaultState.empty())) return;
    if (!defaultState.empty() && (states.empty() || state(defaultState))) {
        current_ = defaultState;
        return;
    }
    if (!defaultState.empty())
        Log::error(fmt::format("Animator on '{}': no state \"{}\" to start in", gameObject().path(), defaultState));
    // Reached with at least one state declared, when the default is empty or unknown; the first
    // state then serves as the entry.
    current_ = states[std::size_t{0}].name;
}

// A graph that names a state or parameter it does not declare, or a condition nobody knows,
// would silently never move; say so once, naming the animator and the transition.
void Animator::check() const {
    static const char* modes[] = {"if", "ifNot", "greater", "less", "equals", "notEqual"};
    auto checkTransition = [&](const AnimatorTransition& t, const std::string& from) {
        const std::string where = fmt::format("Animator on '{}': transition {} -> \"{}\"", gameObject().path(), from, t.to);
        // An animator that declares no states accepts any state name, so there is nothing to check
        // against. The parameter test below follows the same rule.
        if (!states.empty() && !state(t.to)) Log::error(where + ": no such state");
        for (const auto& c : t.conditions) {
            if (std::find(std::begin(modes), std::end(modes), c.mode) == std::end(modes))
                Log::error(fmt::format("{}: unknown condition \"{}\" (if, ifNot, greater, less, equals, notEqual)",
                                       where, c.mode));
            if (!parameters.empty() && !values_.count(c.parameter))
                Log::error(fmt::format("{}: no parameter \"{}\"", where, c.parameter));
        }
    };
    for (const auto& t : anyStateTransitions) checkTransition(t, "any state");
    for (const auto& s : states)
        for (const auto& t : s.transitions) checkTransition(t, "\"" + s.name + "\"");
}

Animator::Value* Animator::find(const std::string& name, Kind kind, const char* what) {
    build();
    auto it = values_.find(name);
    if (it == values_.end()) {
        if (!parameters.empty()) {
            reportOnce(fmt::format("{}: no parameter \"{}\"", what, name));
            return nullptr;
        }
        // With no parameters declared, the first set creates the value and fixes its kind. After
        // setBool on a name, setFloat on the same name is reported and refused.
        it = values_.emplace(name, Value{kind, 0}).first;
    }
    if (it->second.kind != kind) {
        reportOnce(fmt::format("{}: parameter \"{}\" is a {}", what, name, kindWord(static_cast<int>(it->second.kind))));
        return nullptr;
    }
    return &it->second;
}

// The reading side of find: it creates no value and does not report the name. The getters turn its
// null into false or 0, so a wrong kind reads like an unset parameter.
const Animator::Value* Animator::peek(const std::string& name, Kind kind) const {
    build();
    auto it = values_.find(name);
    return it != values_.end() && it->second.kind == kind ? &it->second : nullptr;
}

void Animator::set(const std::string& name, Kind kind, float number, const char* what) {
    if (Value* v = find(name, kind, what)) v->number = number;
}

void Animator::setBool(const std::string& name, bool value) { set(name, Kind::Bool, value ? 1.0f : 0.0f, "setBool"); }
// The number passes through a float, so whole values beyond 16,777,216 can lose their last digit.
void Animator::setInteger(const std::string& name, int value) {
    set(name, Kind::Int, static_cast<float>(value), "setInteger");
}
void Animator::setFloat(const std::string& name, float value) { set(name, Kind::Float, value, "setFloat"); }
// The value stays at 1 until a transition that names it is taken or resetTrigger clears it.
void Animator::setTrigger(const std::string& name) { set(name, Kind::Trigger, 1, "setTrigger"); }
void Animator::resetTrigger(const std::string& name) { set(name, Kind::Trigger, 0, "resetTrigger"); }

bool Animator::getBool(const std::string& name) const {
    const Value* v = peek(name, Kind::Bool);
    return v && v->number != 0;
}
int Animator::getInteger(const std::string& name) const {
    const Value* v = peek(name, Kind::Int);
    return v ? static_cast<int>(v->number) : 0;
}
float Animator::getFloat(const std::string& name) const {
    const Value* v = peek(name, Kind::Float);
    return v ? v->number : 0;
}

std::string Animator::parameterText(const std::string& name) const {
    build();
    auto it = values_.find(name);
    if (it == values_.end()) return {};
    switch (it->second.kind) {
        case Kind::Bool:
        case Kind::Trigger: return it->second.number != 0 ? "true" : "false";
        case Kind::Int: return std::to_string(static_cast<int>(it->second.number));
        case Kind::Float: return fmt::format("{}", it->second.number);
    }
    return {};
}

const AnimatorState* Animator::state(const std::string& name) const {
    for (const auto& s : states)
        if (s.name == name) return &s;
    return nullptr;
}

void Animator::play(const std::string& name) {
    build();
    // An unknown name keeps the current state and its clock. Naming the state that is already
    // current starts it again from 0.
    if (!states.empty() && !state(name)) {
        reportOnce(fmt::format("play: no state \"{}\"", name));
        return;
    }
    current_ = name;
    stateTime_ = 0;
}

float Animator::normalizedTime() const {
    const AnimatorState* s = state(current_);
    // Looping states are not wrapped: 3 s into a state of length 2 gives 1.5. A state without a
    // length, or one not declared, gives 0.
    return s && s->length > 0 ? stateTime_ / s->length : 0;
}

bool Animator::currentLoops() const {
    const AnimatorState* s = state(current_);
    return !s || s->loop;
}

bool Animator::holds(const AnimatorTransition& t, bool fromAnyState) const {
    if (fromAnyState && t.to == current_) return false;  // would restart the state every frame
    // With neither a condition nor an exit time there is nothing to wait for, and the transition
    // would fire on the first pass, so it counts as not holding.
    if (t.conditions.empty() && !t.hasExitTime) return false;
    if (t.hasExitTime) {
        const AnimatorState* s = state(current_);
        // The small allowance absorbs rounding at the boundary. A looping state's clock runs on,
        // so an exit time of 2 means two full rounds; a state that does not loop stops at 1 and
        // cannot reach a later exit time.
        if (s && s->length > 0 && stateTime_ / s->length + 1e-6f < t.exitTime) return false;
    }
    // Every condition must hold, and a missing parameter or unknown mode makes the whole
    // transition fail.
    for (const auto& c : t.conditions) {
        auto it = values_.find(c.parameter);
        if (it == values_.end()) return false;
        const float v = it->second.number;
        if (c.mode == "if") { if (v == 0) return false; }
        else if (c.mode == "ifNot") { if (v != 0) return false; }
        else if (c.mode == "greater") { if (!(v > c.threshold)) return false; }
        else if (c.mode == "less") { if (!(v < c.threshold)) return false; }
        else if (c.mode == "equals") { if (v != c.threshold) return false; }
        else if (c.mode == "notEqual") { if (v == c.threshold) return false; }
        else return false;
    }
    return true;
}

void Animator::take(const AnimatorTransition& t) {
    // Only triggers named by the transition taken are used up; others stay set for a later pass.
    for (const auto& c : t.conditions) {
        auto it = values_.find(c.parameter);
        if (it != values_.end() && it->second.kind == Kind::Trigger) it->second.number = 0;
    }
    play(t.to);
}

std::string Animator::idleClip() const {
    const AnimatorState* s = state("idle");
    return s && !s->clip.empty() ? s->clip : "idle";
}

void Animator::trackGround(float dt) {
    const Vec3 at = transform().position();
    if (placed_ && dt > 0) {
        Vec3 step = at - lastPlace_;
        // Height is dropped, so being lifted or falling does not count as walking.
        step.y = 0;
        const float now = glm::length(step) / dt;
        // The exponential factor gives the same smoothing at any frame rate. With dt 0.1 it is 1 -
        // 1/e, about 0.63, so a figure starting from rest at a measured 2 m/s reads 1.26 after one
        // pass. A jump leaves the speed as it was, while the new place is still stored below for
        // the next step.
        if (now <= kFastestStep) groundSpeed_ += (now - groundSpeed_) * (1 - std::exp(-dt / kSpeedSmoothing));
    }
    lastPlace_ = at;
    placed_ = true;
}

// The rate of the current state's clip, and the fade to idle, from the ground speed.
void Animator::keepPace(float dt) {
    // The models are searched only when the state changes, not on each pass.
    if (!strideLooked_ || strideOf_ != current_) {
        // Read before the reset below; afterwards each switch from one walking state to another
        // would look like setting off and would cut the fade short.
        const bool wasWalking = stride_ > 0;
        strideLooked_ = true;
        strideOf_ = current_;
        stride_ = pace_ = 0;
        const AnimatorState* s = state(current_);
        // States that play once or have a lead-in keep a stride of 0 and so run at the normal
        // rate.
        if (currentLoops() && !(s && !s->leadIn.empty())) {
            const std::string clip = s && !s->clip.empty() ? s->clip : current_;
            const std::string& root = engine::World::current().assetRoot();
            for (MeshRenderer* r : gameObject().getComponentsInChildren<MeshRenderer>()) {
                if (r->model.empty()) continue;
                const engine::Gait g = engine::gaitOf(engine::modelFile(root, r->model), clip);
                // The first model with a stride for this clip sets the pace for the whole figure.
                if (g.stride <= 0) continue;
                stride_ = g.stride;
                pace_ = g.pace();
                break;
            }
        }
        // A figure that sets off starts from the pose its speed calls for, not from mid-stride.
        if (stride_ > 0 && !wasWalking) idleWeight_ = idleShare(groundSpeed_);
    }
    const bool walking = matchStride && stride_ > 0 && pace_ > 0;
    // Matching the rate to the ground keeps the feet from sliding: at pace 1.4 and ground speed
    // 0.7 the clip runs at half rate.
    clipRate_ = walking ? std::min(groundSpeed_ / pace_, kMaxClipRate) : 1.0f;
    const float target = walking ? idleShare(groundSpeed_) : 0.0f;
    const float fade = kIdleFade > 0 ? dt / kIdleFade : 1.0f;
    // Moves toward the target without passing it. At dt 0.05 a pass changes the weight by at most
    // 0.2.
    idleWeight_ = target > idleWeight_ ? std::min(target, idleWeight_ + fade) : std::max(target, idleWeight_ - fade);
    // Cuts the fade short, so a state that is not walking shows none of the idle clip.
    if (!walking) idleWeight_ = 0;
    idleTime_ = idleWeight_ > 0 ? idleTime_ + dt * speed : 0.0f;
}

void Animator::advance(float dt) {
    build();
    trackGround(dt);
    // Needs the speed that trackGround has just updated, and must set clipRate_ before the clock
    // uses it.
    keepPace(dt);
    stateTime_ += dt * speed * clipRate_;
    if (const AnimatorState* s = state(current_); s && s->length > 0 && !s->loop)
        stateTime_ = std::min(stateTime_, s->length);
    // Returning after take leaves the new state's own transitions for the next pass, so a chain of
    // states moves one link at a time.
    for (const auto& t : anyStateTransitions)
        if (holds(t, true)) return take(t);
    if (const AnimatorState* s = state(current_))
        for (const auto& t : s->transitions)
            if (holds(t, false)) return take(t);
}

void Animator::runIK() {
    if (!ikPass) return;
    // Goals and hints start blank each pass, so a limb is released as soon as no component asks
    // for it.
    for (auto& g : goals_) g = IKGoal{};
    for (auto& h : hints_) h = IKHint{};
    inIKPass_ = true;
    auto& world = engine::World::current();
    // A copy, so a handler that adds or removes components does not disturb the loop, and the
    // shared pointers keep each one alive until it ends.
    const std::vector<std::shared_ptr<Component>> comps = gameObject().components();
    for (auto& c : comps) {
        if (!c->state().started || c->state().destroyed || !c->isActiveAndEnabled()) continue;
        world.guard(*c, "onAnimatorIK", [&] { c->onAnimatorIK(0); });
    }
    inIKPass_ = false;
}

// Guards the setters below: a call outside the pass is reported and dropped, as the next runIK
// would blank its value anyway.
bool Animator::inIK(const char* what) {
    if (inIKPass_) return true;
    reportOnce(fmt::format("{} counts only inside onAnimatorIK", what));
    return false;
}

void Animator::setIKPosition(AvatarIKGoal goal, Vec3 position) {
    if (inIK("setIKPosition")) goals_[static_cast<int>(goal)].position = position;
}
void Animator::setIKRotation(AvatarIKGoal goal, Quat rotation) {
    if (inIK("setIKRotation")) goals_[static_cast<int>(goal)].rotation = rotation;
}
// Weights are held between 0 and 1, so 1.5 counts as 1.
void Animator::setIKPositionWeight(AvatarIKGoal goal, float weight) {
    if (inIK("setIKPositionWeight")) goals_[static_cast<int>(goal)].positionWeight = std::clamp(weight, 0.0f, 1.0f);
}
void Animator::setIKRotationWeight(AvatarIKGoal goal, float weight) {
    if (inIK("setIKRotationWeight")) goals_[static_cast<int>(goal)].rotationWeight = std::clamp(weight, 0.0f, 1.0f);
}
void Animator::setIKHintPosition(AvatarIKHint hint, Vec3 position) {
    if (inIK("setIKHintPosition")) hints_[static_cast<int>(hint)].position = position;
}
void Animator::setIKHintPositionWeight(AvatarIKHint hint, float weight) {
    if (inIK("setIKHintPositionWeight")) hints_[static_cast<int>(hint)].positionWeight = std::clamp(weight, 0.0f, 1.0f);
}

void Animator::describe(Describer<Animator>& d) {
    d.field("parameters", &Animator::parameters);
    d.field("states", &Animator::states);
    d.field("anyStateTransitions", &Animator::anyStateTransitions);
    d.field("defaultState", &Animator::defaultState);
    d.field("speed", &Animator::speed);
    d.field("ikPass", &Animator::ikPass);
    d.field("matchStride", &Animator::matchStride);
    d.op("play", &Animator::play);
    d.op("setTrigger", &Animator::setTrigger);
    d.op("resetTrigger", &Animator::resetTrigger);
}
HB_COMPONENT(Animator);

}  // namespace hb
