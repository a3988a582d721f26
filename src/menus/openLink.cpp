/*
 * Passes the given link to openWebPage, with "openLink" as the name for logged refusals.
 */
#include "menus/openLink.h"

#include "shared/WebPage.h"

namespace hb {

void openLink::openThisLink(const std::string& link) { menus::openWebPage(link, "openLink"); }

void openLink::describe(Describer<openLink>& d) { d.op("openThisLink", &openLink::openThisLink); }
HB_COMPONENT(openLink);

}  // namespace hb
