/*
 * Turns scene JSON into live objects in a World. Each top-level entry goes first through expand,
 * which rewrites the JSON in place until prefab references are replaced by merged copies, and then
 * through make, which creates the objects and components. Component field values are only queued
 * on the way; setFields assigns them after the last object is made, so a path may name an object
 * that comes later. Keys starting with two underscores travel in the JSON and record who wrote
 * what, so that a message names the right file. Prefab instantiation and the check of the build
 * list use the same path.
 */
#include "engine/SceneLoader.h"

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/FieldCodec.h"
#include "engine/model/Model.h"
#include "platform/Render.h"
#include "platform/Log.h"

namespace hb::engine {

using nlohmann::json;
namespace fs = std::filesystem;

namespace {

// Compared with a count that starts at 0 for entries of the scene, so references at depths 0 to 8
// are followed and one at depth 9 is refused.
constexpr int kMaxPrefabDepth = 8;
// How deep objects may nest under one another. Scenes use a handful of levels; the limit keeps
// a runaway file (or one written by a broken tool) from running the loader off its stack.
constexpr int kMaxObjectDepth = 64;

// Keys the loader adds while it copies prefabs into the scene; files never write them.
constexpr const char* kPrefabRoot = "__prefabRoot";  // the root of a prefab copy
constexpr const char* kPrefabName = "__prefabName";  // that root's name in its own file
constexpr const char* kWrittenIn = "__file";         // the file an object or component comes from
// If a scene moves an instance of a prefab, the merged root carries {"__from": {"position": the
// scene's file}} while its other keys still count as the prefab's.
constexpr const char* kKeysFrom = "__from";          // {"key": file} for keys another file set

// Searching backwards from position 0 can match only at the start, so this is a prefix test. It
// reserves the whole "__" prefix, not just the four keys above.
bool isLoaderKey(const std::string& key) { return key.rfind("__", 0) == 0; }

// A folder is refused up front because some platforms let a stream open one. `out` changes only on
// success; an empty file counts as read and is left for the JSON parser to reject.
bool readFile(const std::string& path, std::string& out) {
    std::error_code ec;
    if (fs::is_directory(path, ec)) return false;
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::stringstream ss;
    ss << in.rdbuf();
    out = ss.str();
    return true;
}

// Parses a whole file; any fault (a syntax error, a number like 1e999) comes back as text.
bool parseJson(const std::string& text, json& out, std::string& error) {
    try {
        // parse throws before the assignment happens, so a failed call leaves `out` as it was.
        out = json::parse(text);
        return true;
    } catch (const json::exception& e) {
        error = e.what();
        return false;
    }
}

// The text under `key`, or `fallback` when the node is no object or the key holds no text.
std::string textOr(const json& node, const char* key, const std::string& fallback) {
    if (!node.is_object()) return fallback;
    auto it = node.find(key);
    return it != node.end() && it->is_string() ? it->get<std::string>() : fallback;
}

// Where each file of a scene build sees an object: the scene's own path for the scene file,
// the path inside the prefab for a prefab file, so that each fault names a line one can find.
using PathsByFile = std::map<std::string, std::string>;

// One scene build: the objects made so far and the fields still to set once every object exists.
struct Build {
    // `errors` refers to the caller's list, so messages land there at once and the list must
    // outlive the build.
    World& world;
    std::string file;
    std::vector<std::string>& errors;
    // Parentless objects in the order they were made. resolve searches them, and instantiatePrefab
    // discards them when something went wrong.
    std::vector<GameObject*> roots;

    // One value waiting for setFields. The JSON value is a copy, but the component and object are
    // plain pointers, so nothing may destroy them between make and setFields.
    struct PendingField {
        Component* component;
        const FieldInfo* field;
        json value;
        GameObject* object;
        GameObject* context;  // root that relative paths start from (a prefab instance), or null
        std::string file;     // where the value was written, for its message
        std::string where;
    };
    // Filled by makeComponent and walked twice, by setFields and then by checkModels, so it must
    // not be cleared between the two.
    std::vector<PendingField> pending;

    // Only records the fault; whether to stop or go on is up to the caller. An empty object path
    // is shown as "(scene)".
    void fail(const std::string& inFile, const std::string& objectPath, const std::string& what) {
        errors.push_back(fmt::format("{}: {}: {}", inFile, objectPath.empty() ? "(scene)" : objectPath, what));
    }

    // Checks an object entry of `inFile` and everything under it, and copies prefabs in;
    // instance keys override the prefab's root. Every object and component is marked with the
    // file it was written in. False when the entry cannot be built at all.
    bool expand(json& node, const std::string& inFile, const std::string& where, int prefabDepth, int objectDepth) {
        // Has to come first, since the key lookups below rely on the node being an object.
        if (!node.is_object()) {
            fail(inFile, where, fmt::format("an object entry must be a JSON object, got {}", shownJson(node)));
            return false;
        }
        // Top-level entries are level 1, so 64 levels pass and the 65th fails. Testing before the
        // descent into the children keeps the recursion bounded.
        if (objectDepth > kMaxObjectDepth) {
            fail(inFile, where, fmt::format("children: objects nest deeper than {} levels", kMaxObjectDepth));
            return false;
        }
        // Runs before any marker is added to this node. A marker accepted from a file could pass a
        // plain object off as a prefab root or pin a fault on the wrong file.
        for (auto it = node.begin(); it != node.end(); ++it)
            if (isLoaderKey(it.key())) {
                fail(inFile, where, fmt::format("unknown object key \"{}\"", it.key()));
                return false;
            }
        // The name is checked this early because fault paths and override lookups are built from
        // it; tag, layer and the other plain keys wait until make.
        if (node.contains("name") && !node["name"].is_string()) {
            fail(inFile, where, fmt::format("name: expected a text, got {}", shownJson(node["name"])));
            return false;
        }
        if (node.contains("children")) {
            if (!node["children"].is_array()) {
                fail(inFile, where, "children: expected an array");
                return false;
            }
            auto& children = node["children"];
            // Children are expanded in place, before this node's own prefab is looked at. One
            // child that cannot be built gives up the whole top-level entry, because false is
            // passed all the way up. A nameless child shows in paths by its index, such as
            // children[2].
            for (std::size_t i = 0; i < children.size(); ++i)
                if (!expand(children[i], inFile, where + "/" + textOr(children[i], "name", fmt::format("children[{}]", i)),
                            prefabDepth, objectDepth + 1))
                    return false;
        }
        if (node.contains("components")) {
            if (!node["components"].is_array()) {
                fail(inFile, where, "components: expected an array");
                return false;
            }
            for (auto& c : node["components"]) {
                if (!c.is_object()) continue;  // reported when the object is made
                for (auto it = c.begin(); it != c.end(); ++it)
                    if (isLoaderKey(it.key())) {
                        fail(inFile, where, fmt::format("{}.{}: unknown field", textOr(c, "type", "?"), it.key()));
                        return false;
                    }
                // Each component gets its own mark because the merge below puts the prefab's
                // components and the instance's into one array.
                c[kWrittenIn] = inFile;
            }
        }
        // A plain object is finished here. A prefab instance takes its file mark from the prefab's
        // root instead, which was stamped when that root was expanded.
        if (!node.contains("prefab")) {
            node[kWrittenIn] = inFile;
            return true;
        }

        // Stops a cycle of includes, which would otherwise read the same files again and again.
        if (prefabDepth > kMaxPrefabDepth) {
            fail(inFile, where, "prefabs nest too deeply (a prefab includes itself?)");
            return false;
        }
        if (!node["prefab"].is_string()) {
            fail(inFile, where, "prefab: expected a file name");
            return false;
        }
        // The instance node is thrown away after the merge and make sees only the merged copy, so
        // a misspelt key would vanish silently if it were not reported here. The build goes on all
        // the same.
        for (auto it = node.begin(); it != node.end(); ++it) {
            static const char* instanceKeys[] = {"prefab", "overrides", "name", "tag", "layer", "active",
                                                 "position", "rotation", "scale", "components", "children"};
            if (std::find(std::begin(instanceKeys), std::end(instanceKeys), it.key()) == std::end(instanceKeys))
                fail(inFile, where, fmt::format("unknown object key \"{}\"", it.key()));
        }
        // Prefab names count from the asset root, not from the folder of the file that mentions
        // them.
        const std::string prefabFile = node["prefab"].get<std::string>();
        const std::string full = world.assetRoot() + "/" + prefabFile;
        std::string text, parseError;
        if (!readFile(full, text)) {
            fail(inFile, where, fmt::format("prefab: cannot read \"{}\"", prefabFile));
            return false;
        }
        json doc;
        if (!parseJson(text, doc, parseError)) {
            fail(full, "(prefab)", fmt::format("bad JSON: {} (included by {} at {})", parseError, inFile, where));
            return false;
        }
        if (!doc.is_object() || !doc.contains("object")) {
            fail(full, "(prefab)", fmt::format("expected {{\"object\": {{ ... }}}} (included by {} at {})", inFile, where));
            return false;
        }
        json base = std::move(doc["object"]);
        // Inside the prefab, faults are reported against its own file with paths starting at its
        // root's name. The prefab depth grows, but the object depth stays, because this root takes
        // the instance's place in the tree.
        if (!expand(base, full, textOr(base, "name", "object"), prefabDepth + 1, objectDepth)) return false;
        // Saved before the instance's name can replace it; make starts the paths within the prefab
        // file from this name.
        base[kPrefabName] = textOr(base, "name", "GameObject");
        // Each key replaces the prefab's value whole: an instance position of [1, 0, 0] over a
        // prefab position of [5, 0, 0] gives [1, 0, 0], not a sum. The note under "__from" moves
        // the blame for that key to the instance's file.
        for (const char* key : {"name", "tag", "layer", "active", "position", "rotation", "scale"})
            if (node.contains(key)) {
                base[key] = std::move(node[key]);
                base[kKeysFrom][key] = inFile;
            }
        // Components are appended, not merged: listing a type the prefab already has adds a second
        // entry of it. Changing an existing component is what overrides are for. Pushing onto a
        // missing key creates the array.
        if (node.contains("components"))
            for (auto& c : node["components"]) base["components"].push_back(std::move(c));
        if (node.contains("children"))
            for (auto& c : node["children"]) base["children"].push_back(std::move(c));
        // Applied last, so overrides also reach the children and components just appended, and an
        // override at path "" beats the same key written directly on the instance.
        if (node.contains("overrides") && !applyOverrides(base, node["overrides"], inFile, where)) return false;
        base[kPrefabRoot] = true;
        node = std::move(base);
        return true;
    }

    // Walks down by child name and returns a pointer into the merged copy, or null when a step has
    // no match. Empty parts are skipped, so "" is the root itself and "Arm//Hook" equals
    // "Arm/Hook". Among children of the same name the first wins, and names count as they stand in
    // the copy, after earlier renames.
    static json* childByPath(json& root, const std::string& path) {
        json* at = &root;
        std::stringstream ss(path);
        std::string part;
        while (std::getline(ss, part, '/')) {
            if (part.empty()) continue;
            json* next = nullptr;
            if (at->contains("children"))
                for (auto& c : (*at)["children"])
                    if (textOr(c, "name", "GameObject") == part) {
                        next = &c;
                        break;
                    }
            if (!next) return nullptr;
            at = next;
        }
        return at;
    }

    // Writes the overrides into the merged prefab copy. A fault may leave the copy half changed,
    // which does no harm because false makes the caller drop the entry.
    bool applyOverrides(json& base, json& overrides, const std::string& inFile, const std::string& where) {
        if (!overrides.is_object()) {
            fail(inFile, where, fmt::format("overrides: expected {{ \"path\": {{ ... }} }}, got {}", shownJson(overrides)));
            return false;
        }
        for (auto it = overrides.begin(); it != overrides.end(); ++it) {
            const std::string& path = it.key();
            json* target = childByPath(base, path);
            if (!target) {
                fail(inFile, where, fmt::format("overrides: the prefab has no object \"{}\"", path));
                return false;
            }
            if (!it.value().is_object()) {
                fail(inFile, where, fmt::format("overrides: \"{}\": expected {{ ... }}, got {}", path, shownJson(it.value())));
                return false;
            }
            for (auto p = it.value().begin(); p != it.value().end(); ++p) {
                const std::string& key = p.key();
                if (key != "components") {
                    static const char* overridable[] = {"name", "tag", "layer", "active", "position", "rotation", "scale"};
                    if (std::find(std::begin(overridable), std::end(overridable), key) == std::end(overridable)) {
                        fail(inFile, where, fmt::format("overrides: \"{}\": \"{}\" cannot be overridden", path, key));
                        return false;
                    }
                    // expand checked the names in the copy before this point, so a new name needs
                    // its own check; the other plain keys are checked in make.
                    if (key == "name" && !p.value().is_string()) {
                        fail(inFile, where, fmt::format("overrides: \"{}\": name: expected a text, got {}", path,
                                                        shownJson(p.value())));
                        return false;
                    }
                    (*target)[key] = std::move(p.value());
                    (*target)[kKeysFrom][key] = inFile;
                    continue;
                }
                if (!p.value().is_object()) {
                    fail(inFile, where, fmt::format("overrides: \"{}\": components: expected {{ \"Type\": {{ ... }} }}, got {}",
                                                    path, shownJson(p.value())));
                    return false;
                }
                // Here components are keyed by type, not listed. {"Arm/Hook": {"components":
                // {"MeshRenderer": {"node": "tip"}}}} sets `node` on the first MeshRenderer of
                // Arm/Hook and leaves its other fields as the prefab has them.
                for (auto c = p.value().begin(); c != p.value().end(); ++c) {
                    json* comp = nullptr;
                    if (target->contains("components"))
                        for (auto& existing : (*target)["components"])
                            if (textOr(existing, "type", "") == c.key()) {
                                comp = &existing;
                                break;
                            }
                    const std::string at = path.empty() ? where : where + "/" + path;
                    if (!comp) {
                        fail(inFile, at, fmt::format("overrides: no {} to override", c.key()));
                        return false;
                    }
                    if (!c.value().is_object()) {
                        fail(inFile, at, fmt::format("overrides: {}: expected {{ \"field\": value }}, got {}", c.key(),
                                                     shownJson(c.value())));
                        return false;
                    }
                    for (auto f = c.value().begin(); f != c.value().end(); ++f) {
                        // Changing the type would leave the remaining fields attached to a type
                        // they were not written for, and loader keys must stay the loader's own.
                        if (f.key() == "type" || isLoaderKey(f.key())) {
                            fail(inFile, at, fmt::format("overrides: {}.{} cannot be overridden", c.key(), f.key()));
                            return false;
                        }
                        (*comp)[f.key()] = std::move(f.value());
                        (*comp)[kKeysFrom][f.key()] = inFile;
                    }
                }
            }
        }
        return true;
    }

    // The file that wrote `key` of `holder` (an object or a component).
    std::string writerOf(const json& holder, const std::string& key) const {
        // Starts with the file of the whole holder, then lets a note for this one key replace it.
        // For a prefab component with one overridden field, that field belongs to the overriding
        // file and the others to the prefab.
        std::string f = textOr(holder, kWrittenIn, file);
        if (auto from = holder.find(kKeysFrom); from != holder.end() && from->is_object())
            f = textOr(*from, key.c_str(), f);
        return f;
    }

    // Reports a fault in `key` of `holder` against the file that wrote it.
    void failAt(const json& holder, const std::string& key, const PathsByFile& paths, const std::string& scenePath,
                const std::string& what) {
        const std::string f = writerOf(holder, key);
        auto it = paths.find(f);
        // A file without a path of its own in the map falls back to the object's path in the
        // scene.
        fail(f, it != paths.end() ? it->second : scenePath, what);
    }

    // A missing key is no fault and leaves `out` at the caller's default. Parsing goes into a
    // temporary, so a bad value does not leave a half-written vector either.
    bool readVec(const json& node, const char* key, Vec3& out, const PathsByFile& paths, const std::string& where) {
        if (!node.contains(key)) return true;
        std::string err;
        Vec3 v;
        if (!assignJson(&v, *fieldTypeOf<Vec3>(), node[key], nullptr, err)) {
            failAt(node, key, paths, where, fmt::format("{}: {}", key, err));
            return false;
        }
        out = v;
        return true;
    }

    // Creates one object from expanded JSON, then its components, then its children. A bad key is
    // reported and its default kept; the object is made regardless, so one pass can show many
    // faults. `context` is the nearest enclosing prefab root, or null.
    GameObject* make(const json& node, GameObject* parent, GameObject* context, const PathsByFile& parentPaths) {
        const std::string name = textOr(node, "name", "GameObject");
        const std::string where = parent ? parent->path() + "/" + name : name;
        PathsByFile paths = parentPaths;
        // Each file's view of the path grows by this name. With a prefab whose root is "Crane"
        // placed as "CraneA" under "Dock", its child "Hook" is Dock/CraneA/Hook for the scene and
        // Crane/Hook for the prefab file. The emplace adds the scene file only at the top, where
        // the map is empty.
        for (auto& entry : paths) entry.second += "/" + name;
        paths.emplace(file, where);
        GameObject& o = world.create(name, parent);
        if (!parent) roots.push_back(&o);
        // From here down, relative paths start at this object; a prefab inside it sets its own
        // context again. The assignment follows the loop above so that the path restarts at the
        // prefab's root name.
        if (node.value(kPrefabRoot, false)) {
            context = &o;
            paths[textOr(node, kWrittenIn, file)] = textOr(node, kPrefabName, name);
        }
        auto failKey = [&](const char* key, const std::string& what) { failAt(node, key, paths, where, what); };
        if (node.contains("tag")) {
            if (!node["tag"].is_string()) failKey("tag", "tag: expected a text");
            else o.tag = node["tag"].get<std::string>();
        }
        if (node.contains("layer")) {
            std::string err;
            if (!assignJson(&o.layer, *fieldTypeOf<int>(), node["layer"], nullptr, err)) failKey("layer", "layer: " + err);
        }
        bool active = true;
        if (node.contains("active")) {
            if (!node["active"].is_boolean()) failKey("active", "active: expected true or false");
            else active = node["active"].get<bool>();
        }
        o.setActiveRaw(active, false);
        // These stay in force for keys that are missing or faulty.
        Vec3 pos{0, 0, 0}, rot{0, 0, 0}, scale{1, 1, 1};
        readVec(node, "position", pos, paths, where);
        readVec(node, "rotation", rot, paths, where);
        readVec(node, "scale", scale, paths, where);
        o.transform.localPosition = pos;
        o.transform.setLocalEulerAngles(rot);
        o.transform.localScale = scale;
        // Catches stray keys on ordinary objects and on prefab roots. "overrides" is not in the
        // list, so it is reported when written on an object without a prefab.
        for (auto it = node.begin(); it != node.end(); ++it) {
            static const char* known[] = {"name", "tag", "layer", "active", "position", "rotation", "scale",
                                          "components", "children"};
            if (!isLoaderKey(it.key()) && std::find(std::begin(known), std::end(known), it.key()) == std::end(known))
                failKey(it.key().c_str(), fmt::format("unknown object key \"{}\"", it.key()));
        }
        if (node.contains("components"))
            for (const auto& cj : node["components"]) makeComponent(cj, node, o, paths, where, context);
        if (node.contains("children"))
            for (const auto& child : node["children"]) make(child, &o, context, paths);
        return &o;
    }

    // Adds one component and queues its fields. A faulty field is reported and skipped while the
    // rest still load. `enabled` is set at once, since it is handled apart from the type's field
    // table and needs no other object.
    void makeComponent(const json& cj, const json& holder, GameObject& o, const PathsByFile& paths,
                       const std::string& where, GameObject* context) {
        if (!cj.is_object() || !cj.contains("type") || !cj["type"].is_string()) {
            // A component that is not even an object counts as written with its object.
            if (cj.is_object()) failAt(cj, "type", paths, where, "a component needs a \"type\"");
            else failAt(holder, "components", paths, where, "a component needs a \"type\"");
            return;
        }
        const std::string typeName = cj["type"].get<std::string>();
        // A registered type that has no makeComponent is refused just like an unregistered name.
        const TypeInfo* info = Registry::find(typeName);
        if (!info || !info->makeComponent) {
            failAt(cj, "type", paths, where, fmt::format("unknown component type \"{}\"", typeName));
            return;
        }
        Component& c = o.addComponent(*info);
        for (auto it = cj.begin(); it != cj.end(); ++it) {
            const std::string& key = it.key();
            if (key == "type" || isLoaderKey(key)) continue;
            auto failField = [&](const std::string& what) {
                failAt(cj, key, paths, where, fmt::format("{}.{}: {}", typeName, key, what));
            };
            if (key == "enabled") {
                if (!it.value().is_boolean()) failField("expected true or false");
                else c.setEnabledRaw(it.value().get<bool>());
                continue;
            }
            const FieldInfo* f = info->findField(key);
            if (!f) {
                failField("unknown field");
                continue;
            }
            // Refused before the value is copied into the queue and handed to assignJson.
            if (nestsDeeper(it.value(), kMaxValueDepth)) {
                failField(fmt::format("the value nests deeper than {} levels", kMaxValueDepth));
                continue;
            }
            const std::string writer = writerOf(cj, key);
            auto at = paths.find(writer);
            pending.push_back({&c, f, it.value(), &o, context, writer, at != paths.end() ? at->second : where});
        }
    }
    // Turns a path written in a field into an object. "." is the object itself, "./Hook" starts
    // below it, "~" is the prefab root (null outside a prefab) and "/Dock/Arm" starts at the
    // roots. Any other path starts at the prefab root when there is one, without falling back to
    // the scene, and otherwise at the roots. Only roots made by this build are searched, not
    // objects already in the world.
    GameObject* resolve(const std::string& path, GameObject* self, GameObject* context) const {
        if (path == ".") return self;
        if (path.rfind("./", 0) == 0) {
            Transform* t = self->transform.find(path.substr(2));
            return t ? &t->gameObject() : nullptr;
        }
        if (path == "~") return context;
        const bool absolute = !path.empty() && path[0] == '/';
        const std::string rel = absolute ? path.substr(1) : path;
        if (!absolute && context) {
            Transform* t = context->transform.find(rel);
            return t ? &t->gameObject() : nullptr;
        }
        const auto slash = rel.find('/');
        const std::string first = rel.substr(0, slash);
        // For "/Dock/Arm/Hook", `first` is "Dock" and the rest is "Arm/Hook". Roots may share a
        // name, so one that lacks the rest is passed over and the next is tried.
        for (GameObject* r : roots) {
            if (r->name != first) continue;
            if (slash == std::string::npos) return r;
            if (Transform* t = r->transform.find(rel.substr(slash + 1))) return &t->gameObject();
        }
        return nullptr;
    }

    // Must run after the last make, because the resolver looks among finished objects. A value
    // that cannot be assigned is reported and the others are still set.
    void setFields() {
        for (auto& p : pending) {
            RefResolver resolver{[&](const std::string& path) { return resolve(path, p.object, p.context); }};
            std::string err;
            void* self = p.component->typeInfo()->self(p.component);
            if (!assignJson(p.field->address(self), *p.field->type, p.value, &resolver, err))
                fail(p.file, p.where, fmt::format("{}.{}: {}", p.component->typeName(), p.field->name, err));
        }
        // Comes after the loop because it reads the renderers' model and node, which the loop has
        // just filled.
        checkModels();
    }

    // Every model a renderer names must read, and have the node it draws.
    void checkModels() {
        // A renderer appears once per queued field, so one with both model and node set would be
        // checked twice without this set. Its faults are reported against the file of its first
        // queued field.
        std::set<MeshRenderer*> seen;
        for (auto& p : pending) {
            auto* r = dynamic_cast<MeshRenderer*>(p.component);
            if (!r || !seen.insert(r).second) continue;
            if (r->model.empty()) {
                // With both texts empty the renderer is accepted as it is; a node without a model
                // to look in is a fault.
                if (!r->node.empty())
                    fail(p.file, p.where, fmt::format("MeshRenderer.node: \"{}\" names no model", r->node));
                continue;
            }
            std::string err;
            auto model = cachedModel(modelFile(world.assetRoot(), r->model), err);
            if (!model) {
                fail(p.file, p.where, fmt::format("MeshRenderer.model: {}", err));
            } else if (!r->node.empty() && model->findNode(r->node) < 0) {
                fail(p.file, p.where, fmt::format("MeshRenderer.node: model \"{}\" has no node \"{}\"",
                                                   r->model, r->node));
            }
        }
    }
};

}  // namespace

// The path also serves as the file name in messages and as the source of a fallback scene name.
SceneLoader::Result SceneLoader::loadFile(World& world, const std::string& path) {
    std::string text;
    if (!readFile(path, text)) {
        Result r;
        r.errors.push_back(fmt::format("{}: cannot read the scene file", path));
        return r;
    }
    return loadText(world, text, path);
}

// Builds what it can and returns it along with the faults. Unlike instantiatePrefab, it leaves the
// objects in the world when there are errors, so callers have to look at `errors` themselves.
SceneLoader::Result SceneLoader::loadText(World& world, const std::string& text, const std::string& file) {
    Result result;
    json doc;
    std::string parseError;
    if (!parseJson(text, doc, parseError)) {
        result.errors.push_back(fmt::format("{}: (scene): bad JSON: {}", file, parseError));
        return result;
    }
    if (!doc.is_object() || !doc.contains("objects") || !doc["objects"].is_array()) {
        result.errors.push_back(fmt::format("{}: (scene): expected {{\"name\": ..., \"objects\": [...]}}", file));
        return result;
    }
    if (doc.contains("name") && !doc["name"].is_string())
        result.errors.push_back(fmt::format("{}: (scene): name: expected a text, got {}", file, shownJson(doc["name"])));
    // Without a usable name, a file such as scenes/harbour.json gives "harbour".
    result.sceneName = textOr(doc, "name", fs::path(file).stem().string());
    Build build{world, file, result.errors, {}, {}};
    // Saved and put back rather than simply cleared, so that a load started while the world is
    // already loading leaves the flag on for the outer one. The catch below lets the restore run
    // after an exception too.
    const bool wasLoading = world.loading();
    world.setLoading(true);
    try {
        auto& objects = doc["objects"];
        for (std::size_t i = 0; i < objects.size(); ++i) {
            // An entry that fails is left out and the next ones are still built. Counting starts
            // at prefab depth 0 and object depth 1.
            if (!build.expand(objects[i], file, textOr(objects[i], "name", fmt::format("objects[{}]", i)), 0, 1)) continue;
            build.make(objects[i], nullptr, nullptr, {});
        }
        build.setFields();
    } catch (const std::exception& e) {
        // Every fault above has its own message; this is the net under the ones nobody foresaw.
        result.errors.push_back(fmt::format("{}: (scene): cannot be built: {}", file, e.what()));
    }
    world.setLoading(wasLoading);
    // A fault in a prefab shows once, not once for every copy of it in the scene.
    std::vector<std::string> distinct;
    // Keeps the first of each text, in order. Twenty copies of a prefab with a bad tag give twenty
    // equal messages, because the path is the one inside the prefab file, and one remains.
    for (auto& e : result.errors)
        if (std::find(distinct.begin(), distinct.end(), e) == distinct.end()) distinct.push_back(std::move(e));
    result.errors = std::move(distinct);
    result.roots = build.roots;
    return result;
}

// All or nothing: on any fault the objects made are discarded and null is returned. `errors` must
// be empty on entry, since a message already in it counts as a failure of this call.
GameObject* SceneLoader::instantiatePrefab(World& world, const std::string& prefabPath,
                                           std::vector<std::string>& errors) {
    Build build{world, prefabPath, errors, {}, {}};
    // The nested braces make a JSON object with one key, not an array: the prefab is built as if a
    // scene had a single entry that names it.
    json node = {{"prefab", prefabPath}};
    const bool wasLoading = world.loading();
    world.setLoading(true);
    GameObject* root = nullptr;
    try {
        if (build.expand(node, prefabPath, prefabPath, 0, 1)) root = build.make(node, nullptr, nullptr, {});
        build.setFields();
    } catch (const std::exception& e) {
        errors.push_back(fmt::format("{}: (prefab): cannot be built: {}", prefabPath, e.what()));
    }
    world.setLoading(wasLoading);
    if (!errors.empty()) {
        world.discard(build.roots);
        return nullptr;
    }
    // Done only once the fields are set and the loading flag is back to its former value. A root
    // written as inactive is returned without it.
    if (root && root->activeSelf()) world.refreshActive(*root);
    return root;
}

// Checks the entries one by one and gathers their faults in `error`, one per line. Messages are
// appended, so the caller should pass an empty text. An unreadable or misshapen list returns no
// entries.
std::vector<SceneEntry> SceneLoader::readBuildList(const std::string& path, std::string& error) {
    std::vector<SceneEntry> out;
    std::string text;
    if (!readFile(path, text)) {
        error = fmt::format("{}: cannot read the build list", path);
        return out;
    }
    json doc;
    std::string parseError;
    const bool parsed = parseJson(text, doc, parseError);
    if (!parsed || !doc.is_object() || !doc.contains("scenes") || !doc["scenes"].is_array()) {
        error = fmt::format("{}: expected {{\"scenes\": [{{\"name\": ..., \"file\": ...}}]}}{}", path,
                            parsed ? "" : " (bad JSON: " + parseError + ")");
        return out;
    }
    // Scene files are looked up relative to the folder of the list, not the working directory.
    const fs::path folder = fs::path(path).parent_path();
    for (std::size_t i = 0; i < doc["scenes"].size(); ++i) {
        const auto& e = doc["scenes"][i];
        SceneEntry entry;
        entry.name = textOr(e, "name", "");
        entry.file = textOr(e, "file", "");
        if (!e.is_object()) {
            error += fmt::format("{}: scene {}: expected {{\"name\": ..., \"file\": ...}}, got {}\n", path, i,
                                 shownJson(e));
        } else if (entry.name.empty() || entry.file.empty()) {
            error += fmt::format("{}: scene {}: needs a \"name\" and a \"file\" (texts)\n", path, i);
        } else if (!fs::is_regular_file(folder / entry.file)) {
            error += fmt::format("{}: scene {} \"{}\": file \"{}\" does not exist\n", path, i, entry.name,
                                 entry.file);
        }
        // Faulty entries are kept too, perhaps with empty texts, so positions match the file; a
        // caller that uses the list despite an error must check each entry.
        out.push_back(entry);
    }
    if (!error.empty() && error.back() == '\n') error.pop_back();
    return out;
}

// Loads each listed scene for its messages alone and returns them together with those of the build
// list. An empty result means that no fault was found.
std::vector<std::string> SceneLoader::checkAll(const std::string& assetRoot) {
    std::vector<std::string> faults;
    std::string error;
    const std::string buildPath = assetRoot + "/scenes/build.json";
    auto list = readBuildList(buildPath, error);
    if (!error.empty()) {
        std::stringstream ss(error);
        std::string line;
        while (std::getline(ss, line)) faults.push_back(line);
    }
    for (const auto& entry : list) {
        const std::string file = assetRoot + "/scenes/" + entry.file;
        // readBuildList has already reported these. An empty name would make the path the scenes
        // folder itself.
        if (entry.file.empty() || !fs::is_regular_file(file)) continue;
        // A fresh world for each scene keeps objects of one from mixing with the next; it is gone
        // at the end of the round.
        World scratch;
        scratch.setAssetRoot(assetRoot);
        Result r = loadFile(scratch, file);
        for (auto& e : r.errors) faults.push_back(e);
    }
    return faults;
}

}  // namespace hb::engine
