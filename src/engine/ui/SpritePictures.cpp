#include "engine/ui/SpritePictures.h"

#include <filesystem>
#include <set>

#include <epoxy/gl.h>

#include "engine/World.h"
#include "engine/render/Png.h"
#include "platform/Log.h"

namespace hb::engine::ui {

std::string SpritePictures::fileOf(const std::string& assetRoot, const std::string& sprite) {
    if (sprite.empty() || sprite[0] == '.' || sprite.find_first_of("/\\") != std::string::npos) return {};
    return assetRoot + "/models/icons/" + sprite + ".png";
}

namespace {

// A picture on a widget is drawn at any size: mipmaps keep a shrunken icon smooth, and clamped
// edges keep the far edge's colour from bleeding in.
unsigned upload(const Image& picture) {
    GLuint id = 0;
    glGenTextures(1, &id);
    glBindTexture(GL_TEXTURE_2D, id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, picture.width, picture.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 picture.rgba.data());
    glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glBindTexture(GL_TEXTURE_2D, 0);
    return id;
}

}  // namespace

unsigned SpritePictures::texture(const std::string& sprite) {
    if (auto found = textures_.find(sprite); found != textures_.end()) return found->second;
    unsigned& id = textures_[sprite];
    World* world = World::currentOrNull();
    const std::string file = fileOf(world ? world->assetRoot() : std::string("assets"), sprite);
    // Once per sprite for the whole run, not again after the context comes back.
    static std::set<std::string> reported;
    Image picture;
    if (file.empty() || !std::filesystem::is_regular_file(file)) {
        if (reported.insert(sprite).second)
            Log::info(fmt::format("widgets: sprite \"{}\" has no picture; it is drawn as a shape", sprite));
        return id;
    }
    if (!readPng(file, picture) || picture.width <= 0 || picture.height <= 0) {
        if (reported.insert(sprite).second)
            Log::warning(fmt::format("widgets: the picture of sprite \"{}\" ({}) cannot be read; it is drawn as a shape",
                                     sprite, file));
        return id;
    }
    id = upload(picture);
    return id;
}

void SpritePictures::releaseGl() {
    for (auto& [sprite, id] : textures_)
        if (id) glDeleteTextures(1, &id);
    textures_.clear();
}

}  // namespace hb::engine::ui
