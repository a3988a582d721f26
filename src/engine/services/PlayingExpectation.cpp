// Automation for sound:
//   expect playing TARGET true|false   the audio source on TARGET is playing (the listener's
//                                      pause switch does not count; a paused source does not play)
#include <fmt/format.h>

#include "engine/ScriptCommands.h"
#include "engine/ScriptTargets.h"
#include "platform/AudioSource.h"

namespace hb::engine {

namespace {

CommandResult expectPlaying(ScriptContext&, const std::vector<std::string>& args) {
    if (args[1] != "true" && args[1] != "false") return CommandResult::error("usage: expect playing TARGET true|false");
    std::string error;
    GameObject* o = resolveTarget(args[0], error);
    if (!o) return CommandResult::error(error);
    auto* source = o->getComponent<AudioSource>();
    if (!source) return CommandResult::error(fmt::format("{} has no audio source", args[0]));
    const bool want = args[1] == "true";
    return CommandResult::check(source->isPlaying() == want, fmt::format("the audio source on {} is {}playing", args[0],
                                                                         source->isPlaying() ? "" : "not "));
}

[[maybe_unused]] const bool kPlaying = registerScriptExpectation(
    {"playing", "expect playing TARGET true|false", "whether an audio source plays", 2, expectPlaying});

}  // namespace
}  // namespace hb::engine
