#pragma once
// What the drawing tests stand on: the middle quality level, a camera tagged as the main one and
// the sun at its usual slant, drawn off-screen at width x height; and how they read a colour
// back from a captured frame.
#include <algorithm>
#include <cstdint>

#include "engine/World.h"
#include "engine/render/Renderer.h"
#include "platform/GameObject.h"
#include "platform/Quality.h"
#include "platform/Render.h"

namespace hb::test {

struct Rgb {
    int r, g, b;
};

// The colour at u, v of a captured frame, from its bottom-left as the camera's viewport point
// (clamped to the frame).
inline Rgb pixel(const engine::Image& image, float u, float v) {
    const int x = std::clamp(static_cast<int>(u * static_cast<float>(image.width)), 0, image.width - 1);
    const int y = std::clamp(static_cast<int>((1 - v) * static_cast<float>(image.height)), 0, image.height - 1);
    const std::uint8_t* p = image.at(x, y);
    return {p[0], p[1], p[2]};
}

// The camera is left at the origin for the test to place.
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
