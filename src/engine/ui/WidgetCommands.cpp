// Automation for widgets, used as a player would:
//   pick TARGET INDEX          picks option INDEX of the drop-down on TARGET (runs its bindings)
//   slide TARGET VALUE         drags the slider or scroll bar on TARGET to VALUE (0 to 1)
//   expect value TARGET VALUE  the drop-down's index, the slider's or scroll bar's value, or the
//                              paged scroll view's page on TARGET
//   where TARGET               prints "where TARGET X Y W H": where the widget is drawn this
//                              frame, in frame pixels from the top-left (a window's own pixels),
//                              so a player program outside knows where to click
//   where control NAME         the same for one of the on-screen driving controls: throttle,
//                              brake, handbrake, left, right, or the square round the wheel
// Like `click`, pick and slide fail unless the widget is active, switched on and interactable.
#include <cmath>
#include <ostream>
#include <string>

#include <fmt/format.h>

#include "engine/ScriptCommands.h"
#include "engine/ScriptTargets.h"
#include "engine/ui/DrivingControls.h"
#include "engine/ui/WidgetInput.h"
#include "engine/ui/WidgetTree.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/PagedScrollView.h"
#include "platform/ui/Scrollbar.h"
#include "platform/ui/Slider.h"

namespace hb::engine {

namespace {

CommandResult notUsable(const std::string& target) {
    return CommandResult::failed(fmt::format("{} is not active or not interactable: a player cannot use it", target));
}

CommandResult pick(ScriptContext&, const std::vector<std::string>& args) {
    float index = 0;
    if (args.size() != 2 || !parseScriptFloat(args[1], index) || index != std::floor(index))
        return CommandResult::error("usage: pick TARGET INDEX");
    std::string error;
    GameObject* o = resolveTarget(args[0], error);
    if (!o) return CommandResult::error(error);
    auto* list = o->getComponent<Dropdown>();
    if (!list) return CommandResult::error(fmt::format("{} has no drop-down", args[0]));
    if (!list->isUsable()) return notUsable(args[0]);
    // Compared before it becomes an int: 1e10 is a whole number, but no int holds it.
    if (index < 0 || index >= static_cast<float>(list->options.length()))
        return CommandResult::error(
            fmt::format("{} has no option {} ({} options)", args[0], args[1], list->options.length()));
    const int i = static_cast<int>(index);
    list->press();
    list->select(i);
    return CommandResult::done();
}

CommandResult slide(ScriptContext&, const std::vector<std::string>& args) {
    float v = 0;
    if (args.size() != 2 || !parseScriptFloat(args[1], v)) return CommandResult::error("usage: slide TARGET VALUE");
    std::string error;
    GameObject* o = resolveTarget(args[0], error);
    if (!o) return CommandResult::error(error);
    if (auto* s = o->getComponent<Slider>()) {
        if (!s->isUsable()) return notUsable(args[0]);
        s->slide(v);
        return CommandResult::done();
    }
    if (auto* b = o->getComponent<Scrollbar>()) {
        if (!b->isUsable()) return notUsable(args[0]);
        b->slide(v);
        return CommandResult::done();
    }
    return CommandResult::error(fmt::format("{} has no slider or scroll bar", args[0]));
}

CommandResult expectValue(ScriptContext&, const std::vector<std::string>& args) {
    float want = 0;
    if (!parseScriptFloat(args[1], want)) return CommandResult::error("usage: expect value TARGET NUMBER");
    std::string error;
    GameObject* o = resolveTarget(args[0], error);
    if (!o) return CommandResult::error(error);
    float have = 0;
    if (auto* d = o->getComponent<Dropdown>()) have = static_cast<float>(d->value);
    else if (auto* s = o->getComponent<Slider>()) have = s->value;
    else if (auto* b = o->getComponent<Scrollbar>()) have = b->value;
    else if (auto* p = o->getComponent<PagedScrollView>()) have = static_cast<float>(p->currentPage());
    else
        return CommandResult::error(fmt::format("{} has no widget with a value", args[0]));
    return CommandResult::check(std::abs(have - want) <= 1e-4f,
                                fmt::format("value of {} is {}, expected {}", args[0], have, args[1]));
}

// The rectangle of one of the driving controls by its name, false for no such control.
bool controlRect(const std::string& name, int fw, int fh, Rect& out) {
    const ui::DrivingLayout l = ui::DrivingLayout::of(fw, fh);
    if (name == "throttle") out = l.throttle;
    else if (name == "brake") out = l.brake;
    else if (name == "handbrake") out = l.handbrake;
    else if (name == "left") out = l.left;
    else if (name == "right") out = l.right;
    else if (name == "wheel") out = {l.wheelX - l.wheelRadius, l.wheelY - l.wheelRadius, 2 * l.wheelRadius, 2 * l.wheelRadius};
    else return false;
    return true;
}

CommandResult where(ScriptContext& ctx, const std::vector<std::string>& args) {
    int fw = 0, fh = 0;
    WidgetInput::frameSize(fw, fh);
    Rect r;
    std::string name;
    if (args.size() == 2 && args[0] == "control") {
        if (!controlRect(args[1], fw, fh, r))
            return CommandResult::error(fmt::format(
                "where control: no control \"{}\" (throttle, brake, handbrake, left, right, wheel)", args[1]));
        name = "control " + args[1];
    } else if (args.size() == 1) {
        std::string error;
        GameObject* o = resolveTarget(args[0], error);
        if (!o) return CommandResult::error(error);
        bool placed = false;
        for (const auto& w : ui::placeWidgets(ctx.world, fw, fh))
            if (w.object == o) {
                r = w.rect;
                placed = true;
            }
        if (!placed) return CommandResult::failed(fmt::format("{} is not on the screen", args[0]));
        name = args[0];
    } else {
        return CommandResult::error("usage: where TARGET | where control NAME");
    }
    if (ctx.out)
        *ctx.out << fmt::format("where {} {:.1f} {:.1f} {:.1f} {:.1f}", name, r.x, r.y, r.width, r.height) << std::endl;
    return CommandResult::done();
}

[[maybe_unused]] const bool kPick =
    registerScriptCommand({"pick", "pick TARGET INDEX", "picks option INDEX of a drop-down", 2, 2, pick});
[[maybe_unused]] const bool kSlide =
    registerScriptCommand({"slide", "slide TARGET VALUE", "moves a slider or scroll bar to VALUE", 2, 2, slide});
[[maybe_unused]] const bool kWhere =
    registerScriptCommand({"where", "where TARGET | where control NAME",
                           "prints the rectangle a widget or driving control is drawn in", 1, 2, where});
[[maybe_unused]] const bool kValue = registerScriptExpectation(
    {"value", "expect value TARGET NUMBER", "the value of a slider, scroll bar or drop-down", 2, expectValue});

}  // namespace
}  // namespace hb::engine
