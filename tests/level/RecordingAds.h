#pragma once
// An ad manager that records the display points it is asked for, in the real one's place for
// as long as it lives.
#include <string>
#include <vector>

#include "shared/AdDisplayPoints.h"

namespace leveltest {

struct RecordingAds {
    bool gate = true;
    std::vector<std::string> calls;

    RecordingAds() {
        auto& s = hb::AdDisplayPoints::standIns();
        s.ShowAdsForTimeCheck = [this] { return gate; };
        s.ShowAdmobBannerRectangle = [this] { calls.push_back("showRectangle"); };
        s.HideAdmobBannerRectangle = [this] { calls.push_back("hideRectangle"); };
        s.ShowBanner = [this] { calls.push_back("banner"); };
        s.ShowSequence = [this](int n) { calls.push_back("sequence" + std::to_string(n)); };
    }
    ~RecordingAds() { hb::AdDisplayPoints::standIns() = {}; }
    RecordingAds(const RecordingAds&) = delete;
    RecordingAds& operator=(const RecordingAds&) = delete;
};

}  // namespace leveltest
