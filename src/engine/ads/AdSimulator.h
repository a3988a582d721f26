#pragma once
// The three made-up ad networks behind the kits in platform/ads. Each ad object of a kit is a
// record here: it loads (answering after the configured time of unscaled time, filled or
// failed), shows as an overlay, closes, and sends its events. Nothing fires inside a call:
// events wait in a queue that the frame delivers after the routines, on the game's thread.
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/World.h"
#include "engine/ads/AdSettings.h"
#include "platform/Ref.h"
#include "platform/ads/AdOverlay.h"

namespace hb::engine::ads {

// What an ad tells its kit object.
enum class Signal {
    Loaded, FailedToLoad, Opening, Impression, Click, LeftApplication, Closed,
    Rewarded,          // Google: the video earned its reward
    Validated,         // Facebook: the server confirmed the reward
    NotValidated,      // Facebook: the server refused or did not answer
    ActivityDestroyed, // Facebook: the screen went away without a close
    ResultFinished, ResultSkipped, ResultFailed  // the video network's show result
};

using Sink = std::function<void(Signal, const std::string& text)>;

// Counts per network and kind, for tests and automation.
struct AdCounts {
    int loads = 0, failedLoads = 0, shows = 0, closes = 0;
};

class AdSimulator : public WorldSystem {
public:
    AdSimulator();

    AdSettings& settings() { return settings_; }
    // Reads assets/ads.json of the current world again and starts the scripted failures over.
    void reloadSettings();

    // ---- ad records, one per kit object ----
    int add(Network net, AdKind kind, std::string unit, Sink sink);
    void remove(int id);
    bool known(int id) const { return ads_.count(id) != 0; }
    // Ties the ad to a scene object: it is released when the object goes.
    void tieTo(int id, GameObject& owner);
    // Starts a load (a load already running starts over). Requests' extras travel along.
    void load(int id, const std::map<std::string, std::string>& extras = {});
    bool loaded(int id) const;
    // Opens a loaded full-screen ad; false (and nothing happens) when none is loaded.
    bool show(int id);
    // Banners: put on screen or take off (a banner appears once its load has filled).
    void placeBanner(int id, hb::ads::Anchor anchor, float x, float y, int width, int height);
    void setBannerVisible(int id, bool on);
    bool bannerOnScreen(int id) const;
    // Releases the ad: off the screen, no more events.
    void release(int id);

    // ---- the player's side ----
    void close(int id);
    void click(int id);
    // Facebook's screen went away under its ads (for example the app was swapped out).
    void destroyActivities();

    // ---- the video network ----
    bool videoSupported() const { return settings_.videoSupported; }
    bool videoInitialized() const { return videoInitialized_; }
    void videoInitialize(const std::string& gameId);
    const std::string& videoGameId() const { return videoGameId_; }
    bool videoReady(const std::string& placement) const;
    void videoShow(const std::string& placement, std::function<void(int result)> callback);
    void setMetaData(const std::string& category, const std::string& key, const std::string& value);
    std::string metaData(const std::string& category, const std::string& key) const;

    // ---- what is on screen ----
    std::vector<hb::ads::OverlayView> overlays() const;
    // A player at the screen closes full-screen ads; without one they close themselves. The
    // drawing switches it on once it puts the ads and their close buttons on screen.
    bool interactive() const;
    void setInteractive(bool on) { interactive_ = on; }

    AdCounts& counts(Network net, AdKind kind) { return counts_[{net, kind}]; }
    // The extras of the last load of this network and kind.
    const std::map<std::string, std::string>& lastExtras(Network net, AdKind kind) { return extras_[{net, kind}]; }
    // Events waiting for the next delivery.
    std::size_t pendingEvents() const { return queue_.size(); }
    // Runs the queue now, as the frame does (tests).
    void deliver();

    // WorldSystem
    void afterRoutines() override;
    void objectRemoved(GameObject& object) override;

private:
    enum class Phase { Idle, Loading, Loaded, Showing, Released };
    struct Record {
        Network net{};
        AdKind kind{};
        std::string unit;
        Sink sink;
        Phase phase = Phase::Idle;
        double due = 0;       // load answer time, unscaled
        bool willFill = true;
        std::string error;
        Ref<GameObject> owner;
        bool tied = false;
        // banner
        bool wantVisible = false;
        hb::ads::Anchor anchor = hb::ads::Anchor::Bottom;
        float x = 0, y = 0;
        int width = 320, height = 50;
        Color background{0.3f, 0.3f, 0.3f, 1};
        // full screen
        double openedAt = 0;
        std::function<void(int)> videoCallback;
        bool videoPlacement = false;
        // The last load failed for want of a connection; banners and the video network's
        // placements load again by themselves once it is back, as the real networks do.
        bool awaitingConnection = false;
    };

    double now() const;
    void enqueue(int id, Signal s, std::string text = {});
    void finishLoad(int id, Record& r);
    void closeWith(int id, Outcome outcome);
    Outcome outcomeOf(const Record& r, bool byPlayer) const;
    void reloadWhenOnline();

    AdSettings settings_;
    std::map<int, Record> ads_;
    // An event waiting for delivery, and what it is for the log should its handler fail.
    struct Delivery {
        std::string what;
        std::function<void()> run;
    };
    std::vector<Delivery> queue_;
    std::map<std::pair<Network, AdKind>, AdCounts> counts_;
    std::map<std::pair<Network, AdKind>, std::map<std::string, std::string>> extras_;
    bool interactive_ = false;
    bool videoInitialized_ = false;
    std::string videoGameId_;
    std::map<std::string, int> videoPlacements_;  // placement -> record
    std::map<std::string, std::string> metaData_;  // "category.key" -> value
};

// The current world's ad networks, made on first use; nullptr outside a world.
AdSimulator* simulator();
// The current world's ad networks if they were ever used (for releasing ads); else nullptr.
AdSimulator* existingSimulator();

}  // namespace hb::engine::ads
