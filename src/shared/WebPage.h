#pragma once
// Opening pages from the menus. Only web addresses (`Application::isWebAddress`, the one rule)
// are handed to the browser; anything else set in a scene is reported in the log and ignored, so a mistyped
// setting can never launch a local file or program.
#include <string>

namespace hb::menus {

bool isWebPage(const std::string& address);
// Opens the page; returns false (with a log line) when the address is not a web page.
bool openWebPage(const std::string& address, const char* who);

}  // namespace hb::menus
