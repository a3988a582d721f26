/*
 * Carries the game's requests to the current world and its AppServices, where calls are recorded
 * and the launcher and the reachability answer can be replaced. Each function also copes with
 * there being no world, by logging only or by returning a fixed answer.
 */
#include "platform/Application.h"

#include <algorithm>
#include <cctype>

#include "engine/World.h"
#include "engine/services/AppServices.h"
#include "platform/Log.h"

namespace hb::Application {

namespace {

using engine::AppServices;
using engine::World;

AppServices* services() {
    World* w = World::currentOrNull();
    return w ? &w->system<AppServices>() : nullptr;
}

// Only `s` is lowered, so `prefix` must be given in lower case.
bool startsWithNoCase(const std::string& s, const std::string& prefix) {
    if (s.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(s[i])) != prefix[i]) return false;
    return true;
}

bool defaultLaunch(const std::vector<std::string>& argv, std::string& error) {
    return engine::spawnDetached(argv, error);
}

}  // namespace

bool isWebAddress(const std::string& url) {
    std::size_t rest = 0;
    if (startsWithNoCase(url, "https://")) rest = 8;
    else if (startsWithNoCase(url, "http://")) rest = 7;
    else return false;
    if (url.size() <= rest || url[rest] == '/') return false;
    return std::none_of(url.begin(), url.end(), [](char c) {
        // Without the cast, bytes from 0x80 up could be negative where char is signed, and would
        // be refused as control characters.
        const auto u = static_cast<unsigned char>(c);
        return u < 0x20 || u == 0x7f || u == ' ' || u == '"';
    });
}

void openURL(const std::string& url) {
    AppServices* s = services();
    if (!isWebAddress(url)) {
        Log::warning(fmt::format("Refusing to open \"{}\": only http and https web addresses are opened", url));
        if (s) s->refused.push_back(url);
        return;
    }
    Log::info("Opening URL " + url);
    if (!s) return;
    // Recorded before the launch, so an address whose launch fails is listed too.
    s->opened.push_back(url);
    const bool desktop = engine::onDesktop(World::current());
    // A launcher set in the services is run even when headless.
    if (!s->launch && !desktop) return;  // headless: recorded, nothing started
    std::string error;
    const auto& launch = s->launch ? s->launch : defaultLaunch;
    if (!launch({"xdg-open", url}, error)) Log::error(fmt::format("Cannot open {}: xdg-open: {}", url, error));
}

void quit() {
    Log::info("Quitting the application");
    if (World* w = World::currentOrNull()) w->requestQuit();
}

NetworkReachability internetReachability() {
    World* w = World::currentOrNull();
    if (!w) return NetworkReachability::NotReachable;
    AppServices* s = w->findSystem<AppServices>();
    // A set `reachability` function overrides both the desktop and the headless answer, and only
    // it can report a carrier network.
    if (s && s->reachability) return s->reachability();
    const bool reachable = engine::onDesktop(*w) ? engine::machineHasDefaultRoute() : w->online();
    return reachable ? NetworkReachability::ReachableViaLocalAreaNetwork : NetworkReachability::NotReachable;
}

RuntimePlatform platform() {
    World* w = World::currentOrNull();
    AppServices* s = w ? w->findSystem<AppServices>() : nullptr;
    return s ? s->platform : RuntimePlatform::LinuxPlayer;
}

std::string identifier() { return "com.haulbay.game"; }

}  // namespace hb::Application
