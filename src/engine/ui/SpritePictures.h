#pragma once
// The pictures that Image widgets name by sprite: `models/icons/<sprite>.png` under the assets
// folder, read once and kept as a GL texture until the GL context goes. A sprite without a
// picture file is noted once (the widget then draws the shape its name suggests).
#include <map>
#include <memory>
#include <string>

#include "engine/render/GpuMesh.h"

namespace hb::engine::ui {

class SpritePictures {
public:
    SpritePictures() = default;
    ~SpritePictures() = default;  // the textures go with releaseGl(), while the context is current
    SpritePictures(const SpritePictures&) = delete;
    SpritePictures& operator=(const SpritePictures&) = delete;

    // The picture file a sprite name stands for under `assetRoot`; empty for a name that cannot
    // be a file of the icons folder (empty, with a folder part, hidden).
    static std::string fileOf(const std::string& assetRoot, const std::string& sprite);

    // The texture of the sprite's picture, made on first use (the GL context must be current);
    // 0 when it has none.
    unsigned texture(const std::string& sprite);

    // Frees every texture; the next use reads the files again.
    void releaseGl();

private:
    std::map<std::string, std::unique_ptr<GpuTexture>> textures_;  // null where the sprite has no picture
};

}  // namespace hb::engine::ui
