#pragma once
// The consent screen: asks once whether ads may be personalised, passes the answer to the
// video ad network, saves it at once and goes on to scene 1 two seconds later. Once answered,
// later starts skip the question.
#include <string>

#include "platform/Component.h"

namespace hb {

class GDPRScript : public Component {
public:
    Ref<GameObject> PrivacyPenal;
    // The privacy-policy page (a setting of the scene).
    std::string PrivacyPolicyURL;

    void awake() override;

    void AcceptGdprButton();
    void RejectGdprButton();
    void PrivacyLink();
    void PlayScene();

    static void describe(Describer<GDPRScript>& d);

private:
    void answer(bool consent);
};

}  // namespace hb
