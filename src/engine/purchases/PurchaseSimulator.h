#pragma once
// The made-up store behind platform/Purchases.h. A purchase is answered after the configured
// time of unscaled time (a store's dialog does not stop with the game's clock), as the settings
// say: bought, failed with a message, or cancelled by the player. Answers are delivered after
// the frame's routines, on the game's thread, never inside the call that asked.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/World.h"
#include "platform/Purchases.h"

namespace hb::engine::purchases {

using hb::purchases::Product;
using hb::purchases::PurchaseResult;

struct PurchaseSettings {
    bool available = true;
    float answerSeconds = 1.0f;
    PurchaseResult result = PurchaseResult::Purchased;
    std::string failMessage = "The payment was declined";
    std::vector<Product> products;

    // Reads the settings text over the defaults; false with `error` naming the bad entry.
    static bool parse(const std::string& text, PurchaseSettings& out, std::string& error);
    // Reads the file; a missing or broken file is reported in the log and leaves a store
    // without products.
    static PurchaseSettings load(const std::string& path);
};

const char* toString(PurchaseResult r);
bool parseResult(const std::string& text, PurchaseResult& out);

class PurchaseSimulator : public WorldSystem {
public:
    PurchaseSimulator();

    PurchaseSettings& settings() { return settings_; }
    void reloadSettings();

    const Product* find(const std::string& id) const;
    bool busy() const { return pending_.has_value(); }
    bool buy(const std::string& productId, hb::purchases::ResultCallback onResult);

    // Purchases started, and how many of them ended bought (for tests and automation).
    int asked() const { return asked_; }
    int bought() const { return bought_; }
    // Answers a waiting purchase now (tests).
    void deliver(double now);

    void afterRoutines() override;

private:
    struct Pending {
        std::string product;
        double due = 0;
        PurchaseResult result{};
        std::string message;
        hb::purchases::ResultCallback callback;
    };
    double now() const;

    PurchaseSettings settings_;
    std::optional<Pending> pending_;
    int asked_ = 0, bought_ = 0;
};

// The current world's store, made on first use; nullptr outside a world.
PurchaseSimulator* simulator();

}  // namespace hb::engine::purchases
