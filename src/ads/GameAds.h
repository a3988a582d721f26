#pragma once
// The menu panel that promotes the maker's other games: one picture at a time, changing every
// 5 seconds of game time (or one picked at random), and a download button that opens the shown
// game's store page when the device has a connection.
#include <string>

#include "platform/Component.h"
#include "platform/ui/Image.h"

namespace hb {

class GameAds : public Component {
public:
    Array<std::string> AllAdsTextures;
    Array<std::string> AllGamesURL;
    int GameIndex = 0;
    int TotalAds = 0;
    Ref<Image> Ad;
    bool RandomMode = false;

    void start() override;
    void ShowRandomAds();
    void DownloadBtnClick();

    static void describe(Describer<GameAds>& d);
};

}  // namespace hb
