/*
 * Hands the address to the application service, or only logs it when the build lacks that header.
 */
#include "ads/OpenPage.h"

#if __has_include("platform/Application.h")
#include "platform/Application.h"
#define HB_HAS_APPLICATION 1
#else
#include "platform/Log.h"
#endif

namespace hb::adpages {

void open(const std::string& url) {
#ifdef HB_HAS_APPLICATION
    Application::openURL(url);
#else
    Log::info("Opening URL " + url);
#endif
}

}  // namespace hb::adpages
