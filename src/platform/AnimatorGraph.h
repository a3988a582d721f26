#pragma once
// The state graph an Animator may carry in its scene fields: its parameters, its states and
// the transitions between them on parameter conditions. Types and condition modes are written
// as words so a level designer can read the scene:
//
//   "parameters": [{"name": "open", "type": "bool"}, {"name": "speed", "type": "float"}],
//   "states": [{"name": "closed", "transitions": [{"to": "opening",
//                  "conditions": [{"parameter": "open", "mode": "if"}]}]},
//              {"name": "opening", "length": 1, "transitions": [{"to": "opened", "hasExitTime": true}]},
//              {"name": "opened", "loop": true}]
#include <string>

#include "platform/Describe.h"

namespace hb {

// type: "bool", "int", "float" or "trigger"; `value` is the starting value (1 is true).
struct AnimatorParameter {
    std::string name;
    std::string type = "bool";
    float value = 0;
    static void describe(Describer<AnimatorParameter>& d);
};

// mode: "if" / "ifNot" (bool or trigger set / not set), "greater", "less", "equals",
// "notEqual" (int or float against `threshold`).
struct AnimatorCondition {
    std::string parameter;
    std::string mode = "if";
    float threshold = 0;
    static void describe(Describer<AnimatorCondition>& d);
};

// Taken when every condition holds and, with `hasExitTime`, once the state has played
// `exitTime` of its length (1 is the whole state). Triggers it tests are used up.
struct AnimatorTransition {
    std::string to;
    Array<AnimatorCondition> conditions;
    bool hasExitTime = false;
    float exitTime = 1;
    static void describe(Describer<AnimatorTransition>& d);
};

// A named state; `length` in seconds (0 for a pose that holds), `loop` to start over. On a
// model, the state plays the model's clip named `clip` (empty: the state's own name), after
// playing `leadIn` once from the state's start when it is given (sitting down before sitting:
// {"name": "sit", "leadIn": "sitdown"}).
struct AnimatorState {
    std::string name;
    float length = 0;
    bool loop = false;
    Array<AnimatorTransition> transitions;
    std::string clip;
    std::string leadIn;
    static void describe(Describer<AnimatorState>& d);
};

}  // namespace hb
