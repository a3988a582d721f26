#pragma once
// The Google-style ad kit: banner views, interstitials and the one shared rewarded video.
// Ads are made up on this machine (nothing goes over a network); their behaviour comes from
// assets/ads.json. Events never fire inside a call: they arrive later on the game's thread,
// during the frame, each handler getting the ad as sender and the event's arguments.
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "platform/ads/SimulatedAd.h"

namespace hb::gads {

enum class AdPosition { Top = 0, Bottom = 1, TopLeft = 2, TopRight = 3, BottomLeft = 4, BottomRight = 5, Center = 6 };

// Size in points; a width of -1 stretches across the screen.
struct AdSize {
    int width = 320;
    int height = 50;
    static constexpr AdSize Banner() { return {320, 50}; }
    static constexpr AdSize MediumRectangle() { return {300, 250}; }
    static constexpr AdSize IABBanner() { return {468, 60}; }
    static constexpr AdSize Leaderboard() { return {728, 90}; }
    static constexpr AdSize SmartBanner() { return {-1, 50}; }
    bool operator==(const AdSize&) const = default;
};

// What a load asks for; its extras travel with it to the network.
class AdRequest {
public:
    class Builder {
    public:
        Builder& AddExtra(const std::string& key, const std::string& value) {
            extras_[key] = value;
            return *this;
        }
        AdRequest Build() const { return AdRequest(extras_); }

    private:
        std::map<std::string, std::string> extras_;
    };
    const std::map<std::string, std::string>& extras() const { return extras_; }

private:
    explicit AdRequest(std::map<std::string, std::string> e) : extras_(std::move(e)) {}
    std::map<std::string, std::string> extras_;
};

struct EventArgs {
    virtual ~EventArgs() = default;
    virtual std::string text() const { return "EventArgs"; }
};

struct AdFailedToLoadEventArgs : EventArgs {
    std::string Message;
    std::string text() const override { return "AdFailedToLoadEventArgs: " + Message; }
};

struct Reward : EventArgs {
    std::string Type = "coins";
    double Amount = 1;
    std::string text() const override { return "Reward: " + Type; }
};

// A list of handlers, added with +=, each called with the sending ad and the arguments.
template <class Args>
class AdEvent {
public:
    using Handler = std::function<void(void* sender, const Args& args)>;
    AdEvent& operator+=(Handler h) {
        handlers_.push_back(std::move(h));
        return *this;
    }
    // Handlers run from a copy: one may destroy the sender or add handlers while it runs.
    void raise(void* sender, const Args& args) const {
        auto copy = handlers_;
        for (auto& h : copy) h(sender, args);
    }
    std::size_t count() const { return handlers_.size(); }
    void clear() { handlers_.clear(); }

private:
    std::vector<Handler> handlers_;
};

class BannerView : private hb::ads::SimulatedAd {
public:
    BannerView(std::string adUnitId, AdSize size, AdPosition position);
    ~BannerView();
    BannerView(const BannerView&) = delete;
    BannerView& operator=(const BannerView&) = delete;

    void LoadAd(const AdRequest& request);
    void Show();
    void Hide();
    // Releases the ad: it leaves the screen and sends no more events.
    void Destroy();

    AdEvent<EventArgs> OnAdLoaded, OnAdOpening, OnAdClosed, OnAdLeavingApplication;
    AdEvent<AdFailedToLoadEventArgs> OnAdFailedToLoad;

    const std::string& adUnitId() const { return adUnitId_; }
    AdSize size() const { return size_; }
    AdPosition position() const { return position_; }
    bool visible() const;
    bool destroyed() const { return id_ == 0; }

private:
    std::string adUnitId_;
    AdSize size_;
    AdPosition position_;
};

class InterstitialAd : private hb::ads::SimulatedAd {
public:
    explicit InterstitialAd(std::string adUnitId);
    ~InterstitialAd();
    InterstitialAd(const InterstitialAd&) = delete;
    InterstitialAd& operator=(const InterstitialAd&) = delete;

    void LoadAd(const AdRequest& request);
    bool IsLoaded() const;
    // Opens the loaded ad full-screen; does nothing while none is loaded.
    void Show();
    void Destroy();

    AdEvent<EventArgs> OnAdLoaded, OnAdOpening, OnAdClosed, OnAdLeavingApplication;
    AdEvent<AdFailedToLoadEventArgs> OnAdFailedToLoad;

    const std::string& adUnitId() const { return adUnitId_; }
    bool destroyed() const { return id_ == 0; }

private:
    std::string adUnitId_;
};

// The library's one shared rewarded video; a show that plays to the end pays a reward.
class RewardBasedVideoAd : private hb::ads::SimulatedAd {
public:
    static RewardBasedVideoAd& Instance();
    RewardBasedVideoAd(const RewardBasedVideoAd&) = delete;
    RewardBasedVideoAd& operator=(const RewardBasedVideoAd&) = delete;

    void LoadAd(const AdRequest& request, const std::string& adUnitId);
    bool IsLoaded() const;
    void Show();

    AdEvent<EventArgs> OnAdLoaded, OnAdOpening, OnAdStarted, OnAdClosed, OnAdLeavingApplication;
    AdEvent<AdFailedToLoadEventArgs> OnAdFailedToLoad;
    AdEvent<Reward> OnAdRewarded;

    // A new run of the game: forgets every handler and the loaded ad (tests, a new world).
    void reset();

private:
    RewardBasedVideoAd() = default;
    std::string adUnitId_;
};

}  // namespace hb::gads
