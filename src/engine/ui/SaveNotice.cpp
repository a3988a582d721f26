/*
 * Shows a strip for a limited time when the world's preferences report a save problem.
 * saveNoticeText() decides whether there is something to say and paintSaveNotice() draws it.
 * Asking for the text also starts the clock, which is kept in the world's SaveNotice.
 */
#include "engine/ui/SaveNotice.h"

#include <algorithm>
#include <cctype>
#include <string>

#include <imgui.h>

#include "engine/PrefStore.h"

namespace hb::engine::ui {

std::string saveNoticeText(World& world) {
    const std::string& problem = world.prefs().saveProblem();
    if (problem.empty()) return {};
    auto& notice = world.system<SaveNotice>();
    const double now = world.clock().unscaledTime;
    // A negative value means not shown yet, so time counts from the first call that finds a
    // problem.
    if (notice.shownSince < 0) notice.shownSince = now;
    if (now - notice.shownSince > SaveNotice::kSeconds) return {};
    std::string reason = problem;
    // The empty check above guarantees a first character; the unsigned cast is needed because
    // toupper is undefined for negative values.
    reason[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(reason[0])));
    return "Progress cannot be saved\n" + reason + ".";
}

void paintSaveNotice(ImDrawList& list, const Fonts& fonts, int frameWidth, int frameHeight, World& world) {
    const std::string text = saveNoticeText(world);
    if (text.empty()) return;
    // A strip across the top centre, sized with the frame like the game's own panels.
    const float s = std::max(0.5f, static_cast<float>(frameHeight) / 720.0f);
    // A 400 x 720 frame gives 380, leaving 10 pixels on each side.
    const float width = std::min(static_cast<float>(frameWidth) - 20 * s, 620 * s);
    const Rect strip{(static_cast<float>(frameWidth) - width) / 2, 12 * s, width, 78 * s};
    list.AddRectFilled({strip.x, strip.y}, {strip.xMax(), strip.yMax()},
                       packColor(Color{0.55f, 0.1f, 0.08f, 1}), 10 * s);
    list.AddRect({strip.x, strip.y}, {strip.xMax(), strip.yMax()}, packColor(Color::white(), 0.8f), 10 * s, 0,
                 2 * s);
    drawText(list, fonts, strip, text, 24 * s, Color::white(), TextAlignment::MiddleCenter);
}

}  // namespace hb::engine::ui
