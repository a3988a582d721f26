/*
 * Runs one endless routine from start that steps index through sets and wraps at the end, leaving
 * only the element at index active.
 */
#include "missions/arrowCortine.h"

#include "platform/GameObject.h"
#include "platform/Log.h"

namespace hb {

void arrowCortine::start() { startRoutine("lightInTurn", lightInTurn()); }

Routine arrowCortine::lightInTurn() {
    if (sets.empty()) {
        Log::warning(fmt::format("arrowCortine on {}: no chevrons in sets", gameObject().path()));
        co_return;
    }
    if (index < 0 || index >= sets.length()) {
        Log::warning(fmt::format("arrowCortine on {}: index {} is outside its {} chevrons; starting at 0",
                                 gameObject().path(), index, sets.length()));
        index = 0;
    }
    for (;;) {
        // Sets every element at each step, so one left on in the scene goes out too; an empty
        // entry still takes its turn.
        for (int i = 0; i < sets.length(); ++i)
            if (sets[i]) sets[i]->setActive(i == index);
        // Advanced before the wait, so during it index names the next element: with three, 0, 1,
        // 2, 0.
        index = index + 1 >= sets.length() ? 0 : index + 1;
        co_await waitSeconds(waitTime);
    }
}

void arrowCortine::describe(Describer<arrowCortine>& d) {
    d.field("sets", &arrowCortine::sets);
    d.field("waitTime", &arrowCortine::waitTime);
    d.field("index", &arrowCortine::index);
}
HB_COMPONENT(arrowCortine);

}  // namespace hb
