// Automation for the application services:
//   expect url "ADDRESS"      the last web address opened is ADDRESS ("" when none was)
//   expect shared "TEXT"      the last text given to the share call is TEXT; its line feeds
//                             are written \\n in the script ("Haulbay\\nhttps://...")
//   online on|off             headless: the internet becomes reachable or not from now on
#include <fmt/format.h>

#include "engine/ScriptCommands.h"
#include "engine/services/AppServices.h"

namespace hb::engine {

namespace {

CommandResult lastIs(const std::vector<std::string>& list, const std::string& want, const char* what) {
    const std::string have = list.empty() ? std::string() : list.back();
    return CommandResult::check(have == want, fmt::format("last {} is \"{}\", expected \"{}\"", what, have, want));
}

CommandResult expectUrl(ScriptContext& ctx, const std::vector<std::string>& args) {
    return lastIs(ctx.world.system<AppServices>().opened, unquote(args[0]), "web address opened");
}

// Script strings hold no line feeds, so shared texts are compared with theirs written out.
std::string writtenOut(const std::string& text) {
    std::string out;
    for (char c : text) out += c == '\n' ? std::string("\\n") : std::string(1, c);
    return out;
}

CommandResult expectShared(ScriptContext& ctx, const std::vector<std::string>& args) {
    const auto& shared = ctx.world.system<AppServices>().shared;
    std::vector<std::string> written;
    for (const auto& s : shared) written.push_back(writtenOut(s));
    return lastIs(written, unquote(args[0]), "text shared");
}

CommandResult online(ScriptContext& ctx, const std::vector<std::string>& args) {
    if (args.size() != 1 || (args[0] != "on" && args[0] != "off")) return CommandResult::error("usage: online on|off");
    ctx.world.setOnline(args[0] == "on");
    return CommandResult::done();
}

[[maybe_unused]] const bool kOnline = registerScriptCommand(
    {"online", "online on|off", "headless: whether the internet counts as reachable from now on", 1, 1, online});
[[maybe_unused]] const bool kUrl =
    registerScriptExpectation({"url", "expect url \"ADDRESS\"", "the last web address opened", 1, expectUrl});
[[maybe_unused]] const bool kShared = registerScriptExpectation(
    {"shared", "expect shared \"TEXT\"", "the last text given to the share call", 1, expectShared});

}  // namespace
}  // namespace hb::engine
