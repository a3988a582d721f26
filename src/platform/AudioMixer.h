#pragma once
// Mixers route sources into named groups ("Master/collisions") whose volume scales everything
// routed there. A mixer is read from assets/sounds/mixers/<name>.json:
//
//   {"groups": [{"name": "Master"}, {"name": "collisions", "parent": "Master", "volume": 0.8}]}
#include <memory>
#include <string>
#include <vector>

#include "platform/Asset.h"
#include "platform/Ref.h"

namespace hb {

class AudioMixerGroup : public Asset {
public:
    std::string name;
    std::string path;  // names from the mixer's top group down, slash-separated
    float volume = 1;  // times the volumes of the groups above it
    AudioMixerGroup* parent = nullptr;

    // This group's volume with those of the groups above it.
    float effectiveVolume() const;
    // The group of this name in any mixer loaded so far, or nullptr.
    static std::shared_ptr<AudioMixerGroup> find(const std::string& name);
};

class AudioMixer : public Asset {
public:
    std::vector<std::shared_ptr<AudioMixerGroup>> groups;  // in file order, parents first

    // The groups whose path contains `subPath` ("collisions" finds "Master/collisions").
    Array<std::shared_ptr<AudioMixerGroup>> findMatchingGroups(const std::string& subPath) const;

    // Makes this mixer's groups findable by name; its loader calls this.
    static void remember(const std::shared_ptr<AudioMixer>& mixer);
};

}  // namespace hb
