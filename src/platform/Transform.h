/*
 * Holds only the local pose and the owner; no field here keeps a world value, so those are handed
 * out by methods. World angles, the three axis vectors and directions all go through rotation(),
 * while setEulerAngles() and setForward() both end in setRotation().
 */
#pragma once
// Where a scene object stands: local pose relative to its parent, and the world pose derived
// from the chain of parents.
#include <string>

#include "platform/Math.h"

namespace hb {

class GameObject;

enum class Space { Self, World };

class Transform {
public:
    explicit Transform(GameObject& owner) : owner_(&owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    // The starting pose has no offset, no turn and unit scale, so it adds nothing to the parent's.
    Vec3 localPosition{0, 0, 0};
    Quat localRotation{1, 0, 0, 0};
    Vec3 localScale{1, 1, 1};

    GameObject& gameObject() const { return *owner_; }
    Transform* parent() const;
    int childCount() const;
    // Child by order; raises MissingReference outside the children.
    Transform& getChild(int index) const;
    // A descendant by slash-separated names, or nullptr.
    Transform* find(const std::string& path) const;
    void setParent(Transform* newParent, bool worldPositionStays = true);

    Vec3 position() const;
    void setPosition(const Vec3& p);
    Quat rotation() const;
    void setRotation(const Quat& q);
    Vec3 eulerAngles() const { return math::eulerAngles(rotation()); }
    // The angles become a quaternion and are not kept, so reading them back may give another
    // triple for the same rotation.
    void setEulerAngles(const Vec3& e) { setRotation(math::euler(e)); }
    Vec3 localEulerAngles() const { return math::eulerAngles(localRotation); }
    void setLocalEulerAngles(const Vec3& e) { localRotation = math::euler(e); }
    Vec3 lossyScale() const;

    Vec3 forward() const { return rotation() * math::forward(); }
    Vec3 right() const { return rotation() * math::right(); }
    Vec3 up() const { return rotation() * math::up(); }
    void setForward(const Vec3& f) { setRotation(math::lookRotation(f)); }

    Mat4 localToWorld() const;
    Mat4 worldToLocal() const;
    Vec3 transformPoint(const Vec3& p) const;
    Vec3 inverseTransformPoint(const Vec3& p) const;
    // Applies the rotation alone, so neither position nor scale affects the result.
    Vec3 transformDirection(const Vec3& d) const { return rotation() * d; }
    Vec3 inverseTransformDirection(const Vec3& d) const { return glm::inverse(rotation()) * d; }

    void lookAt(const Vec3& target, const Vec3& worldUp = {0, 1, 0});
    // Only the target's position counts; its rotation plays no part.
    void lookAt(const Transform& target, const Vec3& worldUp = {0, 1, 0}) {
        lookAt(target.position(), worldUp);
    }
    void translate(const Vec3& delta, Space space = Space::Self);
    void rotate(const Vec3& eulerDegrees, Space space = Space::Self);
    void rotateAround(const Vec3& point, const Vec3& axis, float degrees);

private:
    // Set from a reference in the constructor, so gameObject() dereferences it without a check;
    // the owner must outlive this object.
    GameObject* owner_;
};

}  // namespace hb
