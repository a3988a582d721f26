#include "engine/render/MirrorViews.h"

#include <algorithm>

#include <epoxy/gl.h>

#include "engine/World.h"
#include "engine/render/SceneDrawer.h"
#include "engine/render/SceneGather.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/RearMirror.h"
#include "platform/Render.h"
#include "platform/ui/Image.h"

namespace hb::engine {

// A mirror's picture: a colour texture with a depth buffer behind it.
struct MirrorViews::Picture {
    GLuint framebuffer = 0, color = 0, depth = 0;
    int width = 0, height = 0;
    bool drawn = false;

    ~Picture() { release(); }
    void release() {
        if (framebuffer) glDeleteFramebuffers(1, &framebuffer);
        if (color) glDeleteTextures(1, &color);
        if (depth) glDeleteRenderbuffers(1, &depth);
        framebuffer = color = depth = 0;
        drawn = false;
    }
    void ensure(int w, int h) {
        if (framebuffer && w == width && h == height) return;
        release();
        width = w;
        height = h;
        glGenTextures(1, &color);
        glBindTexture(GL_TEXTURE_2D, color);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glBindTexture(GL_TEXTURE_2D, 0);
        glGenRenderbuffers(1, &depth);
        glBindRenderbuffer(GL_RENDERBUFFER, depth);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, w, h);
        glBindRenderbuffer(GL_RENDERBUFFER, 0);
        glGenFramebuffers(1, &framebuffer);
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, color, 0);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth);
    }
};

MirrorViews::MirrorViews() = default;
MirrorViews::~MirrorViews() = default;

void MirrorViews::draw(MeshLibrary& meshes, const QualityProfile& quality, int level, StillScenery still) {
    shown_.clear();
    ++frame_;
    if (level < kFirstLevel || drawerFailed_) {
        pictures_.clear();
        return;
    }
    std::vector<RearMirror*> active;
    for (RearMirror* mirror : findObjectsOfType<RearMirror>())
        // Only a mirror whose glass is on the screen (the cab's view) is drawn.
        if (mirror->isActiveAndEnabled() && mirror->glass && mirror->glass->isActiveAndEnabled() &&
            mirror->getComponent<Camera>())
            active.push_back(mirror);
    // Mirrors that went (a scene change) free their pictures.
    for (auto it = pictures_.begin(); it != pictures_.end();)
        it = std::find(active.begin(), active.end(), it->first) == active.end() ? pictures_.erase(it) : std::next(it);
    if (active.empty()) return;
    if (!drawer_) {
        drawer_ = std::make_unique<SceneDrawer>();
        std::string error;
        if (!drawer_->init(error)) {
            Log::error("mirrors: cannot draw (" + error + "); their glass stays plain");
            drawer_.reset();
            drawerFailed_ = true;
            return;
        }
    }
    GLint previous = 0;
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &previous);
    // One mirror every second frame, in turn, so no frame pays for all of them: what moves
    // behind changes little in a few frames, and a mirror's view costs as much vertex work as a
    // third of the main view. Ultra sees farther in the glass than High.
    const bool high = level <= kFirstLevel;
    const bool turnNow = frame_ % 2 == 0;
    const std::size_t turn = static_cast<std::size_t>(frame_ / 2) % active.size();
    for (std::size_t i = 0; i < active.size(); ++i) {
        RearMirror* mirror = active[i];
        auto& picture = pictures_[mirror];
        if (!picture) picture = std::make_unique<Picture>();
        // A new mirror is drawn at once.
        if (!picture->drawn || (turnNow && i == turn)) drawOne(*mirror, *picture, meshes, quality, high ? kHighReach : kReach, still);
        shown_[&*mirror->glass] = picture->color;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
}

void MirrorViews::drawOne(const RearMirror& mirror, Picture& picture, MeshLibrary& meshes,
                          const QualityProfile& quality, float reach, StillScenery still) {
    const int w = std::clamp(mirror.width, 16, 1024), h = std::clamp(mirror.height, 16, 1024);
    picture.ensure(w, h);
    QualityProfile small = quality;
    small.shadowResolution = 0;
    small.drawDistance = std::min(quality.drawDistance, reach);
    small.msaa = 0;
    // A small picture of flat faces: light per vertex looks the same.
    small.vertexLighting = true;
    small.smoothEdges = false;
    Camera* eye = const_cast<RearMirror&>(mirror).getComponent<Camera>();
    FrameScene scene = gatherScene(meshes, small, static_cast<float>(w) / static_cast<float>(h), nullptr, nullptr, eye, still);
    scene.shadows = false;
    glBindFramebuffer(GL_FRAMEBUFFER, picture.framebuffer);
    drawer_->draw(scene, small, w, h);
    picture.drawn = true;
}

unsigned MirrorViews::pictureOn(const Image& glass) const {
    auto found = shown_.find(&glass);
    return found == shown_.end() ? 0 : found->second;
}

}  // namespace hb::engine
