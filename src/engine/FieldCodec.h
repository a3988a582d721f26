#pragma once
// Reading and writing described fields: from scene JSON, from a script's text, and back to
// text for `print` and `expect field`.
#include <functional>
#include <memory>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "platform/Describe.h"

namespace hb::engine {

// Finds the object (and the component) a reference names while a scene is built.
struct RefResolver {
    // Returns the object for `path`, or nullptr.
    std::function<GameObject*(const std::string& path)> object;
};

// Assigns `value` to the field at `field` of type `type`; on failure returns false with a
// message (without the location, which the caller adds).
bool assignJson(void* field, const FieldType& type, const nlohmann::json& value,
                const RefResolver* refs, std::string& error);
// The value as text: numbers, true/false, "quoted strings", [x, y, z], object paths.
std::string printField(void* field, const FieldType& type);
// Parses script text (a number, true/false, a "quoted" or bare string, x y z) into the field.
bool assignText(void* field, const FieldType& type, const std::string& text, std::string& error);
// The text as a JSON value, as scripts write them.
nlohmann::json textToJson(const std::string& text);
// Converts script or scene text into an operation argument.
OpArg jsonToArg(const nlohmann::json& value);
// The same, refusing what no operation takes: lists, records and numbers out of range.
bool jsonToArg(const nlohmann::json& value, OpArg& arg, std::string& error);

// How deep a field's value may nest (lists of lists, records in lists): far more than any
// field needs, and little enough that reading and reporting it stays off the edge of the stack.
constexpr int kMaxValueDepth = 16;
// True when `value` nests more than `levels` deep (a plain number or text is depth 0). Looks
// no deeper than that, so it is safe on any value.
bool nestsDeeper(const nlohmann::json& value, int levels);
// The value for a message: its JSON when short and shallow, else abridged.
std::string shownJson(const nlohmann::json& value);

}  // namespace hb::engine
