/*
 * Builds a complete car in the current world, so that tests can drive the car component without a
 * scene file. The constructor makes a tagged main camera and a rigid body, hangs the parts below
 * that body and stores pointers to them in the car component. It runs no frame itself: the caller
 * runs the first one, and the car's start hook then finds its parts in place. The pointers do not
 * own the objects, and nothing here destroys them.
 */
#pragma once
// A kit car built in code the way a level designer wires one: a body with four wheels and
// their models, two brake lights, three camera anchors, the driver's hands, a steering wheel.
#include <string>

#include "carkit/car.h"
#include "engine/InputFeed.h"
#include "engine/World.h"
#include "platform/GameObject.h"
#include "platform/Physics.h"
#include "platform/Render.h"
#include "platform/Transform.h"

namespace hb::test {

// The local position is written after the parent is set, so it is measured from the parent.
inline GameObject& child(GameObject& parent, const std::string& name, Vec3 at = {0, 0, 0}) {
    GameObject& o = createObject(name);
    o.transform.setParent(&parent.transform, false);
    o.transform.localPosition = at;
    return o;
}

struct KitCar {
    GameObject* body = nullptr;
    car* drive = nullptr;
    GameObject* mainCamera = nullptr;

    explicit KitCar(Vec3 at = {0, 1, 0}) {
        GameObject& cam = createObject("Main Camera");
        cam.tag = "MainCamera";
        cam.addComponent<Camera>();
        mainCamera = &cam;

        GameObject& b = createObject("KitCar");
        b.transform.setPosition(at);
        b.addComponent<Rigidbody>().mass = 1200;
        child(b, "Shell").addComponent<BoxCollider>().size = {1.8f, 0.6f, 4};
        body = &b;
        car& c = b.addComponent<car>();
        c.centerOfMass = &child(b, "COM", {0, -0.3f, 0.1f});
        c.steerWheel = &child(b, "SteeringWheel", {-0.4f, 0.5f, 0.6f});
        // The tables share one index order: front left, front right, rear left, rear right. The
        // assignments after the loop depend on it.
        const char* names[4][2] = {{"WheelFL", "FL"}, {"WheelFR", "FR"}, {"WheelRL", "RL"}, {"WheelRR", "RR"}};
        const Vec3 spots[4] = {{-0.8f, -0.2f, 1.3f}, {0.8f, -0.2f, 1.3f}, {-0.8f, -0.2f, -1.3f}, {0.8f, -0.2f, -1.3f}};
        WheelCollider* wheels[4];
        GameObject* models[4];
        for (int w = 0; w < 4; ++w) {
            wheels[w] = &child(b, names[w][0], spots[w]).addComponent<WheelCollider>();
            wheels[w]->radius = 0.35f;
            models[w] = &child(b, std::string("Model") + names[w][1], spots[w]);
        }
        c.WheelFrontLeft = wheels[0];
        c.WheelFrontRight = wheels[1];
        c.WheelRearLeft = wheels[2];
        c.WheelRearRight = wheels[3];
        c.wheelFL = models[0];
        c.wheelFR = models[1];
        c.wheelRL = models[2];
        c.wheelRR = models[3];
        for (int l = 0; l < 2; ++l) {
            GameObject& light = child(b, "BackLight" + std::to_string(l));
            light.addComponent<MeshRenderer>().material.setColor("_TintColor", {1, 0, 0, 0.3f});
            c.backLights.push_back(&light);
        }
        // The anchors stand at z = -4, -3 and -2. Their order matters, since the car picks them by
        // index.
        for (int a = 0; a < 3; ++a) c.cams.push_back(&child(b, "Cam" + std::to_string(a), {0, 1.5f, -4.0f + a}));
        c.hands = &child(b, "Hands");
        drive = &c;
    }
};

}  // namespace hb::test
