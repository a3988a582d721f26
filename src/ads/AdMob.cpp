/*
 * Makes and loads the Google banner views and one interstitial, and tracks with flags and a
 * failure count whether the interstitial may be shown. RequestInterstitial remembers the ad id and
 * starts the load, so it has to run before ShowInterstitial can succeed. A closed ad, a failed
 * load while online, and a show after an offline failure lead to ReinitializeIterstitial, which
 * loads a fresh ad under the remembered id. The other events are only written to the log.
 */
#include "ads/AdMob.h"

#include "platform/Application.h"
#include "platform/Log.h"

namespace hb {

namespace {
// Binds a member handler of the wrapper to an ad event.
template <class Args>
auto bind(AdMob* self, void (AdMob::*handler)(void*, const Args&)) {
    // The lambda keeps the raw pointer to the wrapper, so the AdMob must stay at its address for
    // as long as an ad it made can still raise events.
    return [self, handler](void* sender, const Args& args) { (self->*handler)(sender, args); };
}
}  // namespace

void AdMob::RequestBanner(const std::string& adID, gads::AdSize adSize, gads::AdPosition adPosition) {
    // A view from an earlier request leaves the screen with its replacement's arrival.
    bannerView = std::make_unique<gads::BannerView>(adID, adSize, adPosition);
    bannerView->OnAdLoaded += bind<gads::EventArgs>(this, &AdMob::HandleAdLoaded);
    bannerView->OnAdFailedToLoad += bind<gads::AdFailedToLoadEventArgs>(this, &AdMob::HandleAdFailedToLoad);
    bannerView->OnAdOpening += bind<gads::EventArgs>(this, &AdMob::HandleAdOpened);
    // Closing has no event of its own: this handler and the next both hang on OnAdClosed.
    bannerView->OnAdClosed += bind<gads::EventArgs>(this, &AdMob::HandleAdClosing);
    bannerView->OnAdClosed += bind<gads::EventArgs>(this, &AdMob::HandleAdClosed);
    bannerView->OnAdLeavingApplication += bind<gads::EventArgs>(this, &AdMob::HandleAdLeftApplication);
    bannerView->LoadAd(createAdRequest());
}

void AdMob::RequestBanner02(const std::string& adID, gads::AdSize adSize, gads::AdPosition adPosition) {
    // Assigning the new view destroys the one from an earlier request. Unlike the first banner,
    // this one and the rectangle get no handlers, so AdMob logs nothing about how their loads end.
    bannerView02 = std::make_unique<gads::BannerView>(adID, adSize, adPosition);
    bannerView02->LoadAd(createAdRequest());
}

void AdMob::RequestBannerRectangle(const std::string& adID, gads::AdSize adSize, gads::AdPosition adPosition) {
    bannerViewRectangle = std::make_unique<gads::BannerView>(adID, adSize, adPosition);
    bannerViewRectangle->LoadAd(createAdRequest());
}

void AdMob::RequestInterstitial(const std::string& adID) {
    // On a reload adID refers to interstitialID itself. Assigning a string to itself leaves it
    // unchanged, so the id survives for the lines below.
    interstitialID = adID;
    interstitial = std::make_unique<gads::InterstitialAd>(adID);
    interstitial->OnAdLoaded += bind<gads::EventArgs>(this, &AdMob::HandleInterstitialLoaded);
    interstitial->OnAdFailedToLoad +=
        bind<gads::AdFailedToLoadEventArgs>(this, &AdMob::HandleInterstitialFailedToLoad);
    interstitial->OnAdOpening += bind<gads::EventArgs>(this, &AdMob::HandleInterstitialOpened);
    interstitial->OnAdClosed += bind<gads::EventArgs>(this, &AdMob::HandleInterstitialClosing);
    interstitial->OnAdClosed += bind<gads::EventArgs>(this, &AdMob::HandleInterstitialClosed);
    interstitial->OnAdLeavingApplication += bind<gads::EventArgs>(this, &AdMob::HandleInterstitialLeftApplication);
    interstitial->LoadAd(createAdRequest());
    interstitialShowed = false;
}

// Replaces the interstitial with a new one under the same id. It leaves interstitialFailedCounter
// and interstitialStopped alone, so reloads do not win back spent retries.
void AdMob::ReinitializeIterstitial() {
    if (interstitial) interstitial->Destroy();
    RequestInterstitial(interstitialID);
    interstitialShowed = false;
}

bool AdMob::ShowInterstitial() {
    // interstitialShowed stays set from the show until the next request, which the closed event
    // makes; interstitialStopped is set once the retries are used up and is not cleared in this
    // class. Either one refuses the show without touching the ad.
    if (interstitialShowed || interstitialStopped) {
        Log::info("Interstitial already showed");
        return false;
    }
    if (interstitial && interstitial->IsLoaded()) {
        interstitial->Show();
        interstitialShowed = true;
        return true;
    }
    Log::info("Interstitial is not ready yet.");
    if (waitingForConnection_) {
        // Cleared before the reload, so that a new offline failure can set it again, even one
        // reported while the load is being started. This call still answers false; the reloaded ad
        // can only serve a later show.
        waitingForConnection_ = false;
        ReinitializeIterstitial();
    }
    return false;
}

gads::AdRequest AdMob::createAdRequest() { return gads::AdRequest::Builder().AddExtra("color_bg", "9B30FF").Build(); }

// ---- first banner ----

void AdMob::HandleAdLoaded(void*, const gads::EventArgs&) { Log::info("HandleAdLoaded event received."); }

void AdMob::HandleAdFailedToLoad(void*, const gads::AdFailedToLoadEventArgs& args) {
    Log::info("HandleFailedToReceiveAd event received with message: " + args.Message);
}

void AdMob::HandleAdOpened(void*, const gads::EventArgs&) { Log::info("HandleAdOpened event received"); }

void AdMob::HandleAdClosing(void*, const gads::EventArgs&) { Log::info("HandleAdClosing event received"); }

void AdMob::HandleAdClosed(void*, const gads::EventArgs&) { Log::info("HandleAdClosed event received"); }

void AdMob::HandleAdLeftApplication(void*, const gads::EventArgs&) {
    Log::info("HandleAdLeftApplication event received");
}

// ---- interstitial ----

void AdMob::HandleInterstitialLoaded(void*, const gads::EventArgs&) {
    Log::info("HandleInterstitialLoaded event received.");
}

void AdMob::HandleInterstitialFailedToLoad(void*, const gads::AdFailedToLoadEventArgs& args) {
    Log::info("HandleInterstitialFailedToLoad event received with message: " + args.Message);
    Log::info(args.text());
    // Offline every load fails at once: retrying then would only spend the retries, and leave
    // the game without interstitials once the connection is back.
    if (Application::internetReachability() == Application::NetworkReachability::NotReachable) {
        waitingForConnection_ = true;
        return;
    }
    // The count covers online failures over the whole run, not failures in a row, since a
    // successful load does not reset it. Failures 1 to 20 see before as 0 to 19 and reload; the
    // 21st sees 20 and stops interstitials.
    const int before = interstitialFailedCounter++;
    if (before < kRetries) ReinitializeIterstitial();
    else interstitialStopped = true;
}

void AdMob::HandleInterstitialOpened(void*, const gads::EventArgs&) {
    Log::info("HandleInterstitialOpened event received");
}

void AdMob::HandleInterstitialClosing(void*, const gads::EventArgs&) {
    Log::info("HandleInterstitialClosing event received");
}

void AdMob::HandleInterstitialClosed(void*, const gads::EventArgs&) {
    Log::info("HandleInterstitialClosed event received");
    // Starts loading the next ad as soon as this one closes. The request also clears
    // interstitialShowed, without which every later show would be refused.
    ReinitializeIterstitial();
}

void AdMob::HandleInterstitialLeftApplication(void*, const gads::EventArgs&) {
    Log::info("HandleInterstitialLeftApplication event received");
}

}  // namespace hb
