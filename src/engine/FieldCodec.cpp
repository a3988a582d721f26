#include "engine/FieldCodec.h"

#include <cmath>
#include <sstream>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "platform/Asset.h"
#include "platform/Event.h"
#include "platform/GameObject.h"

namespace hb::engine {

using nlohmann::json;

namespace {

bool readFloats(const json& v, float* out, int n, std::string& error) {
    if (!v.is_array() || static_cast<int>(v.size()) != n) {
        error = fmt::format("expected an array of {} numbers, got {}", n, v.dump());
        return false;
    }
    for (int i = 0; i < n; ++i) {
        if (!v[static_cast<std::size_t>(i)].is_number()) {
            error = fmt::format("expected numbers, got {}", v.dump());
            return false;
        }
        out[i] = v[static_cast<std::size_t>(i)].get<float>();
    }
    return true;
}

bool readColor(const json& v, Color& c, std::string& error) {
    if (v.is_string()) {
        const std::string s = v.get<std::string>();
        unsigned r = 0, g = 0, b = 0, a = 255;
        if (s.size() == 7 && s[0] == '#' && std::sscanf(s.c_str() + 1, "%02x%02x%02x", &r, &g, &b) == 3) {
        } else if (s.size() == 9 && s[0] == '#' &&
                   std::sscanf(s.c_str() + 1, "%02x%02x%02x%02x", &r, &g, &b, &a) == 4) {
        } else {
            error = fmt::format("expected a colour like \"#rrggbb\", got {}", v.dump());
            return false;
        }
        c = {static_cast<float>(r) / 255.f, static_cast<float>(g) / 255.f, static_cast<float>(b) / 255.f,
             static_cast<float>(a) / 255.f};
        return true;
    }
    if (v.is_array() && (v.size() == 3 || v.size() == 4)) {
        float f[4] = {1, 1, 1, 1};
        for (std::size_t i = 0; i < v.size(); ++i) {
            if (!v[i].is_number()) {
                error = fmt::format("expected a colour [r, g, b, a], got {}", v.dump());
                return false;
            }
            f[i] = v[i].get<float>();
        }
        c = {f[0], f[1], f[2], f[3]};
        return true;
    }
    error = fmt::format("expected a colour [r, g, b, a], got {}", v.dump());
    return false;
}

std::string fmtFloat(float f) {
    if (std::isfinite(f) && f == std::floor(f) && std::abs(f) < 1e7f) return fmt::format("{}", static_cast<long long>(f));
    return fmt::format("{:g}", f);
}

}  // namespace

bool assignJson(void* field, const FieldType& type, const json& v, const RefResolver* refs,
                std::string& error) {
    switch (type.kind) {
        case FieldKind::Int:
            if (v.is_number_integer() || (v.is_number() && v.get<double>() == std::floor(v.get<double>()))) {
                *static_cast<int*>(field) = static_cast<int>(v.get<double>());
                return true;
            }
            error = fmt::format("expected a whole number, got {}", v.dump());
            return false;
        case FieldKind::Float:
            if (v.is_number()) {
                *static_cast<float*>(field) = v.get<float>();
                return true;
            }
            error = fmt::format("expected a number, got {}", v.dump());
            return false;
        case FieldKind::Bool:
            if (v.is_boolean()) {
                *static_cast<bool*>(field) = v.get<bool>();
                return true;
            }
            error = fmt::format("expected true or false, got {}", v.dump());
            return false;
        case FieldKind::String:
            if (v.is_string()) {
                *static_cast<std::string*>(field) = v.get<std::string>();
                return true;
            }
            error = fmt::format("expected a text in double quotes, got {}", v.dump());
            return false;
        case FieldKind::Vector2: return readFloats(v, &static_cast<Vec2*>(field)->x, 2, error);
        case FieldKind::Vector3: return readFloats(v, &static_cast<Vec3*>(field)->x, 3, error);
        case FieldKind::Colour: return readColor(v, *static_cast<Color*>(field), error);
        case FieldKind::Enum:
            if (v.is_number_integer()) {
                type.setInt(field, v.get<int>());
                return true;
            }
            error = fmt::format("expected a whole number, got {}", v.dump());
            return false;
        case FieldKind::ObjectRef:
        case FieldKind::ComponentRef: {
            if (v.is_null()) {
                type.assign(field, nullptr);
                return true;
            }
            if (!v.is_string()) {
                error = fmt::format("expected an object path, got {}", v.dump());
                return false;
            }
            if (!refs) {
                error = "references are not allowed here";
                return false;
            }
            const std::string path = v.get<std::string>();
            GameObject* obj = refs->object(path);
            if (!obj) {
                error = fmt::format("reference \"{}\" names no object", path);
                return false;
            }
            if (type.kind == FieldKind::ObjectRef) {
                type.assign(field, obj->shared_from_this());
                return true;
            }
            for (auto& c : obj->components())
                if (type.accepts(c.get())) {
                    type.assign(field, c);
                    return true;
                }
            error = fmt::format("object \"{}\" has no {}", path, Registry::nameOf(type.target));
            return false;
        }
        case FieldKind::AssetRef: {
            if (v.is_null()) {
                type.assign(field, nullptr);
                return true;
            }
            if (!v.is_string()) {
                error = fmt::format("expected an asset name, got {}", v.dump());
                return false;
            }
            auto asset = loadAsset(Registry::nameOf(type.target), v.get<std::string>());
            if (!asset) {
                error = fmt::format("no {} asset named \"{}\"", Registry::nameOf(type.target),
                                    v.get<std::string>());
                return false;
            }
            type.assign(field, asset);
            return true;
        }
        case FieldKind::Array: {
            if (!v.is_array()) {
                error = fmt::format("expected an array, got {}", v.dump());
                return false;
            }
            type.resize(field, v.size());
            for (std::size_t i = 0; i < v.size(); ++i) {
                std::string inner;
                if (!assignJson(type.at(field, i), *type.element, v[i], refs, inner)) {
                    error = fmt::format("[{}]: {}", i, inner);
                    return false;
                }
            }
            return true;
        }
        case FieldKind::Record: {
            const TypeInfo* info = Registry::find(type.record);
            if (!info || !v.is_object()) {
                error = fmt::format("expected a record {{...}}, got {}", v.dump());
                return false;
            }
            for (auto it = v.begin(); it != v.end(); ++it) {
                const FieldInfo* f = info->findField(it.key());
                if (!f) {
                    error = fmt::format("{} has no field \"{}\"", info->name, it.key());
                    return false;
                }
                std::string inner;
                if (!assignJson(f->address(field), *f->type, it.value(), refs, inner)) {
                    error = fmt::format("{}: {}", it.key(), inner);
                    return false;
                }
            }
            return true;
        }
        case FieldKind::Event: {
            if (!v.is_array()) {
                error = fmt::format("expected a list of bindings, got {}", v.dump());
                return false;
            }
            auto& ev = *static_cast<Event*>(field);
            ev.bindings.clear();
            for (const auto& b : v) {
                if (!b.is_object() || !b.contains("target") || !b.contains("op") || !b["target"].is_string() ||
                    !b["op"].is_string()) {
                    error = fmt::format("a binding needs \"target\" and \"op\", got {}", b.dump());
                    return false;
                }
                const std::string path = b["target"].get<std::string>();
                const std::string opName = b["op"].get<std::string>();
                GameObject* obj = refs ? refs->object(path) : nullptr;
                if (!obj) {
                    error = fmt::format("binding target \"{}\" names no object", path);
                    return false;
                }
                Binding binding;
                binding.where = path + "." + opName;
                if (b.contains("arg")) binding.arg = jsonToArg(b["arg"]);
                binding.passValue = b.value("passValue", false);
                const std::string wantType = b.value("type", "");
                if (wantType == "GameObject" || (wantType.empty() && opName == "setActive")) {
                    const TypeInfo* gi = Registry::find("GameObject");
                    binding.type = gi;
                    binding.op = gi ? gi->findOp(opName) : nullptr;
                    binding.target = Ref<Lifetime>(obj->shared_from_this());
                } else {
                    for (auto& c : obj->components()) {
                        const TypeInfo* ci = c->typeInfo();
                        if (!ci || (!wantType.empty() && ci->name != wantType)) continue;
                        if (const OpInfo* o = ci->findOp(opName)) {
                            binding.type = ci;
                            binding.op = o;
                            binding.target = Ref<Lifetime>(std::static_pointer_cast<Lifetime>(c));
                            break;
                        }
                    }
                }
                if (!binding.op) {
                    error = fmt::format("binding: no operation \"{}\" on \"{}\"{}", opName, path,
                                        wantType.empty() ? "" : " (" + wantType + ")");
                    return false;
                }
                ev.bindings.push_back(std::move(binding));
            }
            return true;
        }
    }
    error = "unsupported field";
    return false;
}

std::string printField(void* field, const FieldType& type) {
    switch (type.kind) {
        case FieldKind::Int: return std::to_string(*static_cast<int*>(field));
        case FieldKind::Float: return fmtFloat(*static_cast<float*>(field));
        case FieldKind::Bool: return *static_cast<bool*>(field) ? "true" : "false";
        case FieldKind::String: return "\"" + *static_cast<std::string*>(field) + "\"";
        case FieldKind::Vector2: {
            auto v = *static_cast<Vec2*>(field);
            return fmt::format("{} {}", fmtFloat(v.x), fmtFloat(v.y));
        }
        case FieldKind::Vector3: {
            auto v = *static_cast<Vec3*>(field);
            return fmt::format("{} {} {}", fmtFloat(v.x), fmtFloat(v.y), fmtFloat(v.z));
        }
        case FieldKind::Colour: {
            auto c = *static_cast<Color*>(field);
            return fmt::format("{} {} {} {}", fmtFloat(c.r), fmtFloat(c.g), fmtFloat(c.b), fmtFloat(c.a));
        }
        case FieldKind::Enum: return std::to_string(type.getInt(field));
        case FieldKind::ObjectRef:
        case FieldKind::ComponentRef: {
            Lifetime* l = type.read(field);
            if (!l) return "null";
            if (auto* o = dynamic_cast<GameObject*>(l)) return o->path();
            if (auto* c = dynamic_cast<Component*>(l)) return c->gameObject().path();
            return "?";
        }
        case FieldKind::AssetRef: {
            Lifetime* l = type.read(field);
            auto* a = dynamic_cast<Asset*>(l);
            return a ? a->assetName : "null";
        }
        case FieldKind::Array: {
            std::string out = "[";
            const std::size_t n = type.size(field);
            for (std::size_t i = 0; i < n; ++i) {
                if (i) out += ", ";
                out += printField(type.at(field, i), *type.element);
            }
            return out + "]";
        }
        case FieldKind::Record: return "{record}";
        case FieldKind::Event: return fmt::format("{} bindings", static_cast<Event*>(field)->bindings.size());
    }
    return "?";
}

json textToJson(const std::string& text) {
    std::string t = text;
    while (!t.empty() && std::isspace(static_cast<unsigned char>(t.back()))) t.pop_back();
    while (!t.empty() && std::isspace(static_cast<unsigned char>(t.front()))) t.erase(0, 1);
    if (t.empty()) return json(std::string());
    json parsed = json::parse(t, nullptr, false);
    if (!parsed.is_discarded()) return parsed;
    // "x y z" reads as an array of numbers; anything else as a bare string.
    std::istringstream ss(t);
    std::vector<float> nums;
    float f;
    while (ss >> f) nums.push_back(f);
    if (ss.eof() && nums.size() > 1) return json(nums);
    return json(t);
}

bool assignText(void* field, const FieldType& type, const std::string& text, std::string& error) {
    json v = textToJson(text);
    if (type.kind == FieldKind::Float && v.is_number()) v = v.get<float>();
    if (type.kind == FieldKind::Bool && v.is_number_integer()) v = v.get<int>() != 0;
    if (type.kind == FieldKind::String && !v.is_string()) v = text;
    RefResolver resolver{[](const std::string& path) { return findObject(path); }};
    return assignJson(field, type, v, &resolver, error);
}

OpArg jsonToArg(const json& v) {
    if (v.is_boolean()) return v.get<bool>();
    if (v.is_number_integer()) return v.get<int>();
    if (v.is_number()) return v.get<float>();
    if (v.is_string()) return v.get<std::string>();
    return {};
}

}  // namespace hb::engine
