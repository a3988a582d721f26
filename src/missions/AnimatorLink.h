#pragma once
// The animator the doors and passengers drive. The engine's animator (platform/Animator.h) is
// used as soon as it is part of the build; until then a plain record of the parameters and the
// state asked for stands in, so the door and the passengers behave the same either way.
#if __has_include("platform/Animator.h")
#include "platform/Animator.h"
namespace hb {
using MissionAnimator = Animator;
}
#else
#include <map>
#include <string>

#include "platform/Component.h"

namespace hb {

class MissionAnimator : public Component {
public:
    void setBool(const std::string& name, bool value) { bools_[name] = value; }
    bool getBool(const std::string& name) const {
        auto it = bools_.find(name);
        return it != bools_.end() && it->second;
    }
    void play(const std::string& state) { state_ = state; }
    std::string currentState() const { return state_; }

    static void describe(Describer<MissionAnimator>& d);

private:
    std::map<std::string, bool> bools_;
    std::string state_;
};

}  // namespace hb
#endif
