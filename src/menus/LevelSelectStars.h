#pragma once
// The best stars of each vehicle level on its button of the level select screen, as saved
// under "levelStars1" to "levelStars10" when a level is finished.
#include "platform/Component.h"

namespace hb {

class Text;

class LevelSelectStars : public hb::Component {
public:
    hb::Array<hb::Ref<hb::Text>> starTexts;  // one label a level, level 1 first

    void start() override;
    void refresh();

    static void describe(hb::Describer<LevelSelectStars>& d);
};

}  // namespace hb
