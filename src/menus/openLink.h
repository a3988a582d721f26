#pragma once
// A button that opens the web page given to it.
#include <string>

#include "platform/Component.h"

namespace hb {

class openLink : public Component {
public:
    void openThisLink(const std::string& link);

    static void describe(Describer<openLink>& d);
};

}  // namespace hb
