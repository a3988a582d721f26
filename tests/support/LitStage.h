#pragma once
// What the drawing tests stand on: the middle quality level, a camera tagged as the main one and
// the sun at its usual slant, drawn off-screen at width x height. The camera is left at the
// origin for the test to place.
#include "engine/World.h"
#include "engine/render/Renderer.h"
#include "platform/GameObject.h"
#include "platform/Quality.h"
#include "platform/Render.h"

namespace hb::test {

inline Camera& litStage(engine::World& world, int width, int height) {
    Quality::setLevel(1);
    GameObject& eye = world.create("Main Camera");
    eye.tag = "MainCamera";
    Camera& camera = eye.addComponent<Camera>();
    GameObject& sun = world.create("Sun");
    sun.addComponent<Light>();
    sun.transform.setEulerAngles({50, 30, 0});
    world.system<engine::Renderer>().resize(width, height);
    return camera;
}

}  // namespace hb::test
