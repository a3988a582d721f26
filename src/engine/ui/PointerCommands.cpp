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
        return CommandResult::error("tap U V with U and V from 0 to 1");
    pointers::press(kScriptFinger, u, v);
    ctx.runFrame();
    pointers::release(kScriptFinger, u, v);
    ctx.runFrame();
    return CommandResult::done();
}

CommandResult pointer(ScriptContext&, const std::vector<std::string>& args) {
    float u = 0, v = 0;
    int finger = static_cast<int>(kScriptFinger);
    const bool sized = args.size() == 3 || args.size() == 4;
    if (!sized || !parseScriptUnit(args[1], u) || !parseScriptUnit(args[2], v) ||
        (args.size() == 4 && (std::from_chars(args[3].data(), args[3].data() + args[3].size(), finger).ec !=
                                  std::errc() || finger < 1)))
        return CommandResult::error("pointer down|move|up U V [FINGER] with U and V from 0 to 1");
    if (args[0] == "down") pointers::press(finger, u, v);
    else if (args[0] == "move") pointers::move(finger, u, v);
    else if (args[0] == "up") pointers::release(finger, u, v);
    else
        return CommandResult::error("pointer down|move|up U V [FINGER]");
    return CommandResult::done();
}

[[maybe_unused]] const bool kTap =
    registerScriptCommand({"tap", "tap U V", "a finger taps the screen at U V (0 to 1 from the top-left)", 2, 2, tap});
[[maybe_unused]] const bool kPointer = registerScriptCommand(
    {"pointer", "pointer down|move|up U V [FINGER]", "one step of a finger or the mouse", 3, 4, pointer});

}  // namespace
}  // namespace hb::engine
