#pragma once
// A component is a piece of behaviour on a scene object. The frame loop calls its hooks in a
// fixed order each frame: creation, enable, start, physics step, trigger and collision
// reports, frame, late frame, inverse kinematics, immediate-mode interface, disable, destroy.
#include <string>
#include <vector>

#include "platform/Describe.h"
#include "platform/Ref.h"
#include "platform/Routine.h"

namespace hb {

class GameObject;
class Transform;
class Collider;
struct Collision;

class Component : public Lifetime {
public:
    Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    GameObject& gameObject() const { return *owner_; }
    Transform& transform() const;
    const std::string& name() const;
    const std::string& tag() const;
    bool compareTag(const std::string& t) const { return tag() == t; }

    // Switched-off components get no frame hooks; switching runs the enable or disable hook.
    bool enabled() const { return enabled_; }
    void setEnabled(bool on);
    bool isActiveAndEnabled() const;

    template <class T>
    T* getComponent() const;
    template <class T>
    T* getComponentInChildren(bool includeInactive = false) const;
    template <class T>
    T* getComponentInParent() const;

    // Hooks.
    virtual void awake() {}
    virtual void onEnable() {}
    virtual void start() {}
    // The per-frame hooks a type leaves as they are mark themselves when first called, so the
    // frame loop skips them from then on (most components have one or two of the four).
    virtual void fixedUpdate() { state_.plainHooks |= State::kPlainFixedUpdate; }
    virtual void onTriggerEnter(Collider&) {}
    virtual void onTriggerStay(Collider&) {}
    virtual void onTriggerExit(Collider&) {}
    virtual void onCollisionEnter(const Collision&) {}
    virtual void onCollisionStay(const Collision&) {}
    virtual void onCollisionExit(const Collision&) {}
    virtual void update() { state_.plainHooks |= State::kPlainUpdate; }
    virtual void lateUpdate() { state_.plainHooks |= State::kPlainLateUpdate; }
    virtual void onAnimatorIK(int /*layer*/) {}
    virtual void onGUI() { state_.plainHooks |= State::kPlainOnGUI; }
    virtual void onDisable() {}
    virtual void onDestroy() {}

    // Delayed calls of this component's own described operations, on game time.
    void invoke(const std::string& op, float delay);
    void invokeRepeating(const std::string& op, float delay, float rate);
    void cancelInvoke();
    void cancelInvoke(const std::string& op);
    bool isInvoking(const std::string& op) const;

    // Stepwise routines, started and stopped by name. A routine runs at once up to its first
    // wait, and stops when its object is switched off or destroyed.
    void startRoutine(const std::string& name, Routine routine);
    void stopRoutine(const std::string& name);
    void stopAllRoutines();
    int runningRoutines(const std::string& name) const;

    // The registered description of this component's type, or nullptr.
    const TypeInfo* typeInfo() const { return info_; }
    std::string typeName() const;

    // Engine bookkeeping.
    struct State {
        bool awoken = false;
        bool started = false;
        bool enabledCalled = false;  // the enable hook ran and no disable hook since
        bool destroyed = false;
        // Which per-frame hooks this component's type does not override (see fixedUpdate).
        enum : unsigned char { kPlainFixedUpdate = 1, kPlainUpdate = 2, kPlainLateUpdate = 4, kPlainOnGUI = 8 };
        unsigned char plainHooks = 0;
        bool runs(unsigned char hook) const { return started && !(plainHooks & hook); }
    };
    State& state() { return state_; }
    const State& state() const { return state_; }
    void setEnabledRaw(bool on) { enabled_ = on; }
    void attach(GameObject* owner, const TypeInfo* info) {
        owner_ = owner;
        info_ = info;
    }

private:
    GameObject* owner_ = nullptr;
    const TypeInfo* info_ = nullptr;
    bool enabled_ = true;
    State state_;
};

}  // namespace hb
