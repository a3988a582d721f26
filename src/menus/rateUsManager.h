#pragma once
// The star-rating prompt: the player lights stars and confirms; a rating of at least
// `yourLimit` leads to the store page.
#include <string>

#include "platform/Component.h"
#include "platform/ui/Button.h"

namespace hb {

class rateUsManager : public Component {
public:
    std::string yellowStar;  // picture of a lit star
    std::string blackStar;   // picture of an unlit star
    Array<Ref<Button>> btns;
    int yourLimit = 0;
    int ratedStars = 0;
    std::string rateLink;
    bool press = false;

    void start() override;

    void rateUs(int star);
    void ok();
    void remindMeLater();

    static void describe(Describer<rateUsManager>& d);

private:
    void showStar(int i, const std::string& picture);
};

}  // namespace hb
