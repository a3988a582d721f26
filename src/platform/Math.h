#pragma once
// Vectors, rotations and colours in the game's convention: Y up, Z forward, X right, angles in
// degrees, Euler angles applied Z first, then X, then Y.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace hb {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;

struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    bool operator==(const Color&) const = default;
    static constexpr Color red() { return {1, 0, 0, 1}; }
    static constexpr Color green() { return {0, 1, 0, 1}; }
    static constexpr Color white() { return {1, 1, 1, 1}; }
    static constexpr Color black() { return {0, 0, 0, 1}; }
    static constexpr Color clear() { return {0, 0, 0, 0}; }
};

namespace math {

inline constexpr float kDeg2Rad = 0.017453292519943295f;
inline constexpr float kRad2Deg = 57.29577951308232f;

inline Vec3 forward() { return {0, 0, 1}; }
inline Vec3 up() { return {0, 1, 0}; }
inline Vec3 right() { return {1, 0, 0}; }

// Rotation from Euler angles in degrees (Z, then X, then Y).
Quat euler(const Vec3& degrees);
inline Quat euler(float x, float y, float z) { return euler(Vec3{x, y, z}); }
// Euler angles in degrees, each in [0, 360).
Vec3 eulerAngles(const Quat& q);

// Rotation whose forward is `forward` and whose up is as close to `upward` as possible.
Quat lookRotation(const Vec3& forward, const Vec3& upward = {0, 1, 0});
// Unsigned angle in degrees between two directions, 0 to 180.
float angle(const Vec3& from, const Vec3& to);
// Signed angle in degrees from `from` to `to` around `axis`.
float signedAngle(const Vec3& from, const Vec3& to, const Vec3& axis);
// Angle in degrees between two rotations.
float angle(const Quat& a, const Quat& b);

float clamp01(float v);
// Whole-number sum that stops at the ends of int's range: saved counters never wrap round.
int addSaturated(int a, int b);
int subtractSaturated(int a, int b);
float lerp(float a, float b, float t);  // t clamped to 0..1
float lerpUnclamped(float a, float b, float t);
float inverseLerp(float a, float b, float v);
float moveTowards(float current, float target, float maxDelta);
float lerpAngle(float a, float b, float t);
float deltaAngle(float current, float target);
float repeat(float t, float length);
float pingPong(float t, float length);
Vec3 lerp(const Vec3& a, const Vec3& b, float t);  // t clamped to 0..1
Vec3 moveTowards(const Vec3& current, const Vec3& target, float maxDelta);
Quat slerp(const Quat& a, const Quat& b, float t);  // t clamped to 0..1
Quat nlerp(const Quat& a, const Quat& b, float t);  // normalised linear, t clamped to 0..1
Quat rotateTowards(const Quat& from, const Quat& to, float maxDegrees);

// Critically damped smoothing toward a target; `velocity` carries state between calls.
float smoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime,
                 float maxSpeed = 1e30f);
float smoothDampAngle(float current, float target, float& velocity, float smoothTime,
                      float deltaTime, float maxSpeed = 1e30f);
Vec3 smoothDamp(const Vec3& current, const Vec3& target, Vec3& velocity, float smoothTime,
                float deltaTime, float maxSpeed = 1e30f);

// Rounds half away from zero, as the game's labels do.
int roundHalfAway(float v);

}  // namespace math
}  // namespace hb
