#pragma once
// The main menu's level panel of the template levels: per difficulty a saved count of open
// levels ("EasyLevelUnlock", "MediamLevelUnlock", "HardLevelUnlock"), a row of level buttons with
// lock images on a paged scroll view, and a choice stored under "LevelNumber" that moves on to
// the item store panel.
#include "platform/Component.h"
#include "platform/ui/PagedScrollView.h"

namespace hb {

class LevelController : public Component {
public:
    Ref<GameObject> LevelSelecPanel;
    Ref<GameObject> GameDifficultyPanel;
    Ref<GameObject> WeaponSelectionPanel;
    Array<Ref<GameObject>> LevelButtons;  // index i = level number i + 1
    Array<Ref<GameObject>> LockImages;
    int levelID = 0;
    int MaxLevel = 0;
    Ref<PagedScrollView> _HorizontalScrollSnap;

    void awake() override;
    void start() override;
    void update() override;

    void showlock();
    void LevelIndex(int level);
    void Loadlevel();
    void BackButton();

    static void describe(Describer<LevelController>& d);

private:
    // Reads "Difficulty" and applies that difficulty's counter.
    void selectCounter();
    void setStartingPage();
    // The item level n offers, kept inside the scene's item store.
    int levelItem(int n) const;
};

}  // namespace hb
