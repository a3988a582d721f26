/*
 * Builds simple physics objects and records what physics reports to them. A test makes an
 * engine::World, adds ground, boxes and trigger boxes, puts a ReportLog on the object it watches
 * and runs the world for some seconds. Each trigger or collision hook then appends an entry
 * stamped with the number of fixed updates so far, which the test reads back by hook name.
 */
#pragma once
// Small physics scenes built in code, and a component that writes down every report it gets.
#include <string>
#include <vector>

#include "engine/World.h"
#include "engine/physics/PhysicsWorld.h"
#include "platform/GameObject.h"
#include "platform/Physics.h"
#include "platform/Time.h"

namespace hb::test {

constexpr float kFrame = 1.0f / 60.0f;

// Writes down the reports of its object, with the physics step each came in.
class ReportLog : public Component {
public:
    struct Entry {
        std::string hook;
        std::string other;  // the other collider's object
        int step = 0;
    };
    std::vector<Entry> entries;
    // Counts this component's own fixed updates, so the stamps in entries are relative to when it
    // began to receive them.
    int steps = 0;
    // Normal of the first contact in the latest collision report that had contacts; a report
    // without any leaves it as it was.
    Vec3 lastNormal{0, 0, 0};
    Vec3 enterRelativeVelocity{0, 0, 0};

    void fixedUpdate() override { ++steps; }
    void onTriggerEnter(Collider& c) override { add("triggerEnter", c); }
    void onTriggerStay(Collider& c) override { add("triggerStay", c); }
    void onTriggerExit(Collider& c) override { add("triggerExit", c); }
    void onCollisionEnter(const Collision& c) override { hit("collisionEnter", c); }
    void onCollisionStay(const Collision& c) override { hit("collisionStay", c); }
    void onCollisionExit(const Collision& c) override { hit("collisionExit", c); }

    int count(const std::string& hook) const {
        int n = 0;
        for (auto& e : entries) n += e.hook == hook;
        return n;
    }
    // The pointer goes into entries, so it is valid only until another report is added. Null means
    // the hook never came.
    const Entry* first(const std::string& hook) const {
        for (auto& e : entries)
            if (e.hook == hook) return &e;
        return nullptr;
    }
    static void describe(Describer<ReportLog>&) {}

private:
    void add(const char* hook, Collider& c) { entries.push_back({hook, c.gameObject().name, steps}); }
    void hit(const char* hook, const Collision& c) {
        entries.push_back({hook, c.gameObject->name, steps});
        if (!c.contacts.empty()) lastNormal = c.contacts.front().normal;
        // The name is made a std::string because comparing two char pointers would compare
        // addresses, not text.
        if (std::string(hook) == "collisionEnter") enterRelativeVelocity = c.relativeVelocity;
    }
};

// The box is 1 m thick and centred at -0.5, which puts its top at y = 0. A unit box therefore
// rests with its centre at 0.5.
inline GameObject& ground(float size = 400) {
    GameObject& g = createObject("Ground");
    g.transform.setPosition({0, -0.5f, 0});
    g.addComponent<BoxCollider>().size = {size, 1, size};
    return g;
}

inline GameObject& box(const std::string& name, Vec3 at, Vec3 size = {1, 1, 1}, float mass = 1) {
    GameObject& o = createObject(name);
    o.transform.setPosition(at);
    o.addComponent<BoxCollider>().size = size;
    o.addComponent<Rigidbody>().mass = mass;
    return o;
}

inline GameObject& triggerBox(const std::string& name, Vec3 at, Vec3 size) {
    GameObject& o = createObject(name);
    o.transform.setPosition(at);
    auto& c = o.addComponent<BoxCollider>();
    c.size = size;
    c.isTrigger = true;
    return o;
}

// Adding 0.5 rounds to the nearest frame, so a quotient just under a whole number does not lose
// one: 0.2 s is 12 frames.
inline void runSeconds(engine::World& w, float seconds) {
    const int frames = static_cast<int>(seconds / kFrame + 0.5f);
    for (int i = 0; i < frames; ++i) w.frame(kFrame);
}

}  // namespace hb::test
