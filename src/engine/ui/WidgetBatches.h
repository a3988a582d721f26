#pragma once
// Draws a frame's widget draw lists (Dear ImGui's draw data) with as few GL calls as the
// pictures allow. Every list of the frame goes into one vertex and one index buffer, uploaded
// once and only when the frame's widgets changed; neighbouring commands that read the same
// picture through the same clip rectangle become one draw call, across lists too; and a
// picture or clip rectangle is set only when it differs from the one before. On the software
// renderer each draw call and each change of state costs a pass over the binned tiles, so the
// screens' dozens of small commands are what the widget pass spent its time on.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <imgui.h>

#include "engine/render/Shader.h"

namespace hb::engine::ui {

// What one frame's widget pass asked of GL.
struct WidgetDrawCounts {
    int lists = 0, commands = 0;  // what Dear ImGui made: draw lists and their commands
    int drawCalls = 0;
    int pictureBinds = 0;   // texture bindings
    int clipChanges = 0;    // scissor rectangles set
    int uploads = 0;        // buffer uploads (vertices and indices count one each)
};

class WidgetBatches {
public:
    // One draw call: `count` indices from `first` of the frame's index buffer, with a picture
    // and a scissor rectangle in GL's window coordinates (x, y from the bottom left, w, h).
    struct Batch {
        std::uintptr_t texture = 0;
        int clip[4] = {0, 0, 0, 0};
        std::uint32_t first = 0, count = 0;
    };
    // The frame's lists as one vertex array, one index array (indices of every list shifted
    // onto its place in the vertex array) and its draw calls. Commands clipped to nothing are
    // left out; callbacks are not used by the widgets and are skipped.
    static void build(const ImDrawData& data, int frameHeight, std::vector<ImDrawVert>& vertices,
                      std::vector<std::uint32_t>& indices, std::vector<Batch>& batches);

    WidgetBatches() = default;
    ~WidgetBatches();
    WidgetBatches(const WidgetBatches&) = delete;
    WidgetBatches& operator=(const WidgetBatches&) = delete;

    // The program, buffers and the fonts' atlas (RGBA rows); false with the reason.
    bool init(const unsigned char* atlas, int atlasWidth, int atlasHeight, std::string& error);
    bool ready() const { return program_ != nullptr; }
    // The fonts' atlas as a picture id for ImGui.
    ImTextureID atlasId() const;
    // Draws into the bound framebuffer of `width` x `height`; GL state the rest of the frame
    // relies on is put back as it was.
    void draw(const ImDrawData& data, int width, int height);
    const WidgetDrawCounts& counts() const { return counts_; }
    // Frees the GL objects (the context is about to go); init may be called again.
    void release();

private:
    std::unique_ptr<Shader> program_;
    unsigned vao_ = 0, vbo_ = 0, ibo_ = 0, atlas_ = 0;
    int projection_ = -1;
    int projectedWidth_ = 0, projectedHeight_ = 0;
    // This frame's and the last uploaded frame's contents.
    std::vector<ImDrawVert> vertices_, uploadedVertices_;
    std::vector<std::uint32_t> indices_, uploadedIndices_;
    std::vector<Batch> batches_;
    WidgetDrawCounts counts_;
};

}  // namespace hb::engine::ui
