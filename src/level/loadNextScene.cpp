/*
 * Handles front-screen buttons: two load a scene by fixed index and one switches the reward panel
 * on. The handlers keep no state and can run in any order, but DailyRewardPanel must be set before
 * its handler is used.
 */
#include "level/loadNextScene.h"

#include "platform/SceneManager.h"

namespace hb {

void loadNextScene::PlayBtnClick() { hb::SceneManager::loadScene(2); }
void loadNextScene::BackBtnClick() { hb::SceneManager::loadScene(1); }
void loadNextScene::ShowDailyRewardPanel() { DailyRewardPanel->setActive(true); }
void loadNextScene::RevealAchievement(int) {}

void loadNextScene::describe(hb::Describer<loadNextScene>& d) {
    d.field("DailyRewardPanel", &loadNextScene::DailyRewardPanel);
    d.op("PlayBtnClick", &loadNextScene::PlayBtnClick);
    d.op("BackBtnClick", &loadNextScene::BackBtnClick);
    d.op("ShowDailyRewardPanel", &loadNextScene::ShowDailyRewardPanel);
    d.op("RevealAchievement", &loadNextScene::RevealAchievement);
}
HB_COMPONENT(loadNextScene);

}  // namespace hb
