#pragma once
// A button that opens a web page: the game's own ad banner and link buttons.
#include <string>

#include "platform/Component.h"

namespace hb {

class showAds : public Component {
public:
    void Open(const std::string& url);

    static void describe(Describer<showAds>& d);
};

}  // namespace hb
