#include "engine/ui/SpritePictures.h"

#include <filesystem>
#include <set>

#include "engine/World.h"
#include "engine/render/Png.h"
#include "platform/Log.h"

namespace hb::engine::ui {

std::string SpritePictures::fileOf(const std::string& assetRoot, const std::string& sprite) {
    if (sprite.empty() || sprite[0] == '.' || sprite.find_first_of("/\\") != std::string::npos) return {};
    return assetRoot + "/models/icons/" + sprite + ".png";
}

unsigned SpritePictures::texture(const std::string& sprite) {
    if (auto found = textures_.find(sprite); found != textures_.end()) return found->second ? found->second->id() : 0;
    std::unique_ptr<GpuTexture>& slot = textures_[sprite];
    World* world = World::currentOrNull();
    const std::string file = fileOf(world ? world->assetRoot() : std::string("assets"), sprite);
    // Once per sprite for the whole run, not again after the context comes back.
    static std::set<std::string> reported;
    Image picture;
    if (file.empty() || !std::filesystem::is_regular_file(file)) {
        if (reported.insert(sprite).second)
            Log::info(fmt::format("widgets: sprite \"{}\" has no picture; it is drawn as a shape", sprite));
        return 0;
    }
    if (!readPng(file, picture) || picture.width <= 0 || picture.height <= 0) {
        if (reported.insert(sprite).second)
            Log::warning(fmt::format("widgets: the picture of sprite \"{}\" ({}) cannot be read; it is drawn as a shape",
                                     sprite, file));
        return 0;
    }
    // Drawn at any size: mipmaps keep a shrunken icon smooth, clamped edges keep the far edge's
    // colour from bleeding in.
    slot = std::make_unique<GpuTexture>();
    slot->upload(picture.width, picture.height, picture.rgba.data(), GpuTexture::Edges::Clamp);
    return slot->id();
}

void SpritePictures::releaseGl() { textures_.clear(); }

}  // namespace hb::engine::ui
