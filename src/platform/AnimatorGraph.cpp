/*
 * Pairs the scene's field names with the members of the four graph records and registers each
 * record. The records nest as the data does: a state's description names its transitions, and a
 * transition's names its conditions.
 */
#include "platform/AnimatorGraph.h"

namespace hb {

void AnimatorParameter::describe(Describer<AnimatorParameter>& d) {
    d.field("name", &AnimatorParameter::name);
    // Bound as plain text, like a condition's mode: no word is checked against the known ones
    // here.
    d.field("type", &AnimatorParameter::type);
    d.field("value", &AnimatorParameter::value);
}
HB_RECORD(AnimatorParameter);

void AnimatorCondition::describe(Describer<AnimatorCondition>& d) {
    d.field("parameter", &AnimatorCondition::parameter);
    d.field("mode", &AnimatorCondition::mode);
    d.field("threshold", &AnimatorCondition::threshold);
}
HB_RECORD(AnimatorCondition);

void AnimatorTransition::describe(Describer<AnimatorTransition>& d) {
    d.field("to", &AnimatorTransition::to);
    d.field("conditions", &AnimatorTransition::conditions);
    d.field("hasExitTime", &AnimatorTransition::hasExitTime);
    d.field("exitTime", &AnimatorTransition::exitTime);
}
HB_RECORD(AnimatorTransition);

// A member left out of this list has no name through which scene data could set it.
void AnimatorState::describe(Describer<AnimatorState>& d) {
    d.field("name", &AnimatorState::name);
    d.field("length", &AnimatorState::length);
    d.field("loop", &AnimatorState::loop);
    d.field("transitions", &AnimatorState::transitions);
    d.field("clip", &AnimatorState::clip);
    d.field("leadIn", &AnimatorState::leadIn);
}
HB_RECORD(AnimatorState);

}  // namespace hb
