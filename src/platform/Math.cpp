/*
 * Small numeric and rotation helpers that work on their arguments and keep no state of their own.
 * Degrees come in and go out, and radians exist only inside a function, around the glm and
 * trigonometry calls. Several functions build on others: the angle blends go through deltaAngle,
 * which goes through repeat, and rotateTowards measures its step with the rotation angle. The
 * smoothDamp family is the one that writes to an argument: the caller keeps the velocity and
 * passes the same variable back on the next call.
 */
#include "platform/Math.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace hb::math {

Quat euler(const Vec3& d) {
    // The rightmost factor acts on a vector first, so this product gives the order Z, X, Y.
    // eulerAngles takes apart the matrix of this same product, so the two must change together.
    const Quat qy = glm::angleAxis(d.y * kDeg2Rad, Vec3{0, 1, 0});
    const Quat qx = glm::angleAxis(d.x * kDeg2Rad, Vec3{1, 0, 0});
    const Quat qz = glm::angleAxis(d.z * kDeg2Rad, Vec3{0, 0, 1});
    return qy * qx * qz;
}

// Brings an angle into 0 to 360. fmod keeps the sign, so -90 stays -90 and becomes 270 by the
// addition. A tiny negative value would round to 360 itself, so results within 0.0001 of the top
// become 0.
static float wrap360(float deg) {
    float r = std::fmod(deg, 360.0f);
    if (r < 0) r += 360.0f;
    if (r >= 360.0f - 1e-4f) r = 0.0f;
    return r;
}

Vec3 eulerAngles(const Quat& q) {
    const glm::mat3 m = glm::mat3_cast(glm::normalize(q));
    auto at = [&](int row, int col) { return m[col][row]; };
    // In the matrix of Y times X times Z, row 1, column 2 holds minus the sine of x. Rounding can
    // push it slightly past 1, where asin gives NaN, hence the clamp.
    const float sx = std::clamp(-at(1, 2), -1.0f, 1.0f);
    const float x = std::asin(sx);
    float y = 0, z = 0;
    // With x near 90 or -90 degrees, y and z turn about the same line and only their combination
    // can be read. That case leaves z at 0 and puts the whole turn into y.
    if (std::abs(sx) < 0.99999f) {
        y = std::atan2(at(0, 2), at(2, 2));
        z = std::atan2(at(1, 0), at(1, 1));
    } else {
        y = std::atan2(-at(2, 0), at(0, 0));
    }
    return {wrap360(x * kRad2Deg), wrap360(y * kRad2Deg), wrap360(z * kRad2Deg)};
}

Quat lookRotation(const Vec3& forwardDir, const Vec3& upward) {
    // A direction with no length gives the identity rotation, because normalising it would divide
    // by zero.
    if (glm::length(forwardDir) < 1e-6f) return Quat{1, 0, 0, 0};
    const Vec3 f = glm::normalize(forwardDir);
    Vec3 r = glm::cross(upward, f);
    // When the direction is parallel to upward, the cross product vanishes. World Z then stands in
    // for upward, and if the direction lies along Z as well, X serves as the right-hand side.
    if (glm::length(r) < 1e-6f) r = glm::cross(Vec3{0, 0, 1}, f);
    if (glm::length(r) < 1e-6f) r = Vec3{1, 0, 0};
    r = glm::normalize(r);
    const Vec3 u = glm::cross(f, r);
    glm::mat3 m;
    // glm matrices are stored by column, so these are the images of the X, Y and Z axes.
    m[0] = r;
    m[1] = u;
    m[2] = f;
    return glm::normalize(glm::quat_cast(m));
}

// A zero vector gives 0. The clamp keeps rounding from handing acos a value outside its range,
// which would give NaN.
float angle(const Vec3& from, const Vec3& to) {
    const float denom = std::sqrt(glm::dot(from, from) * glm::dot(to, to));
    if (denom < 1e-15f) return 0.0f;
    const float c = std::clamp(glm::dot(from, to) / denom, -1.0f, 1.0f);
    return std::acos(c) * kRad2Deg;
}

float signedAngle(const Vec3& from, const Vec3& to, const Vec3& axis) {
    const float unsignedAngle = angle(from, to);
    // From forward to right around up, the cross product is (0, 1, 0), so the result is +90;
    // swapping the two gives -90. Parallel and opposite vectors have no cross product and count as
    // positive.
    const float sign = glm::dot(axis, glm::cross(from, to)) < 0 ? -1.0f : 1.0f;
    return unsignedAngle * sign;
}

float angle(const Quat& a, const Quat& b) {
    // A quaternion and its negative are the same rotation, so the sign of the dot product is
    // dropped. Its arc cosine is half the angle, hence the doubling. The cut-off near 1 makes
    // rotations less than about 0.16 degrees apart count as equal.
    const float d = std::min(std::abs(glm::dot(glm::normalize(a), glm::normalize(b))), 1.0f);
    return d > 1.0f - 1e-6f ? 0.0f : std::acos(d) * 2.0f * kRad2Deg;
}

float clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }
int addSaturated(int a, int b) {
    int sum = 0;
    if (!__builtin_add_overflow(a, b, &sum)) return sum;
    // A sum overflows only when both numbers have the same sign, so the sign of b tells which end
    // was passed.
    return b > 0 ? std::numeric_limits<int>::max() : std::numeric_limits<int>::min();
}
int subtractSaturated(int a, int b) {
    int difference = 0;
    if (!__builtin_sub_overflow(a, b, &difference)) return difference;
    // Here the sign of b works the other way: taking away a negative number can only overflow
    // upward.
    return b < 0 ? std::numeric_limits<int>::max() : std::numeric_limits<int>::min();
}
float lerp(float a, float b, float t) { return a + (b - a) * clamp01(t); }
float lerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
// Also works for a falling range: from 10 to 0, the value 2.5 gives 0.75. An empty range gives 0
// instead of dividing by zero.
float inverseLerp(float a, float b, float v) { return a != b ? clamp01((v - a) / (b - a)) : 0.0f; }

float moveTowards(float current, float target, float maxDelta) {
    if (std::abs(target - current) <= maxDelta) return target;
    return current + (target > current ? maxDelta : -maxDelta);
}

// Rounds down rather than toward zero, so negative values wrap from the top: repeat(-1, 5) is 4.
// The length must be positive.
float repeat(float t, float length) {
    return std::clamp(t - std::floor(t / length) * length, 0.0f, length);
}

// Rises to length and falls back over a period of twice the length: pingPong(7, 5) is 3.
float pingPong(float t, float length) {
    t = repeat(t, length * 2.0f);
    return length - std::abs(t - length);
}

// The shortest turn, above -180 and up to 180: from 350 to 10 is 20, and from 10 to 350 is first
// 340, then -20.
float deltaAngle(float current, float target) {
    float d = repeat(target - current, 360.0f);
    if (d > 180.0f) d -= 360.0f;
    return d;
}

// The result is not wrapped: halfway from 350 to 10 is 360.
float lerpAngle(float a, float b, float t) { return a + deltaAngle(a, b) * clamp01(t); }

Vec3 lerp(const Vec3& a, const Vec3& b, float t) { return a + (b - a) * clamp01(t); }

Vec3 moveTowards(const Vec3& current, const Vec3& target, float maxDelta) {
    const Vec3 d = target - current;
    const float len = glm::length(d);
    if (len <= maxDelta || len < 1e-9f) return target;
    return current + d / len * maxDelta;
}

Quat slerp(const Quat& a, const Quat& b, float t) { return glm::slerp(a, b, clamp01(t)); }

Quat nlerp(const Quat& a, const Quat& b, float t) {
    t = clamp01(t);
    // Negating b when the dot product is negative makes the blend take the shorter way round
    // without changing the rotation it ends on.
    const Quat bb = glm::dot(a, b) < 0 ? -b : b;
    return glm::normalize(Quat{a.w + (bb.w - a.w) * t, a.x + (bb.x - a.x) * t,
                               a.y + (bb.y - a.y) * t, a.z + (bb.z - a.z) * t});
}

Quat rotateTowards(const Quat& from, const Quat& to, float maxDegrees) {
    const float total = angle(from, to);
    // Equal rotations return the target at once, which also keeps the division below away from
    // zero. Otherwise the step is a share of the whole turn: 30 degrees out of 90 is a third.
    if (total < 1e-6f) return to;
    return glm::slerp(from, to, std::min(1.0f, maxDegrees / total));
}

float smoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime,
                 float maxSpeed) {
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * deltaTime;
    // Approximates exp(-x) without calling it. With a smoothTime of 0.5 and a step of 0.1, omega
    // is 4, x is 0.4 and e is about 0.670.
    const float e = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    const float originalTo = target;
    const float maxChange = maxSpeed * smoothTime;
    // Limiting the distance limits the speed. The target is then moved to match, which is why the
    // real one was saved in originalTo for the test below.
    change = std::clamp(change, -maxChange, maxChange);
    target = current - change;
    const float temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * e;
    float output = target + (change + temp) * e;
    // True when the step has passed the real target. The value then lands exactly on it and the
    // velocity becomes 0, so it does not swing back.
    if ((originalTo - current > 0.0f) == (output > originalTo)) {
        output = originalTo;
        velocity = deltaTime > 0 ? (output - originalTo) / deltaTime : 0.0f;
    }
    return output;
}

float smoothDampAngle(float current, float target, float& velocity, float smoothTime,
                      float deltaTime, float maxSpeed) {
    // Restates the target as the nearest equivalent angle, so 350 heading for 10 aims at 370. The
    // result can therefore leave the range 0 to 360.
    target = current + deltaAngle(current, target);
    return smoothDamp(current, target, velocity, smoothTime, deltaTime, maxSpeed);
}

Vec3 smoothDamp(const Vec3& current, const Vec3& target, Vec3& velocity, float smoothTime,
                float deltaTime, float maxSpeed) {
    // Each axis is smoothed alone, so maxSpeed limits each component and not the length of the
    // movement.
    return {smoothDamp(current.x, target.x, velocity.x, smoothTime, deltaTime, maxSpeed),
            smoothDamp(current.y, target.y, velocity.y, smoothTime, deltaTime, maxSpeed),
            smoothDamp(current.z, target.z, velocity.z, smoothTime, deltaTime, maxSpeed)};
}

int roundHalfAway(float v) { return static_cast<int>(std::lround(v)); }

}  // namespace hb::math
