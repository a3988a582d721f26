#pragma once
// The level table of the vehicle levels: per 0-based level index a time limit in seconds and the
// objective text the typewriter types out. One shared asset, assets/data/gameEmpire.json, that the
// scenes needing it reference by name.
#include <string>

#include "platform/Asset.h"
#include "platform/Describe.h"

namespace hb {

class gameEmpire : public hb::Asset {
public:
    // Declared for the scenes; nothing assigns or reads it.
    static inline hb::Ref<gameEmpire> instance;
    hb::Array<int> levelTimes;
    hb::Array<std::string> levelObjectives;

    static void describe(hb::Describer<gameEmpire>& d);
};

}  // namespace hb
