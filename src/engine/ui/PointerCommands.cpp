// Automation for the screen's pointers, placed as fractions of the frame from its top-left
// corner, as a finger or the mouse would touch it:
//   tap U V                       presses and lets go on the next frame (a click, a tap)
//   pointer down|move|up U V [N]  finger N (default 1) touches, slides, leaves (dragging the
//                                 steering wheel, holding a pedal)
#include <charconv>

#include "engine/ScriptCommands.h"
#include "engine/ui/Pointers.h"

namespace hb::engine {

namespace {

constexpr std::int64_t kScriptFinger = 1;

CommandResult tap(ScriptContext& ctx, const std::vector<std::string>& args) {
    float u = 0, v = 0;
    if (args.size() != 2 || !parseScriptUnit(args[0], u) || !parseScriptUnit(args[1], v))
        return {false, false, "tap U V with U and V from 0 to 1"};
    pointers::press(kScriptFinger, u, v);
    ctx.runFrame();
    pointers::release(kScriptFinger, u, v);
    ctx.runFrame();
    return {};
}

CommandResult pointer(ScriptContext&, const std::vector<std::string>& args) {
    float u = 0, v = 0;
    int finger = static_cast<int>(kScriptFinger);
    const bool sized = args.size() == 3 || args.size() == 4;
    if (!sized || !parseScriptUnit(args[1], u) || !parseScriptUnit(args[2], v) ||
        (args.size() == 4 && (std::from_chars(args[3].data(), args[3].data() + args[3].size(), finger).ec !=
                                  std::errc() || finger < 1)))
        return {false, false, "pointer down|move|up U V [FINGER] with U and V from 0 to 1"};
    if (args[0] == "down") pointers::press(finger, u, v);
    else if (args[0] == "move") pointers::move(finger, u, v);
    else if (args[0] == "up") pointers::release(finger, u, v);
    else return {false, false, "pointer down|move|up U V [FINGER]"};
    return {};
}

[[maybe_unused]] const bool kTap = registerScriptCommand("tap", tap);
[[maybe_unused]] const bool kPointer = registerScriptCommand("pointer", pointer);

}  // namespace
}  // namespace hb::engine
