#pragma once
// A sound: mono samples synthesised at load from a recipe in assets/sounds/<name>.json.
//
//   auto tick = hb::loadAsset<hb::AudioClip>("AudioClip", "tick");
//
// A recipe that cannot be read still gives a clip: a silent one, with a log line naming the
// file and the field that is wrong.
#include <memory>
#include <string>
#include <vector>

#include "platform/Asset.h"

namespace hb {

class AudioClip : public Asset {
public:
    // Length in seconds at pitch 1.
    float length = 0;
    // Samples per second.
    int frequency = 22050;
    // Number of samples (one channel).
    int samples = 0;
    // The sound itself, each sample in [-1, 1].
    std::vector<float> data;

    const std::string& name() const { return assetName; }

    // A clip holding these samples.
    static std::shared_ptr<AudioClip> create(const std::string& name, int frequency,
                                             std::vector<float> data);
};

}  // namespace hb
