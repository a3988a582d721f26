#pragma once
// The in-app purchase kit as the game sees it: a catalogue of products with their shown prices,
// and a purchase that answers later (bought, failed or cancelled) on the game's thread during a
// frame. Made up on this machine: nothing is charged and nothing goes over a network; the
// catalogue and how purchases end come from assets/purchases.json and from automation.
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace hb::purchases {

enum class PurchaseResult { Purchased, Failed, Cancelled };

struct Product {
    std::string id;
    std::string title;
    std::string price;  // as the store shows it, currency and all
};

// Whether the store can take purchases on this device.
bool isAvailable();
std::vector<Product> products();
std::optional<Product> product(const std::string& id);
// Whether a purchase is waiting for its answer (the store takes one at a time).
bool busy();

using ResultCallback = std::function<void(PurchaseResult, const std::string& message)>;
// Asks the store to buy the product. Returns false, and the callback is never called, when no
// purchase was started: the store is unavailable, the product unknown or a purchase is waiting.
// Otherwise the callback runs exactly once, in a later frame; `message` says why a purchase failed.
bool buy(const std::string& productId, ResultCallback onResult);

}  // namespace hb::purchases
