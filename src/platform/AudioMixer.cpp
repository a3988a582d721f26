/*
 * Keeps a weak list of mixers, so groups can be found by name without keeping any mixer alive. A
 * mixer's groups are searchable only once it has been passed to `remember`.
 */
#include "platform/AudioMixer.h"

#include "platform/Describe.h"

namespace hb {

namespace {
std::vector<std::weak_ptr<AudioMixer>>& knownMixers() {
    static std::vector<std::weak_ptr<AudioMixer>> mixers;
    return mixers;
}
}  // namespace

float AudioMixerGroup::effectiveVolume() const {
    float v = volume;
    // Bounded walk: a group list that names itself as an ancestor cannot hang the mix.
    int depth = 0;
    // Multiplies in up to 64 ancestors: a group at 0.5 under a parent at 0.8 gives 0.4.
    for (const AudioMixerGroup* g = parent; g && depth < 64; g = g->parent, ++depth) v *= g->volume;
    return v;
}

// With duplicate names, the first group of the earliest remembered living mixer wins.
std::shared_ptr<AudioMixerGroup> AudioMixerGroup::find(const std::string& groupName) {
    for (auto& weak : knownMixers())
        if (auto mixer = weak.lock())
            for (auto& g : mixer->groups)
                if (g->name == groupName) return g;
    return nullptr;
}

// Matches any part of the path, case included; an empty `subPath` matches every group.
Array<std::shared_ptr<AudioMixerGroup>> AudioMixer::findMatchingGroups(
    const std::string& subPath) const {
    Array<std::shared_ptr<AudioMixerGroup>> out;
    for (auto& g : groups)
        if (g->path.find(subPath) != std::string::npos) out.push_back(g);
    return out;
}

void AudioMixer::remember(const std::shared_ptr<AudioMixer>& mixer) {
    auto& mixers = knownMixers();
    // Pruning on each addition keeps dead entries from piling up.
    std::erase_if(mixers, [](const std::weak_ptr<AudioMixer>& w) { return w.expired(); });
    mixers.push_back(mixer);
}

namespace {
// Registered by name so that scene fields can name a mixer; made by its loader.
[[maybe_unused]] const bool registered =
    Registry::add("AudioMixer", typeid(AudioMixer), [](TypeInfo& info) {
        // The cast must come before the conversion to void*, which loses the type; it gives null
        // for another kind of object.
        info.self = [](Lifetime* l) -> void* { return dynamic_cast<AudioMixer*>(l); };
    });
[[maybe_unused]] const bool registeredGroup =
    Registry::add("AudioMixerGroup", typeid(AudioMixerGroup), [](TypeInfo& info) {
        info.self = [](Lifetime* l) -> void* { return dynamic_cast<AudioMixerGroup*>(l); };
        Describer<AudioMixerGroup> d(info);
        d.field("name", &AudioMixerGroup::name);
        d.field("volume", &AudioMixerGroup::volume);
    });
}  // namespace

}  // namespace hb
