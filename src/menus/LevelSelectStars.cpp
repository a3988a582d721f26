/*
 * Fills each star label from the saved best of the level at the same index, at start and whenever
 * refresh is called; a slot without a live label is skipped.
 */
#include "menus/LevelSelectStars.h"

#include "level/LevelStars.h"
#include "platform/ui/Text.h"

namespace hb {

void LevelSelectStars::start() { refresh(); }

void LevelSelectStars::refresh() {
    for (int i = 0; i < starTexts.length(); ++i)
        if (hb::Text* t = starTexts[i].tryGet()) t->text = LevelStars::starLine(LevelStars::best(i));
}

void LevelSelectStars::describe(hb::Describer<LevelSelectStars>& d) {
    d.field("starTexts", &LevelSelectStars::starTexts);
    d.op("refresh", &LevelSelectStars::refresh);
}
HB_COMPONENT(LevelSelectStars);

}  // namespace hb
