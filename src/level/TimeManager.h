#pragma once
// The clock of the vehicle levels: counts the level's time limit down while the level runs,
// shows it as hours, minutes and seconds, ticks near the end and reports the time-out to the
// level run controller. It also offers the cash operation that adds an amount to the saved cash.
#include <memory>
#include <string>

#include "platform/Component.h"

namespace hb {

class Text;
class AudioSource;
class gameEmpire;
class GameManager;

class TimeManager : public hb::Component {
public:
    // Holds the countdown; set by every panel and cleared on start and resume. Survives scene
    // loads, so a finished level's clock stays held until the next objective screen closes.
    static inline bool isTimerPaused = true;
    std::shared_ptr<gameEmpire> mgameEmpire;  // source of the time limits
    hb::Ref<GameManager> mGameManager;         // receives the time-out
    hb::Ref<hb::Text> timeText;
    // Remaining seconds of the current level; keeps the old value until the next clock starts.
    static inline float maxTime = 120;
    bool timeDown = false;  // the ticking has been started
    hb::Ref<hb::AudioSource> tickSound;
    float tickSoundStartAt = 0;  // remaining seconds below which the ticking starts
    std::string str;             // the last formatted time
    int cash = 0;                // the last total written by updatePlayerCash

    void start() override;
    void update() override;

    void updatePlayerCash(int cashEarnd);
    // Kept for the level run controller, which calls it on the way to the next level.
    void setPlayerCash();
    void timeDownSound();

    static void describe(hb::Describer<TimeManager>& d);

private:
    void showTime();  // maxTime in timeText, as hours, minutes and seconds
};

}  // namespace hb
