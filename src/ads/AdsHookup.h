#pragma once
// Plugs the ad manager into the level's display points and the menus' ad calls.
namespace hb {

void plugInAdManager();

}  // namespace hb
