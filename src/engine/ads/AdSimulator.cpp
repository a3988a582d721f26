#include "engine/ads/AdSimulator.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/Words.h"
#include "platform/Application.h"
#include "platform/GameObject.h"
#include "platform/Log.h"

namespace hb::engine::ads {

namespace {

// Ids are unique across worlds, so an ad object left from an earlier world never reaches a
// record of the next one.
int nextId() {
    static int id = 0;
    return ++id;
}

// "9B30FF" -> colour; anything else leaves the fallback.
Color colourFromHex(const std::string& hex, Color fallback) {
    int rgb[3];
    if (!parseHexChannels(hex, 3, rgb)) return fallback;
    return {static_cast<float>(rgb[0]) / 255.0f, static_cast<float>(rgb[1]) / 255.0f,
            static_cast<float>(rgb[2]) / 255.0f, 1};
}

const char* networkTitle(Network n) {
    switch (n) {
        case Network::Google: return "Google";
        case Network::Facebook: return "Facebook";
        case Network::Video: return "Video";
    }
    return "?";
}

// The made-up advertisers whose ads the networks show.
std::string advertiser(Network n, AdKind k) {
    static const char* names[3][3] = {
        {"Harbour Crane Tycoon", "Dockside Forklift Pro", "Mountain Coach Rally"},
        {"Ferry Captain 3D", "Cargo Drone Express", "Tow Truck Heroes"},
        {"", "Snow Plough Simulator", "Night Bus Driver"},
    };
    return names[static_cast<int>(n)][static_cast<int>(k)];
}

bool online() {
    return Application::internetReachability() != Application::NetworkReachability::NotReachable;
}

// How an event is named when its handler fails.
const char* signalName(Signal s) {
    switch (s) {
        case Signal::Loaded: return "Loaded";
        case Signal::FailedToLoad: return "FailedToLoad";
        case Signal::Opening: return "Opening";
        case Signal::Impression: return "Impression";
        case Signal::Click: return "Click";
        case Signal::LeftApplication: return "LeftApplication";
        case Signal::Closed: return "Closed";
        case Signal::Rewarded: return "Rewarded";
        case Signal::Validated: return "Validated";
        case Signal::NotValidated: return "NotValidated";
        case Signal::ActivityDestroyed: return "ActivityDestroyed";
        case Signal::ResultFinished: return "ResultFinished";
        case Signal::ResultSkipped: return "ResultSkipped";
        case Signal::ResultFailed: return "ResultFailed";
    }
    return "?";
}

// What the networks answer a load made without a connection.
constexpr const char* kNoConnection = "Network Error";

// Ads that keep themselves filled: banner views refresh and the video network fills its
// placements on its own, so a load lost to a missing connection is made again when it returns.
bool refreshesItself(Network net, AdKind kind, bool videoPlacement) {
    return kind == AdKind::Banner || (net == Network::Video && videoPlacement);
}

}  // namespace

AdSimulator* simulator() {
    World* world = World::currentOrNull();
    return world ? &world->system<AdSimulator>() : nullptr;
}

AdSimulator* existingSimulator() {
    World* world = World::currentOrNull();
    return world ? world->findSystem<AdSimulator>() : nullptr;
}

AdSimulator::AdSimulator() { reloadSettings(); }

void AdSimulator::reloadSettings() {
    World* world = World::currentOrNull();
    settings_ = world ? AdSettings::load(world->assetRoot() + "/ads.json") : AdSettings{};
}

bool AdSimulator::interactive() const { return interactive_; }

double AdSimulator::now() const {
    World* world = World::currentOrNull();
    return world ? world->clock().unscaledTime : 0.0;
}

int AdSimulator::add(Network net, AdKind kind, std::string unit, Sink sink) {
    const int id = nextId();
    Record r;
    r.net = net;
    r.kind = kind;
    r.unit = std::move(unit);
    r.sink = std::move(sink);
    // Google banners go on screen as soon as they have loaded, unless hidden first.
    r.wantVisible = net == Network::Google && kind == AdKind::Banner;
    ads_.emplace(id, std::move(r));
    return id;
}

void AdSimulator::remove(int id) { ads_.erase(id); }

void AdSimulator::tieTo(int id, GameObject& owner) {
    auto it = ads_.find(id);
    if (it == ads_.end()) return;
    it->second.owner = Ref<GameObject>(&owner);
    it->second.tied = true;
}

void AdSimulator::load(int id, const std::map<std::string, std::string>& extras) {
    auto it = ads_.find(id);
    if (it == ads_.end() || it->second.phase == Phase::Released) return;
    Record& r = it->second;
    KindBehaviour& b = settings_.of(r.net, r.kind);
    ++counts(r.net, r.kind).loads;
    extras_[{r.net, r.kind}] = extras;
    if (auto bg = extras.find("color_bg"); bg != extras.end()) r.background = colourFromHex(bg->second, r.background);
    r.phase = Phase::Loading;
    r.awaitingConnection = false;
    r.due = now() + b.loadSeconds;
    r.willFill = b.fills;
    if (b.failNext > 0) {
        r.willFill = false;
        --b.failNext;
    }
    r.error = b.error;
}

bool AdSimulator::loaded(int id) const {
    auto it = ads_.find(id);
    return it != ads_.end() && it->second.phase == Phase::Loaded;
}

bool AdSimulator::show(int id) {
    auto it = ads_.find(id);
    if (it == ads_.end() || it->second.phase != Phase::Loaded || it->second.kind == AdKind::Banner) return false;
    Record& r = it->second;
    r.phase = Phase::Showing;
    r.openedAt = now();
    ++counts(r.net, r.kind).shows;
    enqueue(id, Signal::Opening);
    if (r.net == Network::Facebook) enqueue(id, Signal::Impression);
    return true;
}

void AdSimulator::placeBanner(int id, hb::ads::Anchor anchor, float x, float y, int width, int height) {
    auto it = ads_.find(id);
    if (it == ads_.end()) return;
    Record& r = it->second;
    r.anchor = anchor;
    r.x = x;
    r.y = y;
    r.width = width;
    r.height = height;
}

void AdSimulator::setBannerVisible(int id, bool on) {
    auto it = ads_.find(id);
    if (it == ads_.end()) return;
    Record& r = it->second;
    if (on && !r.wantVisible && r.phase == Phase::Loaded) {
        ++counts(r.net, r.kind).shows;
        if (r.net == Network::Facebook) enqueue(id, Signal::Impression);
    }
    r.wantVisible = on;
}

bool AdSimulator::bannerOnScreen(int id) const {
    auto it = ads_.find(id);
    return it != ads_.end() && it->second.kind == AdKind::Banner && it->second.wantVisible &&
           it->second.phase == Phase::Loaded;
}

void AdSimulator::release(int id) {
    auto it = ads_.find(id);
    if (it != ads_.end()) it->second.phase = Phase::Released;
}

Outcome AdSimulator::outcomeOf(const Record& r, bool byPlayer) const {
    if (r.kind != AdKind::Rewarded) return Outcome::Finished;
    const Outcome set = settings_.of(r.net, r.kind).result;
    if (set != Outcome::Finished) return set;
    if (byPlayer && now() - r.openedAt < settings_.rewardSeconds) return Outcome::Skipped;
    return Outcome::Finished;
}

void AdSimulator::close(int id) {
    auto it = ads_.find(id);
    if (it == ads_.end() || it->second.phase != Phase::Showing) return;
    closeWith(id, outcomeOf(it->second, true));
}

void AdSimulator::closeWith(int id, Outcome outcome) {
    Record& r = ads_.at(id);
    r.phase = Phase::Idle;
    ++counts(r.net, r.kind).closes;
    switch (r.net) {
        case Network::Google:
            if (r.kind == AdKind::Rewarded && outcome == Outcome::Finished) enqueue(id, Signal::Rewarded);
            enqueue(id, Signal::Closed);
            break;
        case Network::Facebook:
            if (r.kind == AdKind::Rewarded && outcome == Outcome::Finished) enqueue(id, Signal::Validated);
            if (r.kind == AdKind::Rewarded && outcome == Outcome::Failed) enqueue(id, Signal::NotValidated);
            enqueue(id, Signal::Closed);
            break;
        case Network::Video:
            enqueue(id, outcome == Outcome::Finished  ? Signal::ResultFinished
                        : outcome == Outcome::Skipped ? Signal::ResultSkipped
                                                      : Signal::ResultFailed);
            load(id);  // the network keeps its placements filled by itself
            break;
    }
}

void AdSimulator::click(int id) {
    auto it = ads_.find(id);
    if (it == ads_.end()) return;
    Record& r = it->second;
    const bool onScreen = r.phase == Phase::Showing || bannerOnScreen(id);
    if (!onScreen) return;
    if (r.net == Network::Facebook) {
        enqueue(id, Signal::Click);
    } else if (r.net == Network::Google) {
        if (r.kind == AdKind::Banner) enqueue(id, Signal::Opening);
        enqueue(id, Signal::LeftApplication);
    }
}

void AdSimulator::destroyActivities() {
    for (auto& [id, r] : ads_) {
        if (r.net != Network::Facebook || r.kind == AdKind::Banner || r.phase == Phase::Released) continue;
        if (r.phase == Phase::Showing) r.phase = Phase::Idle;
        enqueue(id, Signal::ActivityDestroyed);
    }
}

// ---- the video network ----

void AdSimulator::videoInitialize(const std::string& gameId) {
    if (!settings_.videoSupported || videoInitialized_) return;
    videoInitialized_ = true;
    videoGameId_ = gameId;
    Log::info(fmt::format("[ads] video network started for game \"{}\"", gameId));
    for (const auto& [placement, kind] : settings_.videoPlacements) {
        const int id = add(Network::Video, kind, placement, nullptr);
        ads_.at(id).sink = [this, id](Signal s, const std::string&) {
            if (s != Signal::ResultFinished && s != Signal::ResultSkipped && s != Signal::ResultFailed) return;
            auto it = ads_.find(id);
            if (it == ads_.end()) return;
            auto callback = std::exchange(it->second.videoCallback, nullptr);
            if (!callback) return;
            if (s == Signal::ResultFinished) callback(2);
            else if (s == Signal::ResultSkipped) callback(1);
            else if (s == Signal::ResultFailed) callback(0);
        };
        ads_.at(id).videoPlacement = true;
        videoPlacements_[placement] = id;
        load(id);
    }
}

bool AdSimulator::videoReady(const std::string& placement) const {
    if (!videoInitialized_) return false;
    auto it = videoPlacements_.find(placement.empty() ? "video" : placement);
    return it != videoPlacements_.end() && loaded(it->second);
}

void AdSimulator::videoShow(const std::string& placement, std::function<void(int)> callback) {
    const std::string name = placement.empty() ? "video" : placement;
    auto failLater = [this, &callback] {
        if (callback) queue_.push_back({"the video network's show callback", [cb = std::move(callback)] { cb(0); }});
    };
    if (!videoReady(name)) {
        failLater();
        return;
    }
    const int id = videoPlacements_.at(name);
    Record& r = ads_.at(id);
    if (settings_.of(Network::Video, r.kind).result == Outcome::Failed) {
        // Broken while opening: the ad is used up and the network loads the next one.
        ++counts(r.net, r.kind).shows;
        failLater();
        load(id);
        return;
    }
    r.videoCallback = std::move(callback);
    show(id);
}

void AdSimulator::setMetaData(const std::string& category, const std::string& key, const std::string& value) {
    metaData_[category + "." + key] = value;
    Log::info(fmt::format("[ads] video network metadata {}.{} = {}", category, key, value));
}

std::string AdSimulator::metaData(const std::string& category, const std::string& key) const {
    auto it = metaData_.find(category + "." + key);
    return it == metaData_.end() ? std::string() : it->second;
}

// ---- screen ----

std::vector<hb::ads::OverlayView> AdSimulator::overlays() const {
    std::vector<hb::ads::OverlayView> banners, full;
    const double t = now();
    for (const auto& [id, r] : ads_) {
        hb::ads::OverlayView v;
        v.id = id;
        v.network = networkTitle(r.net);
        v.unit = r.unit;
        v.title = advertiser(r.net, r.kind);
        v.background = r.background;
        if (bannerOnScreen(id)) {
            v.kind = hb::ads::OverlayKind::Banner;
            v.anchor = r.anchor;
            v.x = r.x;
            v.y = r.y;
            v.width = r.width;
            v.height = r.height;
            banners.push_back(v);
        } else if (r.phase == Phase::Showing) {
            v.kind = r.kind == AdKind::Rewarded ? hb::ads::OverlayKind::RewardedVideo : hb::ads::OverlayKind::Interstitial;
            v.anchor = hb::ads::Anchor::FullScreen;
            v.width = -1;
            v.height = -1;
            v.closeable = true;
            v.openedAt = r.openedAt;
            if (r.kind == AdKind::Rewarded)
                v.countdown = std::max(0.0f, settings_.rewardSeconds - static_cast<float>(t - r.openedAt));
            full.push_back(v);
        }
    }
    banners.insert(banners.end(), full.begin(), full.end());
    return banners;
}

// ---- delivery ----

void AdSimulator::enqueue(int id, Signal s, std::string text) {
    std::string what = "an ad's event";
    if (auto it = ads_.find(id); it != ads_.end())
        what = fmt::format("the {} {} ad's {} handler", toString(it->second.net), toString(it->second.kind), signalName(s));
    queue_.push_back({std::move(what), [this, id, s, text = std::move(text)] {
        auto it = ads_.find(id);
        if (it == ads_.end() || it->second.phase == Phase::Released) return;
        // A handler may destroy the ad object (and its record): call a copy.
        Sink sink = it->second.sink;
        if (sink) sink(s, text);
    }});
}

void AdSimulator::finishLoad(int id, Record& r) {
    if (!online()) {
        // No ad comes down without a connection, whatever the network has to give.
        r.phase = Phase::Idle;
        r.awaitingConnection = refreshesItself(r.net, r.kind, r.videoPlacement);
        ++counts(r.net, r.kind).failedLoads;
        enqueue(id, Signal::FailedToLoad, kNoConnection);
    } else if (r.willFill) {
        r.phase = Phase::Loaded;
        if (r.kind == AdKind::Banner && r.wantVisible) ++counts(r.net, r.kind).shows;
        enqueue(id, Signal::Loaded);
        if (r.kind == AdKind::Banner && r.wantVisible && r.net == Network::Facebook) enqueue(id, Signal::Impression);
    } else {
        r.phase = Phase::Idle;
        ++counts(r.net, r.kind).failedLoads;
        enqueue(id, Signal::FailedToLoad, r.error);
    }
}

void AdSimulator::deliver() {
    auto due = std::move(queue_);
    queue_.clear();
    // The kit objects' handlers are game code: a broken one is logged like a broken hook and
    // the next event is still delivered.
    for (auto& event : due) guarded(event.run, [&] { return event.what; });
}

void AdSimulator::reloadWhenOnline() {
    bool waiting = false;
    for (const auto& [id, r] : ads_) waiting = waiting || (r.awaitingConnection && r.phase == Phase::Idle);
    if (!waiting || !online()) return;
    std::vector<int> again;
    for (const auto& [id, r] : ads_)
        if (r.awaitingConnection && r.phase == Phase::Idle) again.push_back(id);
    for (int id : again) load(id);
}

void AdSimulator::afterRoutines() {
    reloadWhenOnline();
    const double t = now();
    std::vector<int> toClose;
    for (auto& [id, r] : ads_) {
        if (r.phase == Phase::Loading && r.due <= t + 1e-9) finishLoad(id, r);
        else if (r.phase == Phase::Showing && !interactive() && t - r.openedAt >= settings_.autoCloseSeconds - 1e-9)
            toClose.push_back(id);
    }
    for (int id : toClose) closeWith(id, outcomeOf(ads_.at(id), false));
    deliver();
}

void AdSimulator::objectRemoved(GameObject& object) {
    for (auto& [id, r] : ads_) {
        if (!r.tied || r.phase == Phase::Released) continue;
        GameObject* owner = r.owner.tryGet();
        if (!owner || owner == &object) r.phase = Phase::Released;
    }
}

}  // namespace hb::engine::ads
