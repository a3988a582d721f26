/*
 * Reads the store's settings from JSON and plays out purchases against them, one at a time and
 * without charging anything. Settings load when the simulator is constructed and again on request,
 * and a broken text never replaces them halfway. buy() checks a request and parks it with its
 * outcome already decided; afterRoutines() then compares the world's unscaled time with the due
 * time and hands the answer to the caller's callback. Purchases that were started and those that
 * ended bought are counted separately, so a refused request shows up in neither count.
 */
#include "engine/purchases/PurchaseSimulator.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/Words.h"
#include "platform/Log.h"

namespace hb::engine::purchases {

using json = nlohmann::json;

// These words are also what parseResult() accepts, so changing one changes the settings format and
// the script command along with the log.
const char* toString(PurchaseResult r) {
    switch (r) {
        case PurchaseResult::Purchased: return "purchased";
        case PurchaseResult::Failed: return "failed";
        case PurchaseResult::Cancelled: return "cancelled";
    }
    return "?";
}

bool parseResult(const std::string& text, PurchaseResult& out) {
    return parseNamed(text, {PurchaseResult::Purchased, PurchaseResult::Failed, PurchaseResult::Cancelled}, toString,
                      out);
}

namespace {

// Writes `out` only on success; `at` is the path of the entry for the message, such as
// products[2].price. A text of blanks counts as not empty.
bool readString(const json& v, const std::string& at, std::string& out, std::string& error) {
    if (!v.is_string() || v.get<std::string>().empty()) {
        error = fmt::format("{} must be a text that is not empty, got {}", at, v.dump());
        return false;
    }
    out = v.get<std::string>();
    return true;
}

}  // namespace

// Entries absent from the text keep the value `out` came in with. All work happens on a copy that
// is moved into `out` at the very end, so any error leaves `out` as it was, even when earlier
// entries were good.
bool PurchaseSettings::parse(const std::string& text, PurchaseSettings& out, std::string& error) {
    // The false turns exceptions off: malformed text comes back as a discarded value, which the
    // next check catches.
    json doc = json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        error = "not a JSON object";
        return false;
    }
    PurchaseSettings s = out;
    for (auto it = doc.begin(); it != doc.end(); ++it) {
        const std::string& key = it.key();
        const json& v = it.value();
        if (key == "comment") continue;
        if (key == "available") {
            if (!v.is_boolean()) {
                error = fmt::format("available must be true or false, got {}", v.dump());
                return false;
            }
            s.available = v.get<bool>();
        } else if (key == "answerSeconds") {
            // The type is tested first because get<double>() throws on anything that isn't a
            // number. Both ends of the range are allowed.
            if (!v.is_number() || !std::isfinite(v.get<double>()) || v.get<double>() < 0 || v.get<double>() > 3600) {
                error = fmt::format("answerSeconds must be a number of seconds from 0 to 3600, got {}", v.dump());
                return false;
            }
            s.answerSeconds = v.get<float>();
        } else if (key == "result") {
            if (!v.is_string() || !parseResult(v.get<std::string>(), s.result)) {
                error = fmt::format("result must be \"purchased\", \"failed\" or \"cancelled\", got {}", v.dump());
                return false;
            }
        } else if (key == "failMessage") {
            if (!readString(v, key, s.failMessage, error)) return false;
        } else if (key == "products") {
            if (!v.is_array()) {
                error = fmt::format("products must be a list, got {}", v.dump());
                return false;
            }
            // A product list replaces the previous one instead of adding to it.
            s.products.clear();
            std::set<std::string> ids;
            for (std::size_t i = 0; i < v.size(); ++i) {
                const std::string at = fmt::format("products[{}]", i);
                const json& p = v[i];
                if (!p.is_object()) {
                    error = fmt::format("{} must be an object with id, title and price", at);
                    return false;
                }
                Product product;
                // Presence has to be settled before the reads below: p is const, and operator[] on
                // a const object must not be given a missing key.
                for (const char* field : {"id", "title", "price"}) {
                    if (!p.contains(field)) {
                        error = fmt::format("{}.{} is missing", at, field);
                        return false;
                    }
                }
                // Unlike the top level, a product has no "comment" entry; one here is an error.
                for (auto f = p.begin(); f != p.end(); ++f)
                    if (f.key() != "id" && f.key() != "title" && f.key() != "price") {
                        error = fmt::format("{}.{}: unknown entry (id, title, price)", at, f.key());
                        return false;
                    }
                if (!readString(p["id"], at + ".id", product.id, error) ||
                    !readString(p["title"], at + ".title", product.title, error) ||
                    !readString(p["price"], at + ".price", product.price, error))
                    return false;
                // insert() reports false in .second for an id already seen. find() stops at the
                // first match, so a second product with that id could never be reached.
                if (!ids.insert(product.id).second) {
                    error = fmt::format("{}.id \"{}\" is listed twice", at, product.id);
                    return false;
                }
                s.products.push_back(std::move(product));
            }
        } else {
            error = fmt::format("{}: unknown entry (available, answerSeconds, result, failMessage, products)", key);
            return false;
        }
    }
    out = std::move(s);
    return true;
}

PurchaseSettings PurchaseSettings::load(const std::string& path) {
    PurchaseSettings s;
    std::error_code ec;
    // With the error code this call doesn't throw; a path that can't be examined, or is a
    // directory, is treated as not found.
    if (!std::filesystem::is_regular_file(path, ec)) {
        Log::warning(fmt::format("[purchases] {} not found: the store sells nothing", path));
        return s;
    }
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    std::string error;
    if (!parse(text.str(), s, error)) {
        Log::error(fmt::format("[purchases] {}: {}; the store sells nothing", path, error));
        return PurchaseSettings{};
    }
    return s;
}

PurchaseSimulator* simulator() {
    World* world = World::currentOrNull();
    return world ? &world->system<PurchaseSimulator>() : nullptr;
}

// The settings path comes from the current world, so that world must already be current here;
// otherwise the store starts with the defaults and no products.
PurchaseSimulator::PurchaseSimulator() { reloadSettings(); }

// Replaces everything, including values changed through settings() since the last load. A purchase
// already waiting is unaffected, as it carries its own outcome.
void PurchaseSimulator::reloadSettings() {
    World* world = World::currentOrNull();
    settings_ = world ? PurchaseSettings::load(world->assetRoot() + "/purchases.json") : PurchaseSettings{};
}

double PurchaseSimulator::now() const {
    World* world = World::currentOrNull();
    return world ? world->clock().unscaledTime : 0.0;
}

// The pointer goes into settings_.products, so it must not be kept across a reload or a change to
// that list.
const Product* PurchaseSimulator::find(const std::string& id) const {
    for (const Product& p : settings_.products)
        if (p.id == id) return &p;
    return nullptr;
}

// On false the callback is dropped without being called, so the caller has to handle the refusal
// itself.
bool PurchaseSimulator::buy(const std::string& productId, hb::purchases::ResultCallback onResult) {
    if (!settings_.available) {
        Log::warning(fmt::format("[purchases] the store is not available; \"{}\" not bought", productId));
        return false;
    }
    if (!find(productId)) {
        Log::warning(fmt::format("[purchases] the store has no product \"{}\"", productId));
        return false;
    }
    if (pending_) {
        Log::warning(fmt::format("[purchases] \"{}\" waits for its answer; \"{}\" not started", pending_->product,
                                 productId));
        return false;
    }
    ++asked_;
    Log::info(fmt::format("[purchases] buying \"{}\" (simulated: nothing is charged)", productId));
    // Delay, result and message are fixed now. Asked at 10.0 with a delay of 1, the answer is due
    // at 11.0; switching the result to failed at 10.5 affects only the next purchase. With a delay
    // of 0 the answer still waits for a deliver() call.
    pending_ = Pending{productId, now() + settings_.answerSeconds, settings_.result,
                       settings_.result == PurchaseResult::Failed ? settings_.failMessage : std::string(),
                       std::move(onResult)};
    return true;
}

void PurchaseSimulator::deliver(double t) {
    // The small margin absorbs rounding in the sum of time and delay: an answer due at 11.0 goes
    // out at 10.9999999995 rather than a frame later.
    if (!pending_ || pending_->due > t + 1e-9) return;
    // The slot is emptied before the callback runs, so the callback may start another purchase;
    // with the old one still in place buy() would refuse it.
    Pending p = std::move(*pending_);
    pending_.reset();
    if (p.result == PurchaseResult::Purchased) ++bought_;
    Log::info(fmt::format("[purchases] \"{}\" {}{}", p.product, toString(p.result),
                          p.message.empty() ? "" : ": " + p.message));
    // The answer runs game code: a broken reference in it is logged like a broken hook.
    if (p.callback)
        guarded([&] { p.callback(p.result, p.message); },
                [&] { return fmt::format("the store's answer to \"{}\"", p.product); });
}

void PurchaseSimulator::afterRoutines() { deliver(now()); }

}  // namespace hb::engine::purchases
