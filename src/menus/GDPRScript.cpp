/*
 * Shows the consent question until "GDPRPenal" is 1, then loads scene 1 after a two-second delay.
 * Both buttons end in answer, which hands the choice to the ad network, stores it and schedules
 * the same PlayScene call that awake uses for a player who has already answered.
 */
#include "menus/GDPRScript.h"

#include "shared/WebPage.h"
#include "platform/GameObject.h"
#include "platform/Prefs.h"
#include "platform/SceneManager.h"
#include "platform/ads/VideoAds.h"
#include "platform/Log.h"

namespace hb {

void GDPRScript::awake() {
    if (Prefs::getInt("GDPRPenal") == 1) {
        PrivacyPenal->setActive(false);
        invoke("PlayScene", 2);
    }
}

void GDPRScript::answer(bool consent) {
    const char* answer = consent ? "true" : "false";
    videoads::MetaData consentData("gdpr");
    consentData.Set("consent", answer);
    videoads::Advertisement::SetMetaData(consentData);
    Log::info(fmt::format("Consent passed to the video ad network: {}", answer));
    Prefs::setInt("AdmobGdpr", consent ? 1 : 0);
    // Marks the question as answered for a refusal too; the choice itself is kept apart in
    // "AdmobGdpr", 1 for consent and 0 for refusal.
    Prefs::setInt("GDPRPenal", 1);
    Prefs::save();
    PrivacyPenal->setActive(false);
    invoke("PlayScene", 2);
}

void GDPRScript::AcceptGdprButton() { answer(true); }
void GDPRScript::RejectGdprButton() { answer(false); }

void GDPRScript::PrivacyLink() { menus::openWebPage(PrivacyPolicyURL, "GDPRScript"); }

void GDPRScript::PlayScene() { SceneManager::loadScene(1); }

void GDPRScript::describe(Describer<GDPRScript>& d) {
    d.field("PrivacyPenal", &GDPRScript::PrivacyPenal);
    d.field("PrivacyPolicyURL", &GDPRScript::PrivacyPolicyURL);
    d.op("AcceptGdprButton", &GDPRScript::AcceptGdprButton);
    d.op("RejectGdprButton", &GDPRScript::RejectGdprButton);
    d.op("PrivacyLink", &GDPRScript::PrivacyLink);
    d.op("PlayScene", &GDPRScript::PlayScene);
}
HB_COMPONENT(GDPRScript);

}  // namespace hb
