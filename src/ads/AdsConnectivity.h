#pragma once
// The connectivity screen as the ad layer uses it (`ConnectionavailabiltyModified.share`).
// Until that screen is part of the build, the device counts as connected.
namespace hb::adsConnectivity {

bool InternetConectionAvailable();
void ShowNonetworkPanel();

}  // namespace hb::adsConnectivity
