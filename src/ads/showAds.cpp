#include "ads/showAds.h"

#include "ads/OpenPage.h"

namespace hb {

void showAds::Open(const std::string& url) { adpages::open(url); }

void showAds::describe(Describer<showAds>& d) { d.op("Open", &showAds::Open); }
HB_COMPONENT(showAds);

}  // namespace hb
