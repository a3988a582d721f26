// Automation for drawing:
//   screenshot FILE              saves the current frame as PNG, from the window or, headless,
//                                drawn off-screen on demand
//   expect pixel U V COLOUR      the frame's colour at U, V (0 to 1 from the top-left) is
//                                within 0.3 a channel of COLOUR ("#rrggbb")
//   expect material TARGET COLOUR
//                                the colour TARGET's mesh renderer shows (main colour times
//                                tint), to the nearest of 255 steps a channel
//   expect pixelof TARGET X Y Z COLOUR
//                                the same where the drawing camera sees the point X Y Z of
//                                TARGET's own space (0 0 0 its origin); fails when that point
//                                is off the frame or behind the camera
#include <charconv>
#include <cmath>
#include <filesystem>
#include <fmt/format.h>

#include "engine/ScriptCommands.h"
#include "engine/World.h"
#include "engine/render/Renderer.h"
#include "engine/ScriptTargets.h"
#include "platform/GameObject.h"
#include "platform/Render.h"

namespace hb::engine {

namespace {

// A share of the full 0 to 255 range: 0.3 * 255 is 76.5, cut to 76 where it is used, so a channel
// 76 steps off still matches and one 77 off does not.
constexpr float kChannelTolerance = 0.3f;

// Saves through Renderer::screenshot, which reuses the last frame while drawing is started and
// otherwise draws one for the picture.
CommandResult screenshot(ScriptContext& ctx, const std::vector<std::string>& args) {
    if (args.size() != 1) return CommandResult::error("screenshot needs one file name");
    const std::filesystem::path path(unquote(args[0]));
    std::error_code ec;
    // With an error code passed in, a folder that cannot be made does not throw. The code is not
    // read here: the save below then fails and reports it.
    if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ec);
    if (!ctx.world.system<Renderer>().screenshot(path.string()))
        return CommandResult::failed("screenshot " + path.string() + " could not be saved (see the log)");
    return CommandResult::done();
}

// Declared ahead of its definition because both pixel expectations end in it.
CommandResult comparePixel(ScriptContext& ctx, float u, float v, const int want[3], const std::string& where,
                           const std::string& wanted);

CommandResult expectPixel(ScriptContext& ctx, const std::vector<std::string>& args) {
    float u = 0, v = 0;
    int want[3];
    // The count is tested first, so the indexing after it never runs past the end of the
    // arguments.
    if (args.size() != 3 || !parseScriptUnit(args[0], u) || !parseScriptUnit(args[1], v) ||
        !parseHexColour(unquote(args[2]), want))
        return CommandResult::error("expect pixel U V \"#rrggbb\" with U and V from 0 to 1");
    return comparePixel(ctx, u, v, want, fmt::format("pixel at {} {}", args[0], args[1]), unquote(args[2]));
}

// Projects the point through the drawing camera to a place in the frame, then leaves the colour
// test to comparePixel.
CommandResult expectPixelOf(ScriptContext& ctx, const std::vector<std::string>& args) {
    Vec3 local{0, 0, 0};
    int want[3];
    if (args.size() != 5 || !parseScriptFloat(args[1], local.x) || !parseScriptFloat(args[2], local.y) ||
        !parseScriptFloat(args[3], local.z) || !parseHexColour(unquote(args[4]), want))
        return CommandResult::error("expect pixelof TARGET X Y Z \"#rrggbb\"");
    std::string error;
    GameObject* target = resolveTarget(args[0], error);
    if (!target) return CommandResult::error(error);
    // Drawing once first settles the camera the frame is drawn from.
    auto& renderer = ctx.world.system<Renderer>();
    renderer.capture();
    Camera* camera = Camera::drawing();
    if (!camera) return CommandResult::failed("expect pixelof: no camera draws the frame");
    // The fourth component 1 makes the object's position count as well as its rotation and scale.
    const Vec3 world{target->transform.localToWorld() * Vec4(local, 1)};
    const Vec3 seen = camera->worldToViewportPoint(world);
    // z is the distance ahead of the camera, so zero or less is rejected even when x and y fall
    // inside the frame. The edges 0 and 1 themselves are accepted.
    if (seen.z <= 0 || seen.x < 0 || seen.x > 1 || seen.y < 0 || seen.y > 1)
        return CommandResult::failed(
            fmt::format("{} {} {} {} is not in the frame (viewport {:.2f} {:.2f}, {:.1f} m ahead)", args[0], args[1],
                        args[2], args[3], seen.x, seen.y, seen.z));
    // Viewport y grows upwards while V counts down from the top, hence the flip: a point at y 0.25
    // is read at V 0.75.
    return comparePixel(ctx, seen.x, 1 - seen.y, want, fmt::format("{} seen at {:.2f} {:.2f}", args[0], seen.x, 1 - seen.y),
                        unquote(args[4]));
}

CommandResult comparePixel(ScriptContext& ctx, float u, float v, const int want[3], const std::string& where,
                           const std::string& wanted) {
    // The image is empty when no GL context can be had, so this must be tested before a pixel is
    // read.
    Image image = ctx.world.system<Renderer>().capture();
    if (image.rgba.empty()) return CommandResult::failed("expect pixel: no drawing available");
    // U of exactly 1 would land one past the last column: at width 1280 it gives 1280, brought
    // back to 1279. U 0.5 gives column 640.
    const int x = std::min(static_cast<int>(u * static_cast<float>(image.width)), image.width - 1);
    const int y = std::min(static_cast<int>(v * static_cast<float>(image.height)), image.height - 1);
    const std::uint8_t* p = image.at(x, y);
    bool close = true;
    for (int i = 0; i < 3; ++i)
        close = close && std::abs(p[i] - want[i]) <= static_cast<int>(kChannelTolerance * 255);
    return CommandResult::check(close,
                                fmt::format("{} is #{:02x}{:02x}{:02x}, expected {}", where, p[0], p[1], p[2], wanted));
}

// Works from the material's values and draws nothing, so it needs no GL, and light, fog and the
// camera play no part.
CommandResult expectMaterial(ScriptContext&, const std::vector<std::string>& args) {
    int want[3];
    if (args.size() != 2 || !parseHexColour(unquote(args[1]), want))
        return CommandResult::error("expect material TARGET \"#rrggbb\"");
    std::string error;
    GameObject* target = resolveTarget(args[0], error);
    if (!target) return CommandResult::error(error);
    auto* renderer = target->getComponent<MeshRenderer>();
    if (!renderer) return CommandResult::error(fmt::format("expect material: {} has no MeshRenderer", args[0]));
    const Color m = renderer->material.color, tint = renderer->material.tintColor;
    // Alpha is fixed at 1 and takes no part in the comparison.
    const Color c{m.r * tint.r, m.g * tint.g, m.b * tint.b, 1};
    // Rounded, not cut: 0.5 * 255 is 127.5 and becomes 128.
    const int got[3] = {static_cast<int>(std::lround(c.r * 255)), static_cast<int>(std::lround(c.g * 255)),
                        static_cast<int>(std::lround(c.b * 255))};
    bool same = true;
    // One step of slack absorbs rounding: 128 matches a wanted 127 or 129, but not 126.
    for (int i = 0; i < 3; ++i) same = same && std::abs(got[i] - want[i]) <= 1;
    return CommandResult::check(same, fmt::format("{} shows #{:02x}{:02x}{:02x}, expected {}", args[0], got[0], got[1],
                                                  got[2], unquote(args[1])));
}

// Initialising these constants registers the commands before any script can run; nothing reads
// their values, hence maybe_unused.
[[maybe_unused]] const bool kScreenshot =
    registerScriptCommand({"screenshot", "screenshot FILE", "saves the frame as PNG", 1, 1, screenshot});
[[maybe_unused]] const bool kPixel =
    registerScriptExpectation({"pixel", "expect pixel U V \"#rrggbb\"", "the frame's colour at U V", 3, expectPixel});
[[maybe_unused]] const bool kMaterial = registerScriptExpectation(
    {"material", "expect material TARGET \"#rrggbb\"", "the colour a renderer shows", 2, expectMaterial});
// The 5 agrees with the count expectPixelOf checks: the target, three coordinates and the colour.
[[maybe_unused]] const bool kPixelOf =
    registerScriptExpectation({"pixelof", "expect pixelof TARGET X Y Z \"#rrggbb\"",
                               "the frame's colour where a point of TARGET is drawn", 5, expectPixelOf});

}  // namespace
}  // namespace hb::engine
