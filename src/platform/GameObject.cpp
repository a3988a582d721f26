/*
 * Keeps the parent links and component lists of scene objects, searches the current world and
 * copies whole object trees. setActive, adoptComponent and setParentRaw hand over to the current
 * World when there is one; without it, the two that touch activity set the flags of this object
 * alone. The free functions need a current world. instantiate works in two passes, first objects
 * and components, then field values, so that references inside the tree can be redirected through
 * the field descriptors.
 */
#include "platform/GameObject.h"

#include <algorithm>
#include <unordered_map>

#include "engine/World.h"

namespace hb {

GameObject::GameObject(std::string objectName) : name(std::move(objectName)) {}
GameObject::~GameObject() = default;

void GameObject::setActive(bool on) {
    if (auto* w = engine::World::currentOrNull()) w->setActive(*this, on);
    else activeSelf_ = activeInHierarchy_ = on;
}

std::string GameObject::path() const {
    // Built from the leaf upward: "wheel", then "truck/wheel", then "yard/truck/wheel". There is
    // no leading slash, so findObject strips one before comparing.
    std::string p = name;
    for (const GameObject* o = parent_; o; o = o->parent_) p = o->name + "/" + p;
    return p;
}

Component& GameObject::addComponent(const TypeInfo& type) {
    auto c = type.makeComponent();
    // Attached before it is adopted, so the world already finds the owner and type set when it
    // hears of the component.
    c->attach(this, &type);
    Component& ref = *c;
    adoptComponent(std::move(c));
    return ref;
}

void GameObject::adoptComponent(std::shared_ptr<Component> c) {
    // Taken before the move, which empties the pointer; the component itself stays where it is on
    // the heap.
    Component& ref = *c;
    components_.push_back(std::move(c));
    if (auto* w = engine::World::currentOrNull()) w->componentAdded(ref);
}

void GameObject::removeComponent(Component& c) {
    // Matches by address. This drops the object's share of the component, so `c` may dangle
    // afterwards unless something else still owns it.
    components_.erase(std::remove_if(components_.begin(), components_.end(),
                                     [&](const auto& p) { return p.get() == &c; }),
                      components_.end());
}

void GameObject::setParentRaw(GameObject* newParent, int index) {
    // With an unchanged parent the index is ignored, so this cannot reorder siblings.
    if (parent_ == newParent) return;
    if (parent_) {
        auto& sib = parent_->children_;
        sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
    }
    parent_ = newParent;
    if (newParent) {
        auto& sib = newParent->children_;
        // Among three siblings, index 1 inserts before the second, while 3 or -1 appends.
        if (index < 0 || static_cast<std::size_t>(index) >= sib.size()) sib.push_back(this);
        else sib.insert(sib.begin() + index, this);
    }
    // Re-parenting under an active or inactive parent changes what runs.
    if (auto* w = engine::World::currentOrNull()) w->refreshActive(*this);
    else activeInHierarchy_ = activeSelf_ && (!parent_ || parent_->activeInHierarchy_);
}

GameObject& createObject(const std::string& name) { return engine::World::current().create(name); }

GameObject* findObject(const std::string& nameOrPath) {
    const bool isPath = nameOrPath.find('/') != std::string::npos;
    std::string wanted = nameOrPath;
    // A slash anywhere means a full path from the root: "/truck" finds only a root object of that
    // name, while "truck" finds one at any depth.
    if (isPath && !wanted.empty() && wanted.front() == '/') wanted.erase(0, 1);
    for (GameObject* o : engine::World::current().objects()) {
        // Destroyed objects can still be in the world's list, so they are passed over here.
        if (o->destroyed() || !o->activeInHierarchy()) continue;
        if (isPath ? o->path() == wanted : o->name == wanted) return o;
    }
    return nullptr;
}

GameObject* findWithTag(const std::string& tag) {
    for (GameObject* o : engine::World::current().objects())
        if (!o->destroyed() && o->activeInHierarchy() && o->tag == tag) return o;
    return nullptr;
}

std::vector<GameObject*> findObjectsWithTag(const std::string& tag) {
    std::vector<GameObject*> out;
    for (GameObject* o : engine::World::current().objects())
        if (!o->destroyed() && o->activeInHierarchy() && o->tag == tag) out.push_back(o);
    return out;
}

// The caller gets a list of its own and may create or destroy objects while walking it; the
// pointers in it own nothing.
std::vector<GameObject*> allObjects() { return engine::World::current().objects(); }

const std::vector<Component*>& componentsOfType(const std::type_info& type, bool (*is)(const Component*)) {
    return engine::World::current().componentsOfType(type, is);
}

void destroy(GameObject& object, float delay) { engine::World::current().destroy(object, delay); }
void destroy(Component& component) { engine::World::current().destroy(component); }

void dontDestroyOnLoad(GameObject& object) {
    // Moved to the scene root first. Only this object is flagged; its children keep their own
    // setting.
    if (object.parent()) object.transform.setParent(nullptr);
    object.persistent = true;
}

}  // namespace hb

namespace hb {

namespace {

// The object itself takes part in bindings: a button may switch a panel on or off.
[[maybe_unused]] const bool registeredObject =
    Registry::add("GameObject", typeid(GameObject), [](TypeInfo& info) {
        // The cast yields the address of the GameObject itself, which the operation below relies
        // on when it casts the void pointer straight back. Other types give null.
        info.self = [](Lifetime* l) -> void* { return dynamic_cast<GameObject*>(l); };
        info.ops.push_back({"setActive", ArgKind::Bool, [](void* self, const OpArg& a) {
                                const bool* b = std::get_if<bool>(&a);
                                const int* i = std::get_if<int>(&a);
                                // A bool is used as it is and an int counts as on unless 0; an
                                // argument of another kind switches the object off.
                                static_cast<GameObject*>(self)->setActive(b ? *b : (i && *i != 0));
                            }});
    });

void collectTree(const GameObject& o, std::vector<const GameObject*>& out) {
    // Parents go in before their children; instantiate needs this order to find the copied parent
    // in its map.
    out.push_back(&o);
    for (const GameObject* c : o.children()) collectTree(*c, out);
}

// Points a copied reference at the copy when its target lies inside the copied tree.
void remap(void* field, const FieldType& type, const std::unordered_map<const Lifetime*, std::shared_ptr<Lifetime>>& map) {
    // A target outside the copied tree has no entry in the map, so such a reference keeps pointing
    // at the original target.
    if (type.kind == FieldKind::ObjectRef || type.kind == FieldKind::ComponentRef) {
        if (Lifetime* l = type.read(field)) {
            auto it = map.find(l);
            if (it != map.end()) type.assign(field, it->second);
        }
    } else if (type.kind == FieldKind::Array) {
        for (std::size_t i = 0; i < type.size(field); ++i) remap(type.at(field, i), *type.element, map);
    }
}

}  // namespace

GameObject& instantiate(const GameObject& original, GameObject* parent) {
    return instantiate(original, original.transform.position(), original.transform.rotation(), parent);
}

GameObject& instantiate(const GameObject& original, const Vec3& position, const Quat& rotation,
                        GameObject* parent) {
    auto& world = engine::World::current();
    std::vector<const GameObject*> sources;
    collectTree(original, sources);
    std::unordered_map<const Lifetime*, std::shared_ptr<Lifetime>> map;
    std::vector<std::pair<Component*, const Component*>> copies;
    // Remembered so that a copy made during a load leaves the flag on and the final refreshActive
    // to whoever is loading.
    const bool wasLoading = world.loading();
    world.setLoading(true);
    GameObject* rootCopy = nullptr;
    for (const GameObject* src : sources) {
        GameObject* copyParent = nullptr;
        if (src == &original) copyParent = parent;
        else copyParent = static_cast<GameObject*>(map.at(src->parent()).get());
        GameObject& copy = world.create(src == &original ? src->name + "(Clone)" : src->name, copyParent);
        copy.tag = src->tag;
        copy.layer = src->layer;
        // Kept inactive in the hierarchy until refreshActive at the end, when fields and placement
        // are complete.
        copy.setActiveRaw(src->activeSelf(), false);
        copy.transform.localPosition = src->transform.localPosition;
        copy.transform.localRotation = src->transform.localRotation;
        copy.transform.localScale = src->transform.localScale;
        // The map holds shared pointers because assign takes one when remap redirects a reference.
        map[src] = copy.shared_from_this();
        if (!rootCopy) rootCopy = &copy;
        for (auto& c : src->components()) {
            // Without a factory the component cannot be made anew, so it is left out, and
            // references to it stay on the original.
            if (!c->typeInfo() || !c->typeInfo()->makeComponent) continue;
            Component& cc = copy.addComponent(*c->typeInfo());
            cc.setEnabledRaw(c->enabled());
            map[c.get()] = cc.shared_from_this();
            copies.emplace_back(&cc, c.get());
        }
    }
    // Runs only once every copy exists: a field on the root may refer to a component on the last
    // child.
    for (auto& [dst, src] : copies) {
        const TypeInfo* info = src->typeInfo();
        void* d = info->self(dst);
        void* s = info->self(const_cast<Component*>(src));
        for (const FieldInfo& f : info->fields) {
            // Copy must come before remap, which reads the original's target from the new field
            // and looks it up in the map.
            f.type->copy(f.address(d), f.address(s));
            remap(f.address(d), *f.type, map);
        }
    }
    world.setLoading(wasLoading);
    // Replaces the root's copied local position and rotation. Its local scale stays, and the
    // children follow with their own local values.
    rootCopy->transform.setPosition(position);
    rootCopy->transform.setRotation(rotation);
    // Comes last, so that whatever it wakes finds its fields filled in and the root in place.
    if (!wasLoading) world.refreshActive(*rootCopy);
    return *rootCopy;
}

}  // namespace hb
