#pragma once
// The ads the networks have on screen, drawn over the game's widgets and pressed by the player.
// Banners and the medium rectangle sit at their places; an interstitial or video covers the
// frame with a dark backdrop, a card with the advertiser's line and the network's badge, and a
// close "X" in the top-right corner (a rewarded video counts down to its reward first and shows
// its "X" once the reward is earned). A full-screen ad swallows every press so the game under it
// is not touched; a press on a banner goes to the banner, not to the widgets below it.
#include <cstdint>
#include <map>
#include <vector>

#include "engine/World.h"
#include "engine/ui/Pointers.h"
#include "engine/ui/TextDrawing.h"
#include "platform/ads/AdOverlay.h"
#include "platform/ui/Rect.h"

struct ImDrawList;

namespace hb::engine::ui {

// Where a shown ad and its parts land in a frame of that size, in frame pixels from the top-left.
struct AdPlacement {
    Rect area;              // the whole ad (the frame for full-screen ads)
    Rect card;              // full-screen: the centred advertiser's card; banners: the area
    Rect close;             // full-screen: the close button (empty while it is not shown)
    float scale = 1;        // frame pixels per point
};
AdPlacement placeAd(const hb::ads::OverlayView& view, int frameWidth, int frameHeight);
// A rewarded video shows its close button once the reward is earned; other full-screen ads at once.
bool showsClose(const hb::ads::OverlayView& view);

// Draws every ad on screen now, in the networks' order (full-screen ads last, on top). In the
// window it also tells the networks, once per world, that a player can close the ads.
void paintAds(ImDrawList& list, const Fonts& fonts, int frameWidth, int frameHeight);

// The presses of the player on the ads: what lands on an ad (or anything while a full-screen
// ad is up) is taken out of `list` and acted on; the rest goes on to the widgets.
class AdPresses : public WorldSystem {
public:
    std::vector<pointers::Pointer> filter(std::vector<pointers::Pointer> list, int frameWidth, int frameHeight);

    // Set once the window drew ads in this world (then full-screen ads wait for the player).
    bool toldInteractive = false;

private:
    struct Hold {
        int ad = 0;
        bool onClose = false;  // went down on the close button (else on the ad's body or backdrop)
        bool onBody = false;
    };
    std::map<std::int64_t, Hold> held_;
};

}  // namespace hb::engine::ui
