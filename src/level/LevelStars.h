#pragma once
// The stars of a finished vehicle level, shown on the complete panel beside the cash. Three for
// a level finished with at least a quarter of its time limit left and no crash; one star less
// for finishing in the last quarter, and one less for each crash, but never fewer than one.
// The best stars of each level are kept under "levelStars1" to "levelStars10". Stars are a
// record for the player only: they change neither the pay nor what is unlocked.
#include <memory>
#include <string>

#include "platform/Component.h"

namespace hb {

class Text;
class gameEmpire;

class LevelStars : public hb::Component {
public:
    std::shared_ptr<gameEmpire> mgameEmpire;  // the time limits
    hb::Ref<hb::Text> starsText;  // "★★☆"
    hb::Ref<hb::Text> bestText;   // "Best ★★★" or "New best!"
    // The share of the time limit that must be left for "time to spare".
    float spareShare = 0.25f;
    int stars = 0;  // of the run just finished

    // Shown as the complete panel opens.
    void onEnable() override;

    static int starsFor(float timeLeft, float timeLimit, int crashes, float spareShare = 0.25f);
    // The save key of the best stars of a 0-based level index.
    static std::string keyFor(int level);
    static int best(int level);
    static std::string starLine(int stars);

    static void describe(hb::Describer<LevelStars>& d);
};

}  // namespace hb
