#pragma once
// Banner sizes a scene may pick for the Google banners. Kept as settings only: the banners
// always load at the standard size and the rectangle at the medium-rectangle size.
namespace hb {

enum class BannerSize { Banner = 0, MediumRectangle = 1, IABBanner = 2, Leaderboard = 3, SmartBanner = 4 };

}  // namespace hb
