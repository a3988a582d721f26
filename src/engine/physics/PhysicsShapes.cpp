/*
 * Turns the game's colliders into Bullet collision shapes and works out object poses. shapeKeyOf
 * packs a collider's settings and scale into a key, and makeShape builds the shape from that key,
 * going back to the collider only for a height field's samples. The two must agree on what each
 * key slot holds, since its meaning changes with the kind. ChainPose caches an object's world pose
 * and scale until a local pose on its parent chain changes, while poseWithin and relativePose
 * express one pose in terms of another.
 */
#include "engine/physics/PhysicsShapes.h"

#include <BulletCollision/CollisionShapes/btHeightfieldTerrainShape.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>

#include "engine/physics/BulletConvert.h"
#include "platform/Log.h"
#include "platform/PhysicsWheel.h"

namespace hb::engine::physics {

namespace {

// Starts from the count and multiplies before each mix, so both the length and the order of the
// samples affect the result.
std::size_t hashHeights(const Array<float>& heights) {
    std::size_t h = heights.size();
    for (float v : heights) h = h * 1099511628211ull ^ std::hash<float>{}(v);
    return h;
}

float maxAbs(const Vec3& v) { return std::max({std::abs(v.x), std::abs(v.y), std::abs(v.z)}); }

}  // namespace

ShapeKey shapeKeyOf(const Collider& c, const Vec3& scale) {
    ShapeKey k;
    k.kind = c.shape();
    k.scale = scale;
    switch (k.kind) {
    case ColliderShape::Box: {
        auto& b = static_cast<const BoxCollider&>(c);
        k.center = b.center;
        k.dims = b.size;
        break;
    }
    case ColliderShape::Sphere: {
        auto& s = static_cast<const SphereCollider&>(c);
        k.center = s.center;
        k.dims = {s.radius, 0, 0};
        break;
    }
    case ColliderShape::Capsule: {
        auto& s = static_cast<const CapsuleCollider&>(c);
        k.center = s.center;
        k.dims = {s.radius, s.height, static_cast<float>(s.direction)};
        break;
    }
    case ColliderShape::HeightField: {
        auto& h = static_cast<const HeightFieldCollider&>(c);
        // The key has no slots of its own for sample counts, so samplesX goes in dims.y and
        // samplesZ in center.x. Here center is therefore not a position, and makeHeightField works
        // out its own offset.
        k.dims = {h.size.x, static_cast<float>(h.samplesX), h.size.z};
        k.center = {static_cast<float>(h.samplesZ), 0, 0};
        k.heightsHash = hashHeights(h.heights);
        break;
    }
    case ColliderShape::Wheel: {
        auto& w = static_cast<const WheelCollider&>(c);
        k.center = w.center;
        k.dims = {w.radius, w.suspensionDistance, 0};
        break;
    }
    }
    return k;
}

static BuiltShape makeHeightField(const HeightFieldCollider& h, const ShapeKey& key,
                                  std::vector<float>& data) {
    int nx = h.samplesX, nz = h.samplesZ;
    const std::size_t wanted = static_cast<std::size_t>(std::max(nx, 0)) * std::max(nz, 0);
    if (nx < 2 || nz < 2) {
        Log::error(fmt::format("HeightFieldCollider on {}: needs at least 2 by 2 samples, has {} by "
                               "{}; using a flat square",
                               h.gameObject().path(), nx, nz));
        nx = nz = 2;
    }
    // Level ground at zero, which stays when the collider has no heights or their number does not
    // match its sample counts.
    data.assign(static_cast<std::size_t>(nx) * nz, 0.0f);
    if (!h.heights.empty()) {
        if (h.heights.size() == wanted) data = h.heights.vector();
        else
            Log::error(fmt::format("HeightFieldCollider on {}: {} heights for {} by {} samples; "
                                   "using flat ground",
                                   h.gameObject().path(), h.heights.size(), nx, nz));
    }
    const auto [lo, hi] = std::minmax_element(data.begin(), data.end());
    // A level field would have equal bounds, so the top is kept at least a millimetre above the
    // bottom.
    const float minH = *lo, maxH = std::max(*hi, *lo + 1e-3f);
    auto shape = std::make_unique<btHeightfieldTerrainShape>(nx, nz, data.data(), minH, maxH, 1,
                                                             false);
    const float sx = std::max(std::abs(key.dims.x * key.scale.x), 1e-3f);
    const float sz = std::max(std::abs(key.dims.z * key.scale.z), 1e-3f);
    // A row of nx samples spans nx - 1 cells: 101 samples over a scaled size of 100 give cells 1
    // wide.
    shape->setLocalScaling(btVector3(sx / (nx - 1), std::abs(key.scale.y), sz / (nz - 1)));
    // Bullet also centres the heights on the middle of their range. With heights from 2 to 6 and a
    // scale of 1, the offset of 4 brings the lowest sample from -2 back to 2.
    BuiltShape out;
    // Bullet centres the grid; the game puts its corner at the object.
    out.offset.setOrigin(btVector3(sx * 0.5f, (minH + maxH) * 0.5f * std::abs(key.scale.y),
                                   sz * 0.5f));
    out.shape = std::move(shape);
    return out;
}

BuiltShape makeShape(const Collider& c, const ShapeKey& key, std::vector<float>& heightData) {
    BuiltShape out;
    const Vec3 s = glm::abs(key.scale);
    // The centre takes the signed scale, so a mirrored object moves it to the other side, while
    // sizes below use the absolute scale.
    out.offset.setOrigin(toBt(key.center * key.scale));
    switch (key.kind) {
    case ColliderShape::Box: {
        const Vec3 half = glm::max(glm::abs(key.dims) * s * 0.5f, Vec3(1e-3f));
        auto box = std::make_unique<btBoxShape>(toBt(half));
        // The margin shrinks with thin boxes so it never exceeds a quarter of the smallest half
        // extent: 0.1 gives 0.025.
        box->setMargin(std::min(0.04f, 0.25f * std::min({half.x, half.y, half.z})));
        out.shape = std::move(box);
        break;
    }
    case ColliderShape::Sphere:
        // A Bullet sphere cannot be stretched, so the largest axis of the scale sets the radius.
        out.shape = std::make_unique<btSphereShape>(std::max(key.dims.x * maxAbs(s), 1e-3f));
        break;
    case ColliderShape::Capsule: {
        const int axis = std::clamp(static_cast<int>(key.dims.z), 0, 2);
        const float along = axis == 0 ? s.x : axis == 1 ? s.y : s.z;
        const float across = axis == 0 ? std::max(s.y, s.z)
                             : axis == 1 ? std::max(s.x, s.z)
                                         : std::max(s.x, s.y);
        const float r = std::max(key.dims.x * across, 1e-3f);
        // Bullet measures a capsule between the centres of its caps, the collider from end to end:
        // height 2 with radius 0.5 leaves 1. A capsule shorter than its caps becomes a ball.
        const float body = std::max(key.dims.y * along - 2 * r, 0.0f);
        if (axis == 0) out.shape = std::make_unique<btCapsuleShapeX>(r, body);
        else if (axis == 1) out.shape = std::make_unique<btCapsuleShape>(r, body);
        else out.shape = std::make_unique<btCapsuleShapeZ>(r, body);
        break;
    }
    case ColliderShape::HeightField:
        return makeHeightField(static_cast<const HeightFieldCollider&>(c), key, heightData);
    // Wheels get no shape, so the caller receives a null pointer with the offset still set.
    case ColliderShape::Wheel: break;
    }
    return out;
}

Pose poseOf(const GameObject& o) { return {o.transform.position(), o.transform.rotation()}; }

namespace {
// Word by word and without a branch: asked for every link of every collider at every sync, so
// a call into the library's memcmp for twelve bytes costs more than the comparison itself.
template <class T>
bool sameBits(const T& a, const T& b) {
    static_assert(sizeof(T) % sizeof(std::uint32_t) == 0);
    constexpr std::size_t kWords = sizeof(T) / sizeof(std::uint32_t);
    std::uint32_t x[kWords], y[kWords];
    std::memcpy(x, &a, sizeof(T));
    std::memcpy(y, &b, sizeof(T));
    // Comparing bits makes 0.0 and -0.0 differ, which only costs ChainPose a fresh read, and lets
    // an identical NaN count as unchanged.
    std::uint32_t differ = 0;
    for (std::size_t i = 0; i < kWords; ++i) differ |= x[i] ^ y[i];
    return differ == 0;
}
}  // namespace

// Walks from the object to its topmost parent, matching each against the stored link, so
// reparenting shows up as well as movement.
bool ChainPose::unchanged(const GameObject& o) const {
    std::size_t i = 0;
    for (const GameObject* at = &o; at; at = at->parent(), ++i) {
        if (i >= links_.size()) return false;
        const Link& l = links_[i];
        const Transform& t = at->transform;
        // One test for all three, so the link costs no branch of its own.
        const bool same = sameBits(l.position, t.localPosition) & sameBits(l.rotation, t.localRotation) &
                          sameBits(l.scale, t.localScale);
        if (l.object != at || !same) return false;
    }
    // Catches a chain that has become shorter: three stored links against two objects leave i at
    // 2.
    return i == links_.size();
}

void ChainPose::read(const GameObject& o, Pose& pose, Vec3& scale) {
    if (links_.empty() || !unchanged(o)) {
        links_.clear();
        for (const GameObject* at = &o; at; at = at->parent()) {
            const Transform& t = at->transform;
            links_.push_back({at, t.localPosition, t.localRotation, t.localScale});
        }
        pose_ = poseOf(o);
        scale_ = o.transform.lossyScale();
    }
    pose = pose_;
    scale = scale_;
}

// Each step applies one object's scale, rotation and position, stopping before root, whose own
// scale is left out. A part at (1, 0, 0) under an unrotated parent at (0, 3, 0) with scale 2 ends
// at (2, 3, 0). If root is not above part, the walk runs to the top of the hierarchy.
Pose poseWithin(const GameObject& root, const GameObject& part) {
    Pose p;
    for (const GameObject* o = &part; o && o != &root; o = o->parent()) {
        const Transform& t = o->transform;
        p.position = t.localRotation * (t.localScale * p.position) + t.localPosition;
        p.rotation = t.localRotation * p.rotation;
    }
    return p;
}

// Scale plays no role, so distances stay in world units. With the parent at (5, 0, 0) turned 90
// degrees about y, a child at (7, 0, 0) is seen at (0, 0, 2).
Pose relativePose(const Pose& parent, const Pose& child) {
    const Quat inv = glm::inverse(parent.rotation);
    return {inv * (child.position - parent.position), inv * child.rotation};
}

}  // namespace hb::engine::physics
