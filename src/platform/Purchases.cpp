/*
 * Passes the game's store calls to the purchase simulator, looked up afresh each time. Without one
 * the store reads as unavailable, empty and idle.
 */
#include "platform/Purchases.h"

#include "engine/purchases/PurchaseSimulator.h"

namespace hb::purchases {

namespace {
engine::purchases::PurchaseSimulator* sim() { return engine::purchases::simulator(); }
}  // namespace

bool isAvailable() {
    auto* s = sim();
    return s && s->settings().available;
}

std::vector<Product> products() {
    auto* s = sim();
    return s ? s->settings().products : std::vector<Product>{};
}

std::optional<Product> product(const std::string& id) {
    auto* s = sim();
    const Product* p = s ? s->find(id) : nullptr;
    if (!p) return std::nullopt;
    return *p;
}

bool busy() {
    auto* s = sim();
    return s && s->busy();
}

bool buy(const std::string& productId, ResultCallback onResult) {
    auto* s = sim();
    // With no simulator the callback is dropped uncalled and false is returned.
    return s && s->buy(productId, std::move(onResult));
}

}  // namespace hb::purchases
