// The automation command `screenshot FILE`: saves the current frame as PNG, from the window or,
// headless, drawn off-screen on demand.
#include <filesystem>

#include "engine/ScriptCommands.h"
#include "engine/World.h"
#include "engine/render/Renderer.h"

namespace hb::engine {

namespace {

CommandResult screenshot(ScriptContext& ctx, const std::vector<std::string>& args) {
    if (args.size() != 1) return {false, false, "screenshot needs one file name"};
    const std::filesystem::path path(args[0]);
    std::error_code ec;
    if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ec);
    if (!ctx.world.system<Renderer>().screenshot(path.string()))
        return {true, true, "screenshot " + path.string() + " could not be saved (see the log)"};
    return {};
}

[[maybe_unused]] const bool kRegistered = registerScriptCommand("screenshot", screenshot);

}  // namespace
}  // namespace hb::engine
