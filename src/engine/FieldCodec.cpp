/*
 * Moves values between JSON, typed text and fields known just by address and FieldType. assignJson
 * switches on the field's kind and calls itself for array elements and record fields; assignText
 * turns text into JSON and then takes the same path, and printField goes the other way. A refused
 * value returns false with a reason, to which each outer level adds its index or key. Nothing is
 * rolled back, so a refused array, record or event may be partly written and the caller decides
 * whether to keep the object.
 */
#include "engine/FieldCodec.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <sstream>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/Words.h"
#include "platform/Asset.h"
#include "platform/Event.h"
#include "platform/GameObject.h"

namespace hb::engine {

using nlohmann::json;

namespace {

// Held as a double, so that a JSON number can be compared before it is narrowed.
constexpr double kFloatLimit = std::numeric_limits<float>::max();
constexpr auto kIntMin = std::numeric_limits<int>::min();
constexpr auto kIntMax = std::numeric_limits<int>::max();

// A JSON number that a float holds (JSON has no infinities, but 1e300 is a number too).
bool asFloat(const json& v, float& out) {
    if (!v.is_number()) return false;
    const double d = v.get<double>();
    // Checked before the cast, because converting a double outside the float range is undefined
    // behaviour.
    if (!std::isfinite(d) || std::abs(d) > kFloatLimit) return false;
    out = static_cast<float>(d);
    return true;
}

// A JSON number that is whole and fits an int: 3 and 3.0, not 3.5 or 1e10.
bool asInt(const json& v, int& out) {
    // Unsigned numbers come first: is_number_integer() is true for them too, and one above the
    // int64 range would wrap if read as signed.
    if (v.is_number_unsigned()) {
        if (v.get<std::uint64_t>() > static_cast<std::uint64_t>(kIntMax)) return false;
        out = static_cast<int>(v.get<std::uint64_t>());
        return true;
    }
    if (v.is_number_integer()) {
        const auto i = v.get<std::int64_t>();
        if (i < kIntMin || i > kIntMax) return false;
        out = static_cast<int>(i);
        return true;
    }
    if (!v.is_number_float()) return false;
    const double d = v.get<double>();
    // A double holds both int limits exactly, so this test is exact and the cast below is defined.
    if (!std::isfinite(d) || d != std::floor(d) || d < kIntMin || d > kIntMax) return false;
    out = static_cast<int>(d);
    return true;
}

std::string wholeNumberWanted(const json& v) {
    return fmt::format("expected a whole number from {} to {}, got {}", kIntMin, kIntMax, shownJson(v));
}

// The caller provides room for n floats. They are written as they are read, so [1, "a"] stores the
// 1 before it fails.
bool readFloats(const json& v, float* out, int n, std::string& error) {
    if (!v.is_array() || static_cast<int>(v.size()) != n) {
        error = fmt::format("expected an array of {} numbers, got {}", n, shownJson(v));
        return false;
    }
    for (int i = 0; i < n; ++i) {
        if (!asFloat(v[static_cast<std::size_t>(i)], out[i])) {
            error = fmt::format("expected numbers a float holds, got {}", shownJson(v));
            return false;
        }
    }
    return true;
}

bool readColor(const json& v, Color& c, std::string& error) {
    if (v.is_string()) {
        const std::string s = v.get<std::string>();
        // Alpha starts at 255, so the short form is opaque: "#ff8000" gives 255, 128, 0, 255,
        // which becomes 1, about 0.502, 0, 1. Nine characters bring their own alpha.
        int ch[4] = {0, 0, 0, 255};
        const bool hex = (s.size() == 7 || s.size() == 9) && s[0] == '#' &&
                         parseHexChannels(s.substr(1), s.size() == 7 ? 3 : 4, ch);
        if (!hex) {
            error = fmt::format("expected a colour like \"#rrggbb\", got {}", shownJson(v));
            return false;
        }
        c = {static_cast<float>(ch[0]) / 255.f, static_cast<float>(ch[1]) / 255.f, static_cast<float>(ch[2]) / 255.f,
             static_cast<float>(ch[3]) / 255.f};
        return true;
    }
    if (v.is_array() && (v.size() == 3 || v.size() == 4)) {
        // Array values are taken as they stand, with no division by 255 and no clamping; a missing
        // fourth one leaves alpha at 1. They are collected here first, so a bad element leaves the
        // colour unchanged.
        float f[4] = {1, 1, 1, 1};
        for (std::size_t i = 0; i < v.size(); ++i) {
            if (!asFloat(v[i], f[i])) {
                error = fmt::format("expected a colour [r, g, b, a], got {}", shownJson(v));
                return false;
            }
        }
        c = {f[0], f[1], f[2], f[3]};
        return true;
    }
    error = fmt::format("expected a colour [r, g, b, a], got {}", shownJson(v));
    return false;
}

std::string fmtFloat(float f) {
    // Keeps whole numbers free of exponents: 1000000 prints as such, where {:g} would give 1e+06.
    // The 1e7 bound also keeps the cast within long long.
    if (std::isfinite(f) && f == std::floor(f) && std::abs(f) < 1e7f) return fmt::format("{}", static_cast<long long>(f));
    return fmt::format("{:g}", f);
}

}  // namespace

// The field must really be of the kind that type states, since the casts below do not check it.
// refs may be null; object and component references then accept just null, and event bindings find
// no target. error is written on failure and left alone on success.
bool assignJson(void* field, const FieldType& type, const json& v, const RefResolver* refs,
                std::string& error) {
    switch (type.kind) {
        case FieldKind::Int:
            if (asInt(v, *static_cast<int*>(field))) return true;
            error = wholeNumberWanted(v);
            return false;
        case FieldKind::Float:
            if (asFloat(v, *static_cast<float*>(field))) return true;
            error = v.is_number() ? fmt::format("expected a number a float holds (within ±3.4e38), got {}", shownJson(v))
                                  : fmt::format("expected a number, got {}", shownJson(v));
            return false;
        case FieldKind::Bool:
            if (v.is_boolean()) {
                *static_cast<bool*>(field) = v.get<bool>();
                return true;
            }
            error = fmt::format("expected true or false, got {}", shownJson(v));
            return false;
        case FieldKind::String:
            if (v.is_string()) {
                *static_cast<std::string*>(field) = v.get<std::string>();
                return true;
            }
            error = fmt::format("expected a text in double quotes, got {}", shownJson(v));
            return false;
        // readFloats fills the vector through the address of x, so the members must be floats
        // lying one after another in the order x, y, z.
        case FieldKind::Vector2: return readFloats(v, &static_cast<Vec2*>(field)->x, 2, error);
        case FieldKind::Vector3: return readFloats(v, &static_cast<Vec3*>(field)->x, 3, error);
        case FieldKind::Colour: return readColor(v, *static_cast<Color*>(field), error);
        case FieldKind::Enum: {
            int i = 0;
            // Stricter than Int: 2 is accepted but 2.0 is not, because JSON reads that as a
            // floating-point number.
            if (v.is_number_integer() && asInt(v, i)) {
                type.setInt(field, i);
                return true;
            }
            error = wholeNumberWanted(v);
            return false;
        }
        case FieldKind::ObjectRef:
        case FieldKind::ComponentRef: {
            // Null clears the reference, and is tested before refs because it needs no lookup.
            if (v.is_null()) {
                type.assign(field, nullptr);
                return true;
            }
            if (!v.is_string()) {
                error = fmt::format("expected an object path, got {}", shownJson(v));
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
            // The first component that the field accepts wins, so with two of the same type on an
            // object the path leads to the earlier one.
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
                error = fmt::format("expected an asset name, got {}", shownJson(v));
                return false;
            }
            // The registered name of the target type picks the loader and is part of the cache
            // key, so fields naming the same asset share one instance.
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
                error = fmt::format("expected an array, got {}", shownJson(v));
                return false;
            }
            // Sized to the JSON first, so that at() has an element for each index.
            type.resize(field, v.size());
            for (std::size_t i = 0; i < v.size(); ++i) {
                std::string inner;
                if (!assignJson(type.at(field, i), *type.element, v[i], refs, inner)) {
                    // Prefixes add up on the way out: a bad "speed" in the third record of an
                    // array reads "[2]: speed: expected a number, ...".
                    error = fmt::format("[{}]: {}", i, inner);
                    return false;
                }
            }
            return true;
        }
        case FieldKind::Record: {
            const TypeInfo* info = Registry::find(type.record);
            if (!info || !v.is_object()) {
                error = fmt::format("expected a record {{...}}, got {}", shownJson(v));
                return false;
            }
            // Goes through the keys present in the JSON, so a field that is not mentioned keeps
            // its value, while an unknown key is an error.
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
                error = fmt::format("expected a list of bindings, got {}", shownJson(v));
                return false;
            }
            auto& ev = *static_cast<Event*>(field);
            // The new list replaces the old one, so an empty array removes the bindings. If the
            // third entry is refused, the first two stay in.
            ev.bindings.clear();
            for (const auto& b : v) {
                if (!b.is_object() || !b.contains("target") || !b.contains("op") || !b["target"].is_string() ||
                    !b["op"].is_string()) {
                    error = fmt::format("a binding needs \"target\" and \"op\", got {}", shownJson(b));
                    return false;
                }
                const std::string path = b["target"].get<std::string>();
                const std::string opName = b["op"].get<std::string>();
                // Targets are resolved now, not when the event fires, so the object and its
                // components must already exist.
                GameObject* obj = refs ? refs->object(path) : nullptr;
                if (!obj) {
                    error = fmt::format("binding target \"{}\" names no object", path);
                    return false;
                }
                Binding binding;
                // Set before the checks below because their messages quote it, in the form
                // path.op.
                binding.where = path + "." + opName;
                std::string argError;
                // Without "arg" the binding keeps a default argument; an explicit null gives the
                // same.
                if (b.contains("arg") && !jsonToArg(b["arg"], binding.arg, argError)) {
                    error = fmt::format("binding \"{}\": arg: {}", binding.where, argError);
                    return false;
                }
                // Tested before value() reads it, because nlohmann's value() throws when the key
                // holds another type. The same goes for "type" below.
                if (b.contains("passValue") && !b["passValue"].is_boolean()) {
                    error = fmt::format("binding \"{}\": passValue: expected true or false, got {}", binding.where,
                                        shownJson(b["passValue"]));
                    return false;
                }
                binding.passValue = b.value("passValue", false);
                if (b.contains("type") && !b["type"].is_string()) {
                    error = fmt::format("binding \"{}\": type: expected a type name, got {}", binding.where,
                                        shownJson(b["type"]));
                    return false;
                }
                const std::string wantType = b.value("type", "");
                // With no type given, setActive means the object itself; to reach a component's
                // own setActive the binding has to name that component's type.
                if (wantType == "GameObject" || (wantType.empty() && opName == "setActive")) {
                    const TypeInfo* gi = Registry::find("GameObject");
                    binding.type = gi;
                    binding.op = gi ? gi->findOp(opName) : nullptr;
                    binding.target = Ref<Lifetime>(obj->shared_from_this());
                } else {
                    // With a type, the name must match exactly; without one, the first component
                    // that offers the operation gets the binding.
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
                // Covers a GameObject without such an operation as well as a search through the
                // components that found nothing.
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
    // Each case above returns, so this is reached just by a kind that has no case.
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
            // A component reference prints the path of its object, the same form that assignJson
            // takes.
            if (auto* c = dynamic_cast<Component*>(l)) return c->gameObject().path();
            return "?";
        }
        case FieldKind::AssetRef: {
            Lifetime* l = type.read(field);
            auto* a = dynamic_cast<Asset*>(l);
            return a ? a->assetName : "null";
        }
        // Elements are printed by the same function, so nested arrays get nested brackets.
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

// Lets a person type a value without strict JSON: 5 becomes a number, true a boolean, [1, 2] an
// array, and hello, which does not parse, a string. Blank text gives an empty string.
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
    // Reaching the end means that all of the text was numbers: "1 2 3" becomes an array, while "1
    // 2 x" stops at the x and stays a string.
    if (ss.eof() && nums.size() > 1) return json(nums);
    return json(t);
}

bool assignText(void* field, const FieldType& type, const std::string& text, std::string& error) {
    json v = textToJson(text);
    // Comes before assignJson, which recurses along with the value, so typed text cannot drive it
    // deeper than the limit.
    if (nestsDeeper(v, kMaxValueDepth)) {
        error = fmt::format("the value nests deeper than {} levels", kMaxValueDepth);
        return false;
    }
    if (type.kind == FieldKind::Float && v.is_number()) {
        float f = 0;
        if (asFloat(v, f)) v = f;
    }
    // Lets 1 and 0 be typed for true and false; assignJson itself takes just JSON booleans.
    if (type.kind == FieldKind::Bool && v.is_number_integer()) v = v.get<int>() != 0;
    // A string field wants the characters typed, not what they parse to: 42 is stored as the text
    // "42". Text in double quotes has already become a string and loses its quotes.
    if (type.kind == FieldKind::String && !v.is_string()) v = text;
    // Paths are looked up with findObject, so typed text can set references and event bindings,
    // which a data asset cannot.
    RefResolver resolver{[](const std::string& path) { return findObject(path); }};
    return assignJson(field, type, v, &resolver, error);
}

// The strict form, used for bindings: 3 becomes an int and 3.0 a float, null an empty argument,
// and an array or object is refused. On failure arg keeps its value.
bool jsonToArg(const json& v, OpArg& arg, std::string& error) {
    if (v.is_null()) {
        arg = {};
        return true;
    }
    // Just these two kinds go to the lenient overload. Numbers are handled below, so that one out
    // of range is reported instead of being converted or dropped.
    if (v.is_boolean() || v.is_string()) {
        arg = jsonToArg(v);
        return true;
    }
    if (v.is_number_integer()) {
        int i = 0;
        if (!asInt(v, i)) {
            error = wholeNumberWanted(v);
            return false;
        }
        arg = i;
        return true;
    }
    if (v.is_number()) {
        float f = 0;
        if (!asFloat(v, f)) {
            error = fmt::format("expected a number a float holds (within ±3.4e38), got {}", shownJson(v));
            return false;
        }
        arg = f;
        return true;
    }
    error = fmt::format("expected a number, true or false, or a text, got {}", shownJson(v));
    return false;
}

// Counts arrays and objects, empty ones too, as one level each: [[1]] is deeper than 1 but not
// deeper than 2. The recursion ends when levels runs out, so even a very deep value costs few
// stack frames.
bool nestsDeeper(const json& v, int levels) {
    if (!v.is_structured()) return false;
    if (levels <= 0) return true;
    for (const auto& inner : v)
        if (nestsDeeper(inner, levels - 1)) return true;
    return false;
}

std::string shownJson(const json& v) {
    constexpr std::size_t kLongest = 80;
    if (nestsDeeper(v, 4)) return v.is_array() ? "[[[[...]]]]" : "{... nested ...}";
    std::string text = v.dump();
    // Cuts to 77 bytes plus three dots, so an error message quotes at most 80.
    if (text.size() > kLongest) text = text.substr(0, kLongest - 3) + "...";
    return text;
}

// The lenient form, with no error to report. A whole number too big for an int falls through to
// float, so 3000000000 becomes a float; null, arrays, objects and numbers beyond float give an
// empty argument.
OpArg jsonToArg(const json& v) {
    if (v.is_boolean()) return v.get<bool>();
    // Tried before float, since is_number() is true for integers too and 3 would otherwise arrive
    // as a float.
    if (int i = 0; v.is_number_integer() && asInt(v, i)) return i;
    if (float f = 0; v.is_number() && asFloat(v, f)) return f;
    if (v.is_string()) return v.get<std::string>();
    return {};
}

}  // namespace hb::engine
