#pragma once
// The engine maker's video ad network: interstitial and rewarded placements, a show result,
// and metadata such as the player's consent. Made up on this machine (nothing goes over a
// network); behaviour comes from assets/ads.json and results arrive later on the game's
// thread, during the frame.
#include <functional>
#include <string>
#include <utility>

namespace hb::videoads {

enum class ShowResult { Failed = 0, Skipped = 1, Finished = 2 };

struct ShowOptions {
    std::function<void(ShowResult)> resultCallback;
};

// Metadata handed to the network, such as the consent: MetaData("gdpr").Set("consent", "true").
class MetaData {
public:
    explicit MetaData(std::string category) : category_(std::move(category)) {}
    void Set(const std::string& key, const std::string& value) {
        key_ = key;
        value_ = value;
    }
    const std::string& category() const { return category_; }
    const std::string& key() const { return key_; }
    const std::string& value() const { return value_; }

private:
    std::string category_, key_, value_;
};

namespace Advertisement {
// The placement a show without a name uses.
inline constexpr const char* kDefaultPlacement = "video";

bool isSupported();
bool isInitialized();
// Starts the network for this game; it then loads its placements by itself and reloads each
// after a show.
void Initialize(const std::string& gameId, bool testMode = false);
bool IsReady(const std::string& placementId = "");
// Shows the placement; without a ready ad the callback answers Failed.
void Show(const std::string& placementId = "", const ShowOptions& options = {});
void SetMetaData(const MetaData& metaData);
// The last value handed over for category "gdpr", key "consent" ("true", "false", or empty).
std::string consentMetaData();
}  // namespace Advertisement

}  // namespace hb::videoads
