#include "platform/AudioClip.h"

#include "platform/Describe.h"

namespace hb {

std::shared_ptr<AudioClip> AudioClip::create(const std::string& name, int frequency,
                                             std::vector<float> data) {
    auto clip = std::make_shared<AudioClip>();
    clip->assetName = name;
    clip->frequency = frequency > 0 ? frequency : 22050;
    clip->samples = static_cast<int>(data.size());
    clip->length = static_cast<float>(static_cast<double>(data.size()) / clip->frequency);
    clip->data = std::move(data);
    return clip;
}

namespace {
// Registered by name so scene fields of this type can name a clip, and so scripts can read its
// length; clips are made by their loader, never read as described data.
[[maybe_unused]] const bool registered =
    Registry::add("AudioClip", typeid(AudioClip), [](TypeInfo& info) {
        info.self = [](Lifetime* l) -> void* { return dynamic_cast<AudioClip*>(l); };
        Describer<AudioClip> d(info);
        d.field("length", &AudioClip::length);
        d.field("frequency", &AudioClip::frequency);
        d.field("samples", &AudioClip::samples);
    });
}  // namespace

}  // namespace hb
