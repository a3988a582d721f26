/*
 * Works out world placement from the local fields on demand. Nothing is cached, so world getters
 * walk up the owner's parents and a moved parent shows in its children at once. The setters go the
 * other way: they bring a world value into the parent's space and store only local fields. The
 * hierarchy itself is held by GameObject.
 */
#include "platform/Transform.h"

#include <glm/gtc/matrix_transform.hpp>
#include <sstream>

#include "platform/GameObject.h"

namespace hb {

Transform* Transform::parent() const {
    GameObject* p = owner_->parent();
    return p ? &p->transform : nullptr;
}

int Transform::childCount() const { return static_cast<int>(owner_->children().size()); }

Transform& Transform::getChild(int index) const {
    const auto& kids = owner_->children();
    // Any negative index is passed on as -1 cast to unsigned, the value throwIndex reports as
    // negative.
    if (index < 0 || static_cast<std::size_t>(index) >= kids.size())
        throwIndex(index < 0 ? static_cast<std::size_t>(-1) : static_cast<std::size_t>(index), kids.size());
    return kids[static_cast<std::size_t>(index)]->transform;
}

// Walks down one name per path part, skipping empty parts, so "a//b" equals "a/b" and an empty
// path gives this transform. The first living child with the name is taken without going back: if
// it lacks the next part the result is nullptr, even when a sibling of the same name has it.
Transform* Transform::find(const std::string& path) const {
    const GameObject* at = owner_;
    std::stringstream ss(path);
    std::string part;
    while (std::getline(ss, part, '/')) {
        if (part.empty()) continue;
        const GameObject* next = nullptr;
        for (GameObject* c : at->children())
            if (!c->destroyed() && c->name == part) {
                next = c;
                break;
            }
        if (!next) return nullptr;
        at = next;
    }
    return &const_cast<GameObject*>(at)->transform;
}

void Transform::setParent(Transform* newParent, bool worldPositionStays) {
    // The world values must be read before the parent changes, as they are computed through the
    // old one.
    const Vec3 p = position();
    const Quat r = rotation();
    const Vec3 s = lossyScale();
    owner_->setParentRaw(newParent ? &newParent->gameObject() : nullptr);
    if (worldPositionStays) {
        setPosition(p);
        setRotation(r);
        const Vec3 ps = newParent ? newParent->lossyScale() : Vec3{1, 1, 1};
        // Divides the old world scale by the new parent's: world 2 under a parent of 4 gives local
        // 0.5. An axis where the parent's scale is 0 keeps the world figure to avoid dividing by
        // zero.
        localScale = {ps.x != 0 ? s.x / ps.x : s.x, ps.y != 0 ? s.y / ps.y : s.y,
                      ps.z != 0 ? s.z / ps.z : s.z};
    }
}

Mat4 Transform::localToWorld() const {
    // Translation * rotation * scale, written out: the same figures without two full matrix
    // products (asked for many times a frame, once per level of the hierarchy).
    Mat4 local = glm::mat4_cast(localRotation);
    // Scaling the rotation's columns equals multiplying by a scale matrix on the right, so scale
    // applies before rotation.
    local[0] *= localScale.x;
    local[1] *= localScale.y;
    local[2] *= localScale.z;
    local[3] = Vec4(localPosition, 1.0f);
    if (Transform* p = parent()) return p->localToWorld() * local;
    return local;
}

Mat4 Transform::worldToLocal() const { return glm::inverse(localToWorld()); }

Vec3 Transform::position() const {
    // Up the chain of parents: each scales, turns and moves the point into its own parent's
    // space (the same figures as the world matrix, without building it).
    Vec3 point = localPosition;
    // Scale, then turn, then move: local (1, 0, 0) under an unturned parent at (5, 0, 0) with
    // scale 2 gives (7, 0, 0).
    for (Transform* p = parent(); p; p = p->parent())
        point = p->localRotation * (p->localScale * point) + p->localPosition;
    return point;
}

void Transform::setPosition(const Vec3& pos) {
    if (Transform* p = parent()) localPosition = p->inverseTransformPoint(pos);
    else localPosition = pos;
}

Quat Transform::rotation() const {
    Transform* p = parent();
    if (!p) return localRotation;
    // Up the chain of parents, normalised once at the end (asked for many times a frame).
    Quat q = localRotation;
    for (; p; p = p->parent()) q = p->localRotation * q;
    return glm::normalize(q);
}

void Transform::setRotation(const Quat& q) {
    if (Transform* p = parent()) localRotation = glm::normalize(glm::inverse(p->rotation()) * q);
    else localRotation = glm::normalize(q);
}

Vec3 Transform::lossyScale() const {
    if (Transform* p = parent()) return p->lossyScale() * localScale;
    return localScale;
}

Vec3 Transform::transformPoint(const Vec3& pt) const {
    return Vec3(localToWorld() * Vec4(pt, 1.0f));
}

Vec3 Transform::inverseTransformPoint(const Vec3& pt) const {
    return Vec3(worldToLocal() * Vec4(pt, 1.0f));
}

void Transform::lookAt(const Vec3& target, const Vec3& worldUp) {
    const Vec3 dir = target - position();
    // With the target at this position there is no direction to face, so the rotation stays as it
    // is.
    if (glm::length(dir) < 1e-6f) return;
    setRotation(math::lookRotation(dir, worldUp));
}

void Transform::translate(const Vec3& delta, Space space) {
    // Only the rotation is applied to the delta, so its length is in world units whatever the
    // object's scale.
    if (space == Space::Self) setPosition(position() + rotation() * delta);
    else setPosition(position() + delta);
}

void Transform::rotate(const Vec3& eulerDegrees, Space space) {
    const Quat q = math::euler(eulerDegrees);
    // Multiplying on the right turns about the object's own axes; on the left, as below, about the
    // world's.
    if (space == Space::Self) localRotation = glm::normalize(localRotation * q);
    else setRotation(q * rotation());
}

void Transform::rotateAround(const Vec3& point, const Vec3& axis, float degrees) {
    const Quat q = glm::angleAxis(degrees * math::kDeg2Rad, glm::normalize(axis));
    // Swings the offset from the point, then turns the object by the same amount: 90 degrees about
    // Y round the origin takes (1, 0, 0) to (0, 0, -1).
    setPosition(point + q * (position() - point));
    setRotation(q * rotation());
}

}  // namespace hb
