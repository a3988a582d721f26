#pragma once
// Opens a web page in the system browser, through the application service once the build has
// it; until then the request is only written to the log.
#include <string>

namespace hb::adpages {

void open(const std::string& url);

}  // namespace hb::adpages
