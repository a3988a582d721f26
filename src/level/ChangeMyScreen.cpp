#include "level/ChangeMyScreen.h"

#include <fmt/format.h>

#include "level/ByName.h"
#include "platform/GameObject.h"
#include "platform/Log.h"

void ChangeMyScreen::start() {
    scrool = byName::component(gameObject(), "PagedScrollView");
    if (!scrool)
        hb::Log::error(fmt::format("ChangeMyScreen: '{}' has no PagedScrollView; its pages stay put",
                                   gameObject().path()));
    invokeRepeating("ChangeIndex", 5, 5);
}

void ChangeMyScreen::ChangeIndex() {
    hb::Component& view = *scrool;
    int* index = byName::intField(view, "index");
    if (!index) return;
    *index = *index == limit ? 0 : *index + 1;
    byName::call(view, "screenChange");
}

void ChangeMyScreen::describe(hb::Describer<ChangeMyScreen>& d) {
    d.field("scrool", &ChangeMyScreen::scrool);
    d.field("limit", &ChangeMyScreen::limit);
    d.op("ChangeIndex", &ChangeMyScreen::ChangeIndex);
}
HB_COMPONENT(ChangeMyScreen);
