"""The consent screen (scene 0): asks once whether the ad partners may use this device's data,
with the privacy policy a button away; the curtain fades it out into the title screen."""
from scenes.objects import call, obj
from scenes.widgets import TOP, at, button, canvas, fill, image, label
from common import camera

QUESTION = ("We show ads to keep this game free. May our ad partners use data from this device to show ads that "
            "suit you? You can read how we handle data in our privacy policy.")


def ad_manager():
    """The ad layer's settings: which networks each placement tries in turn, and the ad ids."""
    sequences = [([0, 3], 2, True), ([0, 2], 3, False), ([2, 0], 3, True), ([3, 0], 2, False), ([3], 0, False),
                 ([4, 5], 7, False)]
    google, fb = "haulbay-google", "haulbay-fb"
    return obj("AdManager", components=[{
        "type": "AdManager", "Day": 10, "Month": 5, "Year": 2020,
        "adSequences": [{"adSequence": s, "failOver": f, "skipFirst": k} for s, f, k in sequences],
        "admobBannerSize": 0, "admobBannerPosition": 1, "admobBannerSize02": 0, "admobBannerPosition02": 0,
        "admobBannerRectanglePosition": 4, "aSAdmobAppID": f"{google}-app", "aSAdmobBannerID": f"{google}-banner",
        "aSAdmobBannerID02": f"{google}-banner-top", "aSAdmobRectangleBannerID": f"{google}-rectangle",
        "aSAdmobInterstitialID": f"{google}-interstitial", "aSAdmobRewardedID": f"{google}-rewarded",
        "aSReelAdsID": "3141592", "FbInterstitialID": f"{fb}-interstitial", "FbRewardedID": f"{fb}-rewarded",
        "FbBannerID": f"{fb}-banner", "ShowFbBanner": True, "currentAdViewPosition": 2, "_FbBannerSize": 0}])


def scene(assets):
    fade = call("ScreenFader", "FadeOut", 1.5, kind="Fader")
    return {"name": "consent", "objects": [
        camera([0, 3, -9], [12, 0, 0]),
        obj("SettingController", components=[{"type": "SettingController"}]),
        obj("GDPR", components=[{"type": "GDPRScript", "PrivacyPenal": "Canvas/PrivacyPenal",
                                 "PrivacyPolicyURL": "https://haulbay.example.org/privacy"}]),
        obj("ScreenFader", components=[{"type": "Fader", "fadeImage": "Canvas/Curtain"}]),
        canvas("Canvas", [
            image("Background", fill(), "#101820", children=[label("Title", "HAULBAY", at(0, -60, 800, 80, TOP), 56)]),
            image("PrivacyPenal", at(0, -30, 960, 520), "#223044f0", children=[
                label("Heading", "Your privacy", at(0, 200, 700, 60), 40),
                label("Body", QUESTION, at(0, 70, 820, 160), 22),
                button("AcceptButton", "Accept", at(-170, -90, 280, 70), [call("GDPR", "AcceptGdprButton"), fade],
                       "#4caf50"),
                button("RejectButton", "Reject", at(170, -90, 280, 70), [call("GDPR", "RejectGdprButton"), fade]),
                button("PrivacyButton", "Privacy Policy", at(0, -200, 320, 56), [call("GDPR", "PrivacyLink")],
                       "#90a4ae", font=20)]),
            image("Curtain", fill(), "#000000", active=False),
        ]),
        ad_manager(),
    ]}
