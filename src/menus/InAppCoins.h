#pragma once
// A label showing the item store's coin balance.
#include "platform/Component.h"
#include "platform/ui/Text.h"

namespace hb {

class InAppCoins : public Component {
public:
    Ref<Text> _CoinsCount;

    void update() override;

    static void describe(Describer<InAppCoins>& d);
};

}  // namespace hb
