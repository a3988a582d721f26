/*
 * Steps a paged scroll view through its pages on a repeating timer set up at start, telling the
 * view after each step that its index has changed.
 */
#include "level/ChangeMyScreen.h"

#include <fmt/format.h>

#include "platform/GameObject.h"
#include "platform/Log.h"

namespace hb {

void ChangeMyScreen::start() {
    scrool = getComponent<hb::PagedScrollView>();
    if (!scrool)
        hb::Log::error(fmt::format("ChangeMyScreen: '{}' has no PagedScrollView; its pages stay put",
                                   gameObject().path()));
    invokeRepeating("ChangeIndex", 5, 5);
}

// Page `limit` is itself shown before the wrap: with a limit of 2 the pages run 0, 1, 2, 0.
void ChangeMyScreen::ChangeIndex() {
    hb::PagedScrollView& view = *scrool;
    view.index = view.index == limit ? 0 : view.index + 1;
    view.screenChange();
}

void ChangeMyScreen::describe(hb::Describer<ChangeMyScreen>& d) {
    d.field("scrool", &ChangeMyScreen::scrool);
    d.field("limit", &ChangeMyScreen::limit);
    d.op("ChangeIndex", &ChangeMyScreen::ChangeIndex);
}
HB_COMPONENT(ChangeMyScreen);

}  // namespace hb
