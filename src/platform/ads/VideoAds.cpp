/*
 * Forwards every ad call to the engine's ad simulator, fetched again through sim() each time.
 * Without a simulator the queries answer false or an empty string and the commands do nothing.
 */
#include "platform/ads/VideoAds.h"

#include "engine/ads/AdSimulator.h"

namespace hb::videoads::Advertisement {

namespace {
engine::ads::AdSimulator* sim() { return engine::ads::simulator(); }
}  // namespace

bool isSupported() {
    auto* s = sim();
    return s && s->videoSupported();
}

bool isInitialized() {
    auto* s = sim();
    return s && s->videoInitialized();
}

void Initialize(const std::string& gameId, bool /*testMode*/) {
    if (auto* s = sim()) s->videoInitialize(gameId);
}

bool IsReady(const std::string& placementId) {
    auto* s = sim();
    return s && s->videoReady(placementId.empty() ? kDefaultPlacement : placementId);
}

void Show(const std::string& placementId, const ShowOptions& options) {
    auto* s = sim();
    if (!s) return;
    std::function<void(int)> callback;
    // An empty resultCallback leaves `callback` empty too; wrapping it anyway would give a
    // non-empty function that throws when run. The result arrives as a plain int, so 2 reaches the
    // game as ShowResult::Finished.
    if (options.resultCallback)
        callback = [cb = options.resultCallback](int r) { cb(static_cast<ShowResult>(r)); };
    s->videoShow(placementId.empty() ? kDefaultPlacement : placementId, std::move(callback));
}

void SetMetaData(const MetaData& metaData) {
    if (auto* s = sim()) s->setMetaData(metaData.category(), metaData.key(), metaData.value());
}

std::string consentMetaData() {
    auto* s = sim();
    return s ? s->metaData("gdpr", "consent") : std::string();
}

}  // namespace hb::videoads::Advertisement
