/*
 * Rates a finished run each time its object is enabled. onEnable takes the time left and the crash
 * count from static fields of the clock and the run report, and starsFor turns them into one to
 * three stars. The result is saved only if it beats the stored best, and that happens before the
 * labels are written, because the best label reads the save back.
 */
#include "level/LevelStars.h"

#include <algorithm>

#include <fmt/format.h>

#include "level/PlayerPositionManager.h"
#include "level/RunReport.h"
#include "level/TimeManager.h"
#include "level/gameEmpire.h"
#include "platform/Log.h"
#include "platform/Prefs.h"
#include "platform/ui/Text.h"

namespace hb {

namespace {
constexpr int kLevels = 10;
constexpr int kMaxStars = 3;
}  // namespace

// With a limit of 100 and a spare share of 0.25, 20 seconds left and one crash give 3 - 1 - 1 = 1.
// A limit of 0 skips the time test.
int LevelStars::starsFor(float timeLeft, float timeLimit, int crashes, float spare) {
    int s = kMaxStars;
    if (timeLimit > 0 && timeLeft < spare * timeLimit) --s;
    s -= std::max(crashes, 0);
    return std::clamp(s, 1, kMaxStars);
}

std::string LevelStars::keyFor(int level) { return fmt::format("levelStars{}", level + 1); }

// 0 means no stars saved yet; the clamp holds an out-of-range save to what starLine can draw.
int LevelStars::best(int level) { return std::clamp(hb::Prefs::getInt(keyFor(level)), 0, kMaxStars); }

std::string LevelStars::starLine(int n) {
    std::string s;
    for (int k = 0; k < kMaxStars; ++k) s += k < n ? "\u2605" : "\u2606";
    return s;
}

void LevelStars::onEnable() {
    const int level = PlayerPositionManager::currentLevel;
    // Stays 0 when the level has no time limit listed, so time then costs no star.
    float limit = 0;
    if (mgameEmpire && level >= 0 && level < mgameEmpire->levelTimes.length())
        limit = static_cast<float>(mgameEmpire->levelTimes[level]);
    stars = starsFor(TimeManager::maxTime, limit, RunReport::crashes, spareShare);
    bool newBest = false;
    if (level >= 0 && level < kLevels) {
        const int before = best(level);
        if (stars > before) {
            hb::Prefs::setInt(keyFor(level), stars);
            // A first finish is saved but not announced; only beating an earlier result counts as
            // new.
            newBest = before > 0;
        }
    }
    hb::Log::info(fmt::format("Level {} finished with {} stars ({:.0f} s left of {:.0f}, {} crashes)", level + 1,
                              stars, TimeManager::maxTime, limit, RunReport::crashes));
    if (hb::Text* t = starsText.tryGet()) t->text = starLine(stars);
    if (hb::Text* t = bestText.tryGet()) {
        const int b = level >= 0 && level < kLevels ? best(level) : stars;
        t->text = newBest ? std::string("New best!") : fmt::format("Best {}", starLine(b));
    }
}

void LevelStars::describe(hb::Describer<LevelStars>& d) {
    d.field("mgameEmpire", &LevelStars::mgameEmpire);
    d.field("starsText", &LevelStars::starsText);
    d.field("bestText", &LevelStars::bestText);
    d.field("spareShare", &LevelStars::spareShare);
    d.field("stars", &LevelStars::stars);
}
HB_COMPONENT(LevelStars);

}  // namespace hb
