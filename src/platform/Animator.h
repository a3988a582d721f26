#pragma once
// Drives a figure's or a prop's animation: named parameters that the game sets (a door's
// "open", a hand's "rightOpen"), named states it plays, and the inverse-kinematics pass in
// which components on the same object pin hands and feet to targets.
//
// Parameters and states come from the scene (see AnimatorGraph.h). An animator without
// declared parameters takes any name on first use; one without states plays any state name.
// Where they are declared, an unknown name is reported in the log and ignored.
//
// Once a frame, after the routines and before the late frame hooks, every active animator
// moves its current state on, takes the first transition whose conditions hold (triggers it
// tests are used up), and then runs onAnimatorIK(0) on every component of its object. Only in
// that hook do the setIK... calls count; what they set is kept for drawing until the next pass.
#include <map>
#include <string>

#include "platform/AnimatorGraph.h"
#include "platform/Component.h"

namespace hb {

enum class AvatarIKGoal { LeftHand, RightHand, LeftFoot, RightFoot };
enum class AvatarIKHint { LeftElbow, RightElbow, LeftKnee, RightKnee };

// Where a limb is pinned in this frame's IK pass (world space), and how strongly (0..1).
struct IKGoal {
    Vec3 position{0, 0, 0};
    Quat rotation{1, 0, 0, 0};
    float positionWeight = 0;
    float rotationWeight = 0;
};
struct IKHint {
    Vec3 position{0, 0, 0};
    float positionWeight = 0;
};

class Animator : public Component {
public:
    Array<AnimatorParameter> parameters;
    Array<AnimatorState> states;
    // Transitions tried from every state before the current state's own.
    Array<AnimatorTransition> anyStateTransitions;
    // The state entered first; empty for the first declared state.
    std::string defaultState;
    float speed = 1;
    // Whether the IK pass runs onAnimatorIK.
    bool ikPass = true;
    // Whether a figure's walk and run clips keep pace with its object over the ground: such a
    // clip (one whose feet carry the figure forward, measured from its model's foot bones)
    // plays at the object's ground speed over the clip's own pace, up to kMaxClipRate times,
    // and the figure fades to its idle clip when it barely moves (standing, turning on the
    // spot). The state stays the one the game set. Off, every clip plays at `speed`.
    bool matchStride = true;

    // Below this ground speed (metres a second) a walking figure shows its idle clip; from
    // kWalkFrom on its walk or run alone, and between the two a mix.
    static constexpr float kIdleBelow = 0.1f;
    static constexpr float kWalkFrom = 0.35f;
    static constexpr float kMaxClipRate = 3.0f;

    Animator();

    void setBool(const std::string& name, bool value);
    bool getBool(const std::string& name) const;
    void setInteger(const std::string& name, int value);
    int getInteger(const std::string& name) const;
    void setFloat(const std::string& name, float value);
    float getFloat(const std::string& name) const;
    void setTrigger(const std::string& name);
    void resetTrigger(const std::string& name);

    // Starts `state` from its beginning.
    void play(const std::string& state);
    std::string currentState() const {
        build();
        return current_;
    }
    // How far the current state has played: 1 is its whole length (0 for a holding pose).
    float normalizedTime() const;
    // Seconds the current state has played (held at its length unless it loops), and whether
    // it starts over (a state that is not declared does): a model's clip of the state's name
    // plays by these.
    float stateTime() const { return stateTime_; }
    bool currentLoops() const;
    // The current state as declared, or nullptr when it is not.
    const AnimatorState* currentDeclared() const { return state(current_); }

    // ---- the gait (see matchStride) ----
    // Metres a second the object has lately moved over the ground (across, not up or down).
    float groundSpeed() const { return groundSpeed_; }
    // Metres the current state's clip carries the figure in one cycle (0 when it is no walk),
    // and the rate it plays at against its own (1 when it is no walk).
    float stride() const { return stride_; }
    float clipRate() const { return clipRate_; }
    // How far the drawn figure has faded from its walk to its idle clip (0 to 1), that clip's
    // name and the seconds it has played.
    float idleWeight() const { return idleWeight_; }
    std::string idleClip() const;
    float idleTime() const { return idleTime_; }

    // ---- inverse kinematics (only inside onAnimatorIK) ----
    void setIKPosition(AvatarIKGoal goal, Vec3 position);
    void setIKRotation(AvatarIKGoal goal, Quat rotation);
    void setIKPositionWeight(AvatarIKGoal goal, float weight);
    void setIKRotationWeight(AvatarIKGoal goal, float weight);
    void setIKHintPosition(AvatarIKHint hint, Vec3 position);
    void setIKHintPositionWeight(AvatarIKHint hint, float weight);
    // What the last IK pass set, for drawing and tests.
    const IKGoal& ikGoal(AvatarIKGoal goal) const { return goals_[static_cast<int>(goal)]; }
    const IKHint& ikHint(AvatarIKHint hint) const { return hints_[static_cast<int>(hint)]; }

    // A parameter's value as text ("true", "3", "0.5"), or empty when there is none.
    std::string parameterText(const std::string& name) const;

    void awake() override;

    // ---- engine: the animators' pass ----
    void advance(float dt);
    void runIK();

    static void describe(Describer<Animator>& d);

private:
    enum class Kind { Bool, Int, Float, Trigger };
    struct Value {
        Kind kind = Kind::Bool;
        float number = 0;  // bools and triggers: 1 set, 0 not
    };

    void build() const;
    void check() const;
    Value* find(const std::string& name, Kind kind, const char* what);
    const Value* peek(const std::string& name, Kind kind) const;
    void set(const std::string& name, Kind kind, float number, const char* what);
    const AnimatorState* state(const std::string& name) const;
    bool holds(const AnimatorTransition& t, bool fromAnyState) const;
    void take(const AnimatorTransition& t);
    bool inIK(const char* what);
    void reportOnce(const std::string& line);
    void trackGround(float dt);
    void keepPace(float dt);

    mutable std::size_t builtParameters_ = 0;
    mutable bool checked_ = false;
    mutable std::map<std::string, Value> values_;
    mutable std::string current_;
    float stateTime_ = 0;
    // The gait: where the object stood at the last pass, its speed since, and the stride of
    // the clip of the state `strideOf_` (looked up again when the state changes).
    Vec3 lastPlace_{0, 0, 0};
    bool placed_ = false;
    float groundSpeed_ = 0;
    std::string strideOf_;
    bool strideLooked_ = false;
    float stride_ = 0, pace_ = 0;
    float clipRate_ = 1;
    float idleWeight_ = 0, idleTime_ = 0;
    bool inIKPass_ = false;
    IKGoal goals_[4];
    IKHint hints_[4];
    std::map<std::string, bool> reported_;
};

}  // namespace hb
