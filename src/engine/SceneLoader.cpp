#include "engine/SceneLoader.h"

#include <filesystem>
#include <fstream>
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

constexpr int kMaxPrefabDepth = 8;

bool readFile(const std::string& path, std::string& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::stringstream ss;
    ss << in.rdbuf();
    out = ss.str();
    return true;
}

// One scene build: the objects made so far and the fields still to set once every object exists.
struct Build {
    World& world;
    std::string file;
    std::vector<std::string>& errors;
    std::vector<GameObject*> roots;

    struct PendingField {
        Component* component;
        const FieldInfo* field;
        json value;
        GameObject* object;
        GameObject* context;  // root that relative paths start from (a prefab instance), or null
    };
    std::vector<PendingField> pending;

    void fail(const std::string& objectPath, const std::string& what) {
        errors.push_back(fmt::format("{}: {}: {}", file, objectPath.empty() ? "(scene)" : objectPath, what));
    }

    // Copies the prefab into the node; instance keys override the prefab's root.
    bool expand(json& node, const std::string& where, int depth) {
        if (!node.is_object()) {
            fail(where, "an object entry must be a JSON object");
            return false;
        }
        if (node.contains("prefab")) {
            if (depth > kMaxPrefabDepth) {
                fail(where, "prefabs nest too deeply (a prefab includes itself?)");
                return false;
            }
            if (!node["prefab"].is_string()) {
                fail(where, "prefab: expected a file name");
                return false;
            }
            const std::string prefabFile = node["prefab"].get<std::string>();
            std::string text;
            const std::string full = world.assetRoot() + "/" + prefabFile;
            if (!readFile(full, text)) {
                fail(where, fmt::format("prefab: cannot read \"{}\"", prefabFile));
                return false;
            }
            json doc = json::parse(text, nullptr, false);
            if (doc.is_discarded() || !doc.is_object() || !doc.contains("object")) {
                fail(where, fmt::format("prefab \"{}\" is not valid JSON with an \"object\"", prefabFile));
                return false;
            }
            json base = doc["object"];
            if (!expand(base, where, depth + 1)) return false;
            for (const char* key : {"name", "tag", "layer", "active", "position", "rotation", "scale"})
                if (node.contains(key)) base[key] = node[key];
            if (node.contains("components"))
                for (auto& c : node["components"]) base["components"].push_back(c);
            if (node.contains("children"))
                for (auto& c : node["children"]) base["children"].push_back(c);
            if (node.contains("overrides") && !applyOverrides(base, node["overrides"], where)) return false;
            base["__prefabRoot"] = true;
            node = std::move(base);
        }
        if (node.contains("children")) {
            if (!node["children"].is_array()) {
                fail(where, "children: expected an array");
                return false;
            }
            for (auto& child : node["children"])
                if (!expand(child, where + "/" + child.value("name", std::string("?")), depth)) return false;
        }
        return true;
    }

    static json* childByPath(json& root, const std::string& path) {
        json* at = &root;
        std::stringstream ss(path);
        std::string part;
        while (std::getline(ss, part, '/')) {
            if (part.empty()) continue;
            json* next = nullptr;
            if (at->contains("children"))
                for (auto& c : (*at)["children"])
                    if (c.value("name", std::string()) == part) {
                        next = &c;
                        break;
                    }
            if (!next) return nullptr;
            at = next;
        }
        return at;
    }

    bool applyOverrides(json& base, const json& overrides, const std::string& where) {
        if (!overrides.is_object()) {
            fail(where, "overrides: expected { \"path\": { ... } }");
            return false;
        }
        for (auto it = overrides.begin(); it != overrides.end(); ++it) {
            json* target = childByPath(base, it.key());
            if (!target) {
                fail(where, fmt::format("overrides: the prefab has no object \"{}\"", it.key()));
                return false;
            }
            for (auto p = it.value().begin(); p != it.value().end(); ++p) {
                if (p.key() != "components") {
                    (*target)[p.key()] = p.value();
                    continue;
                }
                for (auto c = p.value().begin(); c != p.value().end(); ++c) {
                    json* comp = nullptr;
                    if (target->contains("components"))
                        for (auto& existing : (*target)["components"])
                            if (existing.value("type", std::string()) == c.key()) {
                                comp = &existing;
                                break;
                            }
                    if (!comp) {
                        fail(where + "/" + it.key(), fmt::format("overrides: no {} to override", c.key()));
                        return false;
                    }
                    for (auto f = c.value().begin(); f != c.value().end(); ++f) (*comp)[f.key()] = f.value();
                }
            }
        }
        return true;
    }

    bool readVec(const json& node, const char* key, Vec3& out, const std::string& where) {
        if (!node.contains(key)) return true;
        std::string err;
        Vec3 v;
        if (!assignJson(&v, *fieldTypeOf<Vec3>(), node[key], nullptr, err)) {
            fail(where, fmt::format("{}: {}", key, err));
            return false;
        }
        out = v;
        return true;
    }

    GameObject* make(const json& node, GameObject* parent, GameObject* context) {
        const std::string name = node.value("name", std::string("GameObject"));
        const std::string where = parent ? parent->path() + "/" + name : name;
        GameObject& o = world.create(name, parent);
        if (!parent) roots.push_back(&o);
        if (node.value("__prefabRoot", false)) context = &o;
        if (node.contains("tag")) {
            if (!node["tag"].is_string()) fail(where, "tag: expected a text");
            else o.tag = node["tag"].get<std::string>();
        }
        if (node.contains("layer")) {
            if (!node["layer"].is_number_integer()) fail(where, "layer: expected a whole number");
            else o.layer = node["layer"].get<int>();
        }
        bool active = true;
        if (node.contains("active")) {
            if (!node["active"].is_boolean()) fail(where, "active: expected true or false");
            else active = node["active"].get<bool>();
        }
        o.setActiveRaw(active, false);
        Vec3 pos{0, 0, 0}, rot{0, 0, 0}, scale{1, 1, 1};
        readVec(node, "position", pos, where);
        readVec(node, "rotation", rot, where);
        readVec(node, "scale", scale, where);
        o.transform.localPosition = pos;
        o.transform.setLocalEulerAngles(rot);
        o.transform.localScale = scale;
        for (auto it = node.begin(); it != node.end(); ++it) {
            static const char* known[] = {"name", "tag", "layer", "active", "position", "rotation",
                                          "scale", "components", "children", "__prefabRoot"};
            if (std::find(std::begin(known), std::end(known), it.key()) == std::end(known))
                fail(where, fmt::format("unknown object key \"{}\"", it.key()));
        }
        if (node.contains("components")) {
            if (!node["components"].is_array()) fail(where, "components: expected an array");
            else
                for (const auto& cj : node["components"]) makeComponent(cj, o, where, context);
        }
        if (node.contains("children"))
            for (const auto& child : node["children"]) make(child, &o, context);
        return &o;
    }

    void makeComponent(const json& cj, GameObject& o, const std::string& where, GameObject* context) {
        if (!cj.is_object() || !cj.contains("type") || !cj["type"].is_string()) {
            fail(where, "a component needs a \"type\"");
            return;
        }
        const std::string typeName = cj["type"].get<std::string>();
        const TypeInfo* info = Registry::find(typeName);
        if (!info || !info->makeComponent) {
            fail(where, fmt::format("unknown component type \"{}\"", typeName));
            return;
        }
        Component& c = o.addComponent(*info);
        for (auto it = cj.begin(); it != cj.end(); ++it) {
            if (it.key() == "type") continue;
            if (it.key() == "enabled") {
                if (!it.value().is_boolean()) fail(where, fmt::format("{}.enabled: expected true or false", typeName));
                else c.setEnabledRaw(it.value().get<bool>());
                continue;
            }
            const FieldInfo* f = info->findField(it.key());
            if (!f) {
                fail(where, fmt::format("{}.{}: unknown field", typeName, it.key()));
                continue;
            }
            pending.push_back({&c, f, it.value(), &o, context});
        }
    }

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
        for (GameObject* r : roots) {
            if (r->name != first) continue;
            if (slash == std::string::npos) return r;
            if (Transform* t = r->transform.find(rel.substr(slash + 1))) return &t->gameObject();
        }
        return nullptr;
    }

    void setFields() {
        for (auto& p : pending) {
            RefResolver resolver{[&](const std::string& path) { return resolve(path, p.object, p.context); }};
            std::string err;
            void* self = p.component->typeInfo()->self(p.component);
            if (!assignJson(p.field->address(self), *p.field->type, p.value, &resolver, err))
                fail(p.object->path(), fmt::format("{}.{}: {}", p.component->typeName(), p.field->name, err));
        }
        checkModels();
    }

    // Every model a renderer names must read, and have the node it draws.
    void checkModels() {
        std::set<MeshRenderer*> seen;
        for (auto& p : pending) {
            auto* r = dynamic_cast<MeshRenderer*>(p.component);
            if (!r || !seen.insert(r).second) continue;
            if (r->model.empty()) {
                if (!r->node.empty())
                    fail(p.object->path(), fmt::format("MeshRenderer.node: \"{}\" names no model", r->node));
                continue;
            }
            std::string err;
            auto model = cachedModel(modelFile(world.assetRoot(), r->model), err);
            if (!model) {
                fail(p.object->path(), fmt::format("MeshRenderer.model: {}", err));
            } else if (!r->node.empty() && model->findNode(r->node) < 0) {
                fail(p.object->path(), fmt::format("MeshRenderer.node: model \"{}\" has no node \"{}\"",
                                                   r->model, r->node));
            }
        }
    }
};

}  // namespace

SceneLoader::Result SceneLoader::loadFile(World& world, const std::string& path) {
    std::string text;
    if (!readFile(path, text)) {
        Result r;
        r.errors.push_back(fmt::format("{}: cannot read the scene file", path));
        return r;
    }
    return loadText(world, text, path);
}

SceneLoader::Result SceneLoader::loadText(World& world, const std::string& text, const std::string& file) {
    Result result;
    json doc = json::parse(text, nullptr, false);
    if (doc.is_discarded()) {
        // Parse again with exceptions on to learn where it broke.
        try {
            json again = json::parse(text);
            (void)again;
        } catch (const json::parse_error& e) {
            result.errors.push_back(fmt::format("{}: (scene): bad JSON: {}", file, e.what()));
            return result;
        }
    }
    if (!doc.is_object() || !doc.contains("objects") || !doc["objects"].is_array()) {
        result.errors.push_back(fmt::format("{}: (scene): expected {{\"name\": ..., \"objects\": [...]}}", file));
        return result;
    }
    result.sceneName = doc.value("name", fs::path(file).stem().string());
    Build build{world, file, result.errors, {}, {}};
    const bool wasLoading = world.loading();
    world.setLoading(true);
    for (auto& node : doc["objects"]) {
        if (!build.expand(node, node.is_object() ? node.value("name", std::string("?")) : "?", 0)) continue;
        build.make(node, nullptr, nullptr);
    }
    build.setFields();
    world.setLoading(wasLoading);
    result.roots = build.roots;
    return result;
}

GameObject* SceneLoader::instantiatePrefab(World& world, const std::string& prefabPath,
                                           std::vector<std::string>& errors) {
    Build build{world, prefabPath, errors, {}, {}};
    json node = {{"prefab", prefabPath}};
    const bool wasLoading = world.loading();
    world.setLoading(true);
    GameObject* root = nullptr;
    if (build.expand(node, prefabPath, 0)) root = build.make(node, nullptr, nullptr);
    build.setFields();
    world.setLoading(wasLoading);
    if (!errors.empty()) {
        world.discard(build.roots);
        return nullptr;
    }
    if (root && root->activeSelf()) world.refreshActive(*root);
    return root;
}

std::vector<SceneEntry> SceneLoader::readBuildList(const std::string& path, std::string& error) {
    std::vector<SceneEntry> out;
    std::string text;
    if (!readFile(path, text)) {
        error = fmt::format("{}: cannot read the build list", path);
        return out;
    }
    json doc = json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object() || !doc.contains("scenes") || !doc["scenes"].is_array()) {
        error = fmt::format("{}: expected {{\"scenes\": [{{\"name\": ..., \"file\": ...}}]}}", path);
        return out;
    }
    const fs::path folder = fs::path(path).parent_path();
    for (std::size_t i = 0; i < doc["scenes"].size(); ++i) {
        const auto& e = doc["scenes"][i];
        SceneEntry entry;
        entry.name = e.value("name", std::string());
        entry.file = e.value("file", std::string());
        if (entry.name.empty() || entry.file.empty()) {
            error += fmt::format("{}: scene {}: needs a \"name\" and a \"file\"\n", path, i);
        } else if (!fs::exists(folder / entry.file)) {
            error += fmt::format("{}: scene {} \"{}\": file \"{}\" does not exist\n", path, i, entry.name,
                                 entry.file);
        }
        out.push_back(entry);
    }
    if (!error.empty() && error.back() == '\n') error.pop_back();
    return out;
}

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
        if (!fs::exists(file)) continue;
        World scratch;
        scratch.setAssetRoot(assetRoot);
        Result r = loadFile(scratch, file);
        for (auto& e : r.errors) faults.push_back(e);
    }
    return faults;
}

}  // namespace hb::engine
