#pragma once
// Plugs the ad manager into the menus' ad calls (go to level, consent).
namespace hb {

void plugInAdManager();

}  // namespace hb
