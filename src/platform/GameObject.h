#pragma once
// Scene objects: a name, a tag, an active flag, a transform, ordered children and components.
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "platform/Component.h"
#include "platform/Transform.h"

namespace hb {

class GameObject : public Lifetime {
public:
    explicit GameObject(std::string objectName = "GameObject");
    ~GameObject() override;
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    std::string name;
    std::string tag = "Untagged";
    int layer = 0;
    Transform transform{*this};

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    // Switching off runs the disable hooks of the object and its children at once and stops
    // their routines; switching on wakes components that never ran.
    void setActive(bool on);
    bool compareTag(const std::string& t) const { return tag == t; }

    GameObject* parent() const { return parent_; }
    const std::vector<GameObject*>& children() const { return children_; }
    // Slash-separated names from the scene root.
    std::string path() const;
    bool destroyed() const { return destroyed_; }
    // Survives scene loads.
    bool persistent = false;

    template <class T>
    T& addComponent();
    Component& addComponent(const TypeInfo& type);
    template <class T>
    T* getComponent() const;
    template <class T>
    std::vector<T*> getComponents() const;
    template <class T>
    T* getComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> getComponentsInChildren(bool includeInactive = false) const;
    template <class T>
    T* getComponentInParent() const;
    const std::vector<std::shared_ptr<Component>>& components() const { return components_; }

    // Engine bookkeeping.
    void adoptComponent(std::shared_ptr<Component> c);
    void removeComponent(Component& c);
    void setParentRaw(GameObject* newParent, int index = -1);
    void markDestroyed() { destroyed_ = true; }
    void setActiveRaw(bool self, bool inHierarchy) {
        activeSelf_ = self;
        activeInHierarchy_ = inHierarchy;
    }
    void setActiveInHierarchyRaw(bool on) { activeInHierarchy_ = on; }

private:
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool destroyed_ = false;
    GameObject* parent_ = nullptr;
    std::vector<GameObject*> children_;
    std::vector<std::shared_ptr<Component>> components_;
};

// ---- the scene as a whole -----------------------------------------------------------------

// A new empty object at the scene root.
GameObject& createObject(const std::string& name = "GameObject");
// The first active object with this name (a slash path also works), or nullptr.
GameObject* findObject(const std::string& nameOrPath);
// The first active object with this tag, or nullptr.
GameObject* findWithTag(const std::string& tag);
std::vector<GameObject*> findObjectsWithTag(const std::string& tag);
// Every live object of the scene in creation order, the inactive ones too.
std::vector<GameObject*> allObjects();
// Removed at the end of the frame (or after `delay` seconds of game time).
void destroy(GameObject& object, float delay = 0);
void destroy(Component& component);
// Survives every scene load.
void dontDestroyOnLoad(GameObject& object);
// A copy of `original` and everything under it, components and fields included; references
// into the copied tree point at the copy. Named "<name>(Clone)".
GameObject& instantiate(const GameObject& original, GameObject* parent = nullptr);
GameObject& instantiate(const GameObject& original, const Vec3& position, const Quat& rotation,
                        GameObject* parent = nullptr);
// Engine bookkeeping for the searches by type: the scene's components that `is` accepts, in
// object order, the destroyed and inactive among them; kept until the scene's contents change.
const std::vector<Component*>& componentsOfType(const std::type_info& type, bool (*is)(const Component*));
template <class T>
bool isComponentOf(const Component* c) {
    return dynamic_cast<const T*>(c) != nullptr;
}

// Objects carrying a component of type T, in creation order.
template <class T>
T* findObjectOfType(bool includeInactive = false);
template <class T>
std::vector<T*> findObjectsOfType(bool includeInactive = false);

// ---- templates ----------------------------------------------------------------------------

template <class T>
T& GameObject::addComponent() {
    const TypeInfo* info = Registry::find(typeid(T));
    auto c = std::make_shared<T>();
    c->attach(this, info);
    T& ref = *c;
    adoptComponent(std::move(c));
    return ref;
}

template <class T>
T* GameObject::getComponent() const {
    for (auto& c : components_)
        if (!c->state().destroyed)
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::getComponents() const {
    std::vector<T*> out;
    for (auto& c : components_)
        if (!c->state().destroyed)
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    return out;
}

template <class T>
T* GameObject::getComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (auto* t = getComponent<T>()) return t;
    for (auto* child : children_)
        if (auto* t = child->getComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::getComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    if (!includeInactive && !activeInHierarchy_) return out;
    for (auto* t : getComponents<T>()) out.push_back(t);
    for (auto* child : children_)
        for (auto* t : child->getComponentsInChildren<T>(includeInactive)) out.push_back(t);
    return out;
}

template <class T>
T* GameObject::getComponentInParent() const {
    for (const GameObject* o = this; o; o = o->parent_)
        if (auto* t = o->getComponent<T>()) return t;
    return nullptr;
}

template <class T>
T* Component::getComponent() const {
    return owner_->getComponent<T>();
}
template <class T>
T* Component::getComponentInChildren(bool includeInactive) const {
    return owner_->getComponentInChildren<T>(includeInactive);
}
template <class T>
T* Component::getComponentInParent() const {
    return owner_->getComponentInParent<T>();
}

template <class T>
std::vector<T*> findObjectsOfType(bool includeInactive) {
    std::vector<T*> out;
    for (Component* c : componentsOfType(typeid(T), &isComponentOf<T>)) {
        const GameObject& o = c->gameObject();
        if (c->state().destroyed || o.destroyed() || (!includeInactive && !o.activeInHierarchy())) continue;
        if (includeInactive || c->enabled()) out.push_back(dynamic_cast<T*>(c));
    }
    return out;
}

template <class T>
T* findObjectOfType(bool includeInactive) {
    for (Component* c : componentsOfType(typeid(T), &isComponentOf<T>)) {
        const GameObject& o = c->gameObject();
        if (c->state().destroyed || o.destroyed() || (!includeInactive && !o.activeInHierarchy())) continue;
        if (includeInactive || c->enabled()) return dynamic_cast<T*>(c);
    }
    return nullptr;
}

}  // namespace hb
