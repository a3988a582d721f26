/*
 * Runs the star prompt from lighting the stars to opening the store page. rateUs stores the choice
 * and sets press, and ok acts only while press is set, then clears it.
 */
#include "menus/rateUsManager.h"

#include "shared/WebPage.h"
#include "platform/Application.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Prefs.h"
#include "platform/ui/Image.h"

namespace hb {

// A missing button or image is logged and skipped, so the other stars are still drawn. i must be a
// valid index into btns.
void rateUsManager::showStar(int i, const std::string& picture) {
    Button* b = btns[i].tryGet();
    Image* image = b ? b->getComponent<Image>() : nullptr;
    if (!image) {
        Log::warning(fmt::format("{}: star button {} has no picture", gameObject().path(), i));
        return;
    }
    image->sprite = picture;
}

void rateUsManager::start() {
    for (int i = 0; i < btns.length(); ++i) showStar(i, blackStar);
}

void rateUsManager::rateUs(int star) {
    ratedStars = star;
    press = true;
    // star is a zero-based index: 2 lights buttons 0, 1 and 2, which is three stars. ok compares
    // the same index with yourLimit, so a limit of 3 is first met by the fourth star.
    for (int i = 0; i < btns.length(); ++i) showStar(i, i <= star ? yellowStar : blackStar);
}

void rateUsManager::ok() {
    if (!press) return;
    if (ratedStars < yourLimit) {
        gameObject().setActive(false);
    } else {
        // The application identifier is appended directly, so rateLink must end where the
        // identifier belongs.
        menus::openWebPage(rateLink + Application::identifier(), "rateUsManager");
        gameObject().setActive(false);
        Prefs::setInt("rate", 1);
    }
    // A prompt shown again needs a new choice before ok does anything.
    press = false;
}

void rateUsManager::remindMeLater() { gameObject().setActive(false); }

void rateUsManager::describe(Describer<rateUsManager>& d) {
    d.field("yellowStar", &rateUsManager::yellowStar);
    d.field("blackStar", &rateUsManager::blackStar);
    d.field("btns", &rateUsManager::btns);
    d.field("yourLimit", &rateUsManager::yourLimit);
    d.field("ratedStars", &rateUsManager::ratedStars);
    d.field("rateLink", &rateUsManager::rateLink);
    d.field("press", &rateUsManager::press);
    d.op("rateUs", &rateUsManager::rateUs);
    d.op("ok", &rateUsManager::ok);
    d.op("remindMeLater", &rateUsManager::remindMeLater);
}
HB_COMPONENT(rateUsManager);

}  // namespace hb
