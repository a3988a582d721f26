#pragma once
// One display point's list of ad networks, asked in turn and cycling, with the network tried
// once when the chosen one has nothing to show. Set in the scene; counts live in memory only.
#include "ads/AdNetwork.h"
#include "platform/Describe.h"

namespace hb {

struct AdSequence {
    int count = 0;
    Array<AdNetwork> adSequence;
    AdNetwork failOver = AdNetwork::EMPTY;
    bool skipFirst = true;
    bool isFirst = true;

    int Count() const { return count; }
    void Count(int value) { count = value; }
    // Still before the first request; reading it ends that.
    bool IsFirst() {
        const bool was = isFirst;
        isFirst = false;
        return was;
    }

    static void describe(Describer<AdSequence>& d);
};

}  // namespace hb
