#pragma once
// The level lock screen of the vehicle game: ten levels, the first always open, each later one
// opened by its saved flag ("levelTwo" ... "levelTen"). A level button stores the level index and
// starts the loading screen; the screen also shows the saved cash.
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/ui/Text.h"
#include "platform/ui/Scrollbar.h"

namespace hb {

class LevelLockManager : public Component {
public:
    bool isLoaded = false;
    bool isRewardLoaded = false;
    Ref<GameObject> loading;
    Ref<GameObject> backLoading;
    int levelTwo = 0;
    int levelThree = 0;
    int levelFour = 0;
    int levelFive = 0;
    int levelSix = 0;
    int levelSeven = 0;
    int levelEight = 0;
    int levelNine = 0;
    int levelTen = 0;
    Array<int> levelLocks{0, 0, 0, 0, 0, 0, 0, 0, 0};
    Ref<Scrollbar> moveSlider;
    float moveValue = 0.01f;
    // Buttons of levels 2 to 10; each has its lock overlay as its first child.
    Array<Ref<GameObject>> buttons;
    Ref<Text> totalcoins;
    int howManyUnlockedlevels = 0;
    int currentUnlocking = 0;

    // The flag keys in order: flag k opens the level with index k + 1.
    static const std::vector<std::string>& flagKeys();

    void awake() override;
    void start() override;
    void update() override;

    void getAllLevelPrefs();
    void setAllLevelPrefs();
    void lockUnlock();
    void startLevel(int levelNumber);
    void unlockLevels(int number);
    void backToMain();
    void backToShop();
    void moveLeft();
    void moveRight();
    void unlockLevel(int i);
    void showRewaredVideo() {}
    void showRewaredVideoCoins() {}
    void LoadRewardedVideo() {}
    void ShowFBRewardedVideo() {}

    static void describe(Describer<LevelLockManager>& d);

private:
    int* flagField(int k);
    // Buttons whose overlay is gone: a later pass must not remove their next child.
    std::vector<bool> overlayRemoved_;
};

}  // namespace hb
