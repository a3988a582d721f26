/*
 * Forwards each call of an ad object to the simulator under the object's id. Each call needs both
 * a simulator and a non-zero id; otherwise it does nothing or returns false.
 */
#include "platform/ads/SimulatedAd.h"

#include "engine/ads/AdSimulator.h"

namespace hb::ads {

using engine::ads::AdSimulator;

void SimulatedAd::loadRecord(const std::map<std::string, std::string>& extras) {
    if (AdSimulator* s = engine::ads::simulator(); s && id_) s->load(id_, extras);
}

bool SimulatedAd::recordLoaded() const {
    AdSimulator* s = engine::ads::simulator();
    return s && id_ && s->loaded(id_);
}

bool SimulatedAd::showRecord() {
    AdSimulator* s = engine::ads::simulator();
    // The checks run left to right, so the simulator is not asked to show anything for id 0.
    return s && id_ && s->show(id_);
}

void SimulatedAd::showBannerRecord(bool visible) {
    if (AdSimulator* s = engine::ads::simulator(); s && id_) s->setBannerVisible(id_, visible);
}

bool SimulatedAd::bannerRecordOnScreen() const {
    AdSimulator* s = engine::ads::simulator();
    return s && id_ && s->bannerOnScreen(id_);
}

void SimulatedAd::tieRecordTo(GameObject& owner) {
    if (AdSimulator* s = engine::ads::simulator(); s && id_) s->tieTo(id_, owner);
}

void SimulatedAd::releaseRecord() {
    if (AdSimulator* s = engine::ads::existingSimulator(); s && id_) s->remove(id_);
    // Cleared even when no simulator exists, so a repeated release does nothing and later calls
    // see no record.
    id_ = 0;
}

}  // namespace hb::ads
