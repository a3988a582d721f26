#pragma once
// A small driving scene built in code: flat ground and a four-wheeled truck with the vehicle
// controller, as the gameplay scene's vehicles are put together.
#include <string>

#include "physics/PhysicsScene.h"
#include "engine/InputFeed.h"
#include "platform/vehicle/MobileControls.h"
#include "platform/vehicle/VehicleController.h"
#include "platform/vehicle/VehicleSettings.h"

namespace hb::test {

struct TruckParts {
    GameObject* root = nullptr;
    VehicleController* controller = nullptr;
    Rigidbody* body = nullptr;
    WheelCollider* wheels[4] = {};  // front left, front right, rear left, rear right
};

// A 1500 kg truck standing at `at`, facing `yaw` degrees.
inline TruckParts truck(const std::string& name, Vec3 at = {0, 0.6f, 0}, float yaw = 0) {
    TruckParts t;
    GameObject& root = createObject(name);
    root.tag = "Player";
    root.transform.setPosition(at);
    root.transform.setEulerAngles({0, yaw, 0});
    auto& body = root.addComponent<BoxCollider>();
    body.center = {0, 0.6f, 0};
    body.size = {2, 1, 4.5f};
    // The cab on a child object, as the game's vehicles are built: part of the same body.
    GameObject& cab = createObject(name + "Cab");
    cab.transform.setParent(&root.transform, false);
    cab.transform.localPosition = {0, 1.5f, 1.4f};
    cab.addComponent<BoxCollider>().size = {2, 0.8f, 1.5f};
    t.body = &root.addComponent<Rigidbody>();
    t.body->mass = 1500;
    t.body->centerOfMass = {0, 0.2f, 0};
    const char* names[4] = {"WheelFL", "WheelFR", "WheelRL", "WheelRR"};
    const Vec3 mounts[4] = {{-0.9f, 0, 1.5f}, {0.9f, 0, 1.5f}, {-0.9f, 0, -1.5f}, {0.9f, 0, -1.5f}};
    for (int i = 0; i < 4; ++i) {
        GameObject& w = createObject(names[i]);
        w.transform.setParent(&root.transform, false);
        w.transform.localPosition = mounts[i];
        auto& wc = w.addComponent<WheelCollider>();
        wc.radius = 0.4f;
        wc.suspensionDistance = 0.3f;
        t.wheels[i] = &wc;
    }
    t.controller = &root.addComponent<VehicleController>();
    t.root = &root;
    return t;
}

struct TrailerParts {
    GameObject* root = nullptr;
    ConfigurableJoint* hitch = nullptr;
};

// A 1000 kg two-wheeled trailer hitched behind `truck` (its pin 2.6 m behind the truck's origin).
inline TrailerParts trailer(const TruckParts& truck) {
    GameObject& root = createObject("Trailer");
    root.tag = "Trailer";
    root.transform.setPosition(truck.root->transform.transformPoint({0, 0, -5.8f}));
    root.transform.setRotation(truck.root->transform.rotation());
    auto& body = root.addComponent<BoxCollider>();
    body.center = {0, 0.8f, 0};
    body.size = {2.2f, 1.2f, 6};
    root.addComponent<Rigidbody>().mass = 1000;
    for (float x : {-0.9f, 0.9f}) {
        GameObject& w = createObject(x < 0 ? "TrailerWheelL" : "TrailerWheelR");
        w.transform.setParent(&root.transform, false);
        w.transform.localPosition = {x, 0, -2};
        auto& wc = w.addComponent<WheelCollider>();
        wc.radius = 0.4f;
        wc.suspensionDistance = 0.3f;
    }
    auto& joint = root.addComponent<ConfigurableJoint>();
    joint.connectedBody = Ref<Rigidbody>(truck.body);
    joint.anchor = {0, 0.5f, 3.2f};
    joint.xMotion = joint.yMotion = joint.zMotion = ConfigurableJointMotion::Locked;
    joint.angularXMotion = ConfigurableJointMotion::Limited;
    joint.lowAngularXLimit = -20;
    joint.highAngularXLimit = 20;
    joint.angularZMotion = ConfigurableJointMotion::Limited;
    joint.angularZLimit = 20;
    return {&root, &joint};
}

inline float forwardKmh(const TruckParts& t) {
    return glm::dot(t.body->velocity, t.root->transform.forward()) * 3.6f;
}

// Input as the player's devices give it; every new world starts with nothing held.
struct PlayerInput {
    void throttle(float v) { set("Vertical", v); }
    void steer(float v) { set("Horizontal", v); }
    void handbrake(bool on) { engine::InputFeed::setButton("Jump", on); }
    static void set(const char* axis, float v) {
        if (v == 0) engine::InputFeed::clearAxis(axis);
        else engine::InputFeed::setAxis(axis, v);
    }
};

}  // namespace hb::test
