/*
 * Cycles or picks a promotional picture and opens the matching page on request. GameIndex ties the
 * two together: ShowRandomAds chooses it, and DownloadBtnClick uses it to index the list of pages,
 * so both lists must keep the same order.
 */
#include "ads/GameAds.h"

#include "menus/ConnectionavailabiltyModified.h"
#include "platform/Application.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Random.h"

namespace hb {

void GameAds::start() {
    Ad = Ref<Image>(getComponent<Image>());
    // The last valid index, not the count: four pictures give 3, and an empty list gives -1.
    TotalAds = AllAdsTextures.length() - 1;
    // Random mode picks once and keeps that picture. Otherwise the first change comes after 5
    // seconds, and until then the Image keeps what the scene gave it.
    if (RandomMode) ShowRandomAds();
    else invokeRepeating("ShowRandomAds", 5, 5);
}

void GameAds::ShowRandomAds() {
    if (AllAdsTextures.empty()) {
        Log::warning(gameObject().path() + ": GameAds has no pictures to show");
        return;
    }
    // In turn, four pictures run 1, 2, 3, 0 from a starting index of 0.
    if (RandomMode) GameIndex = Random::range(0, TotalAds + 1);
    else GameIndex = GameIndex < TotalAds ? GameIndex + 1 : 0;
    if (!Ad) {
        Log::warning(gameObject().path() + ": GameAds needs an Image on its own object");
        return;
    }
    Ad->sprite = AllAdsTextures[GameIndex];
}

void GameAds::DownloadBtnClick() {
    ConnectionavailabiltyModified* net = ConnectionavailabiltyModified::share.tryGet();
    if (!net) {
        Log::warning(gameObject().path() + ": GameAds finds no ConnectionavailabiltyModified to ask for a connection");
        return;
    }
    if (!net->InternetConectionAvailable()) {
        net->ShowNonetworkPanel();
        return;
    }
    // The page list is filled separately and may be shorter than the picture list, so the index is
    // checked against it.
    if (GameIndex < 0 || GameIndex >= AllGamesURL.length()) {
        Log::warning(gameObject().path() + ": GameAds has no store page for picture " + std::to_string(GameIndex));
        return;
    }
    Application::openURL(AllGamesURL[GameIndex]);
}

void GameAds::describe(Describer<GameAds>& d) {
    d.field("AllAdsTextures", &GameAds::AllAdsTextures);
    d.field("AllGamesURL", &GameAds::AllGamesURL);
    d.field("GameIndex", &GameAds::GameIndex);
    d.field("TotalAds", &GameAds::TotalAds);
    d.field("Ad", &GameAds::Ad);
    d.field("RandomMode", &GameAds::RandomMode);
    d.op("ShowRandomAds", &GameAds::ShowRandomAds);
    d.op("DownloadBtnClick", &GameAds::DownloadBtnClick);
}
HB_COMPONENT(GameAds);

}  // namespace hb
