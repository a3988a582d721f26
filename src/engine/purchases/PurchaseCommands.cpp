// Automation for the made-up store:
//   purchase result purchased|failed|cancelled   how the next purchases end
//   purchase message "TEXT"                      what a failed purchase says
//   purchase delay SECONDS                       how long the store takes to answer (unscaled)
//   purchase available on|off                    whether the store takes purchases at all
//   purchase reload                              reads assets/purchases.json again
//   expect purchases asked|bought N              purchases started, and ended bought, so far
#include <fmt/format.h>

#include "engine/ScriptCommands.h"
#include "engine/purchases/PurchaseSimulator.h"

namespace hb::engine::purchases {

namespace {

CommandResult purchaseCommand(ScriptContext& ctx, const std::vector<std::string>& a) {
    PurchaseSimulator& sim = ctx.world.system<PurchaseSimulator>();
    const std::string what = a.empty() ? std::string() : a[0];
    if (what == "result" && a.size() == 2) {
        if (!parseResult(a[1], sim.settings().result))
            return CommandResult::error(
                fmt::format("purchase result: \"{}\" is not purchased, failed or cancelled", a[1]));
        return CommandResult::done();
    }
    if (what == "message" && a.size() == 2 && !unquote(a[1]).empty()) {
        sim.settings().failMessage = unquote(a[1]);
        return CommandResult::done();
    }
    if (what == "delay" && a.size() == 2) {
        float seconds = -1;
        if (!parseScriptFloat(a[1], seconds) || seconds < 0 || seconds > 3600)
            return CommandResult::error(
                fmt::format("purchase delay: \"{}\" is not a number of seconds from 0 to 3600", a[1]));
        sim.settings().answerSeconds = seconds;
        return CommandResult::done();
    }
    if (what == "available" && a.size() == 2 && (a[1] == "on" || a[1] == "off")) {
        sim.settings().available = a[1] == "on";
        return CommandResult::done();
    }
    if (what == "reload" && a.size() == 1) {
        sim.reloadSettings();
        return CommandResult::done();
    }
    return CommandResult::error(
        fmt::format("purchase {}: unknown or incomplete (result purchased|failed|cancelled; message \"TEXT\"; "
                    "delay SECONDS; available on|off; reload)",
                    what));
}

CommandResult expectPurchases(ScriptContext& ctx, const std::vector<std::string>& a) {
    int want = 0;
    if ((a[0] != "asked" && a[0] != "bought") || !parseScriptInt(a[1], want))
        return CommandResult::error("expect purchases asked|bought N");
    const PurchaseSimulator& sim = ctx.world.system<PurchaseSimulator>();
    const int got = a[0] == "asked" ? sim.asked() : sim.bought();
    return CommandResult::check(got == want, fmt::format("purchases {}: {}, expected {}", a[0], got, want));
}

[[maybe_unused]] const bool kPurchase =
    registerScriptCommand({"purchase", "purchase result|message|delay|available|reload ...",
                           "controls the simulated in-app store", 1, 2, purchaseCommand});
[[maybe_unused]] const bool kExpectPurchases =
    registerScriptExpectation({"purchases", "expect purchases asked|bought N",
                               "purchases started, and ended bought, so far", 2, expectPurchases});

}  // namespace
}  // namespace hb::engine::purchases
