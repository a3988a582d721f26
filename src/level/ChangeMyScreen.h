#pragma once
// Turns the pages of a paged scroll view on its own object every 5 seconds, back to the first
// after page `limit`.
#include "platform/Component.h"
#include "platform/ui/PagedScrollView.h"

namespace hb {

class ChangeMyScreen : public hb::Component {
public:
    hb::Ref<hb::PagedScrollView> scrool;  // the paged scroll view on this object, taken at start
    int limit = 0;  // last page index

    void start() override;
    void ChangeIndex();

    static void describe(hb::Describer<ChangeMyScreen>& d);
};

}  // namespace hb
