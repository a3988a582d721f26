#pragma once
// What every ad object of the three simulated kits shares: its record with the made-up ad
// networks, kept by id. The kits' classes name their calls as their networks do and forward to
// these; an ad without a record (no networks in this world, or released) does nothing.
#include <map>
#include <string>

namespace hb {
class GameObject;
}

namespace hb::ads {

class SimulatedAd {
protected:
    // Each kit's class releases its record in its own destructor, as its network's release
    // call does; the shared rewarded video lives to the program's end and releases nothing then.
    SimulatedAd() = default;
    ~SimulatedAd() = default;

    bool hasRecord() const { return id_ != 0; }
    void loadRecord(const std::map<std::string, std::string>& extras = {});
    bool recordLoaded() const;
    // Full-screen ads: false when the record is gone or the networks have nothing to show.
    bool showRecord();
    void showBannerRecord(bool visible);
    bool bannerRecordOnScreen() const;
    void tieRecordTo(GameObject& owner);
    // Leaves the screen and sends no more events; never starts the networks (a world being torn
    // down may not have them).
    void releaseRecord();

    int id_ = 0;
};

}  // namespace hb::ads
