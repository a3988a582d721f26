"""The consent screen (scene 0): asks once whether the ad partners may use this device's
data, with the privacy policy a button away; the curtain fades it out into the title screen."""
from scenes.objects import call, mesh_renderer, model_renderer, obj  # noqa: F401
from scenes.widgets import (
    BOTTOM,
    BOTTOM_LEFT,
    BOTTOM_RIGHT,
    CENTER,
    LEFT,
    RIGHT,
    TOP,
    TOP_LEFT,  # noqa: F401
    TOP_RIGHT,
    at,
    button,
    button_component,
    canvas,
    click,
    fill,
    group,
    hide,
    image,
    image_component,
    label,
    show,
    span,
    text_component,
)


def scene(assets):
    return {
        "name": "consent",
        "objects": [
            obj(
                "Main Camera",
                position=[0, 3, -9],
                rotation=[12, 0, 0],
                components=[
                    {"type": "Camera", "fieldOfView": 50, "backgroundColor": "#30405a"},
                    {"type": "AudioListener"},
                ],
                tag="MainCamera",
            ),
            obj("SettingController", components=[{"type": "SettingController"}]),
            obj(
                "GDPR",
                components=[
                    {
                        "type": "GDPRScript",
                        "PrivacyPenal": "Canvas/PrivacyPenal",
                        "PrivacyPolicyURL": "https://haulbay.example.org/privacy",
                    }
                ],
            ),
            obj("ScreenFader", components=[{"type": "Fader", "fadeImage": "Canvas/Curtain"}]),
            obj(
                "Canvas",
                components=[{"type": "Canvas", "referenceResolution": [1280, 720]}],
                children=[
                    image(
                        "Background",
                        fill(),
                        "#101820",
                        children=[label("Title", "HAULBAY", at(0, -60, 800, 80, TOP), 56)],
                    ),
                    image(
                        "PrivacyPenal",
                        at(0, -30, 960, 520),
                        "#223044f0",
                        children=[
                            label("Heading", "Your privacy", at(0, 200, 700, 60), 40),
                            label(
                                "Body",
                                "We show ads to keep this game free. May our ad partners use data from this device to show ads that suit you? You can read how we handle data in our privacy policy.",
                                at(0, 70, 820, 160),
                                22,
                            ),
                            button(
                                "AcceptButton",
                                "Accept",
                                at(-170, -90, 280, 70),
                                [
                                    call("GDPR", "AcceptGdprButton"),
                                    call("ScreenFader", "FadeOut", 1.5, kind="Fader"),
                                ],
                                "#4caf50",
                            ),
                            button(
                                "RejectButton",
                                "Reject",
                                at(170, -90, 280, 70),
                                [
                                    call("GDPR", "RejectGdprButton"),
                                    call("ScreenFader", "FadeOut", 1.5, kind="Fader"),
                                ],
                            ),
                            button(
                                "PrivacyButton",
                                "Privacy Policy",
                                at(0, -200, 320, 56),
                                [call("GDPR", "PrivacyLink")],
                                "#90a4ae",
                                font=20,
                            ),
                        ],
                    ),
                    image("Curtain", fill(), "#000000", active=False),
                ],
            ),
            obj(
                "AdManager",
                components=[
                    {
                        "type": "AdManager",
                        "Day": 10,
                        "Month": 5,
                        "Year": 2020,
                        "adSequences": [
                            {"adSequence": [0, 3], "failOver": 2, "skipFirst": True},
                            {"adSequence": [0, 2], "failOver": 3, "skipFirst": False},
                            {"adSequence": [2, 0], "failOver": 3, "skipFirst": True},
                            {"adSequence": [3, 0], "failOver": 2, "skipFirst": False},
                            {"adSequence": [3], "failOver": 0, "skipFirst": False},
                            {"adSequence": [4, 5], "failOver": 7, "skipFirst": False},
                        ],
                        "admobBannerSize": 0,
                        "admobBannerPosition": 1,
                        "admobBannerSize02": 0,
                        "admobBannerPosition02": 0,
                        "admobBannerRectanglePosition": 4,
                        "aSAdmobAppID": "haulbay-google-app",
                        "aSAdmobBannerID": "haulbay-google-banner",
                        "aSAdmobBannerID02": "haulbay-google-banner-top",
                        "aSAdmobRectangleBannerID": "haulbay-google-rectangle",
                        "aSAdmobInterstitialID": "haulbay-google-interstitial",
                        "aSAdmobRewardedID": "haulbay-google-rewarded",
                        "aSReelAdsID": "3141592",
                        "FbInterstitialID": "haulbay-fb-interstitial",
                        "FbRewardedID": "haulbay-fb-rewarded",
                        "FbBannerID": "haulbay-fb-banner",
                        "ShowFbBanner": True,
                        "currentAdViewPosition": 2,
                        "_FbBannerSize": 0,
                    }
                ],
            ),
        ],
    }
