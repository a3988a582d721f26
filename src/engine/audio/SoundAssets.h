#pragma once
// Where sound recipes and mixers are read from, and how a file becomes a clip or a mixer.
// The loaders for "AudioClip" and "AudioMixer" are registered with the asset loaders and find
// their files under the current world's asset folder: sounds/<name>.json and
// sounds/mixers/<name>.json.
#include <memory>
#include <string>

#include "platform/AudioClip.h"
#include "platform/AudioMixer.h"

namespace hb::engine::audio {

// Synthesises the recipe in `path`. A recipe that cannot be read gives a silent clip and one
// log line naming the file and the field; a missing file gives nullptr and a log line.
std::shared_ptr<AudioClip> loadClipFile(const std::string& path, const std::string& name);

// Reads a mixer file; nullptr and a log line naming the file and the field when it is wrong.
std::shared_ptr<AudioMixer> loadMixerFile(const std::string& path, const std::string& name);

// The folder that holds sounds/: the current world's asset root, else the source tree's.
std::string assetRoot();

}  // namespace hb::engine::audio
