// The widget pass's draw calls: the frame's lists become one vertex and one index array, and
// neighbouring commands with the same picture and clip rectangle become one draw call, also
// across lists; a frame the same as the one before uploads nothing.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <imgui.h>

#include "engine/render/OffscreenContext.h"
#include "engine/ui/WidgetBatches.h"

namespace hb::engine::ui {
namespace {

ImTextureID picture(std::intptr_t id) { return reinterpret_cast<ImTextureID>(id); }

// An ImGui context only for its shared drawing data, and lists drawn on a 200 x 100 frame.
class Lists : public ::testing::Test {
protected:
    void SetUp() override {
        context_ = ImGui::CreateContext();
        ImGui::GetIO().Fonts->Build();
    }
    void TearDown() override {
        lists_.clear();
        ImGui::DestroyContext(context_);
    }
    ImDrawList& list() {
        lists_.push_back(std::make_unique<ImDrawList>(ImGui::GetDrawListSharedData()));
        ImDrawList& l = *lists_.back();
        l._ResetForNewFrame();
        l.PushClipRect(ImVec2(0, 0), ImVec2(200, 100));
        l.PushTextureID(picture(1));
        return l;
    }
    ImDrawData& data() {
        pointers_.clear();
        for (auto& l : lists_) pointers_.push_back(l.get());
        data_.Valid = true;
        data_.CmdLists = pointers_.data();
        data_.CmdListsCount = static_cast<int>(pointers_.size());
        data_.DisplayPos = ImVec2(0, 0);
        data_.DisplaySize = ImVec2(200, 100);
        data_.FramebufferScale = ImVec2(1, 1);
        return data_;
    }
    std::vector<WidgetBatches::Batch> batches() {
        WidgetBatches::build(data(), 100, vertices, indices, built);
        return built;
    }

    std::vector<ImDrawVert> vertices;
    std::vector<std::uint32_t> indices;
    std::vector<WidgetBatches::Batch> built;

private:
    ImGuiContext* context_ = nullptr;
    std::vector<std::unique_ptr<ImDrawList>> lists_;
    std::vector<ImDrawList*> pointers_;
    ImDrawData data_;
};

TEST_F(Lists, TwoListsWithOnePictureAreOneDrawCall) {
    list().AddRectFilled(ImVec2(10, 10), ImVec2(20, 20), IM_COL32_WHITE);
    list().AddRectFilled(ImVec2(30, 10), ImVec2(40, 20), IM_COL32_WHITE);
    const auto b = batches();
    ASSERT_EQ(b.size(), 1u);
    EXPECT_EQ(b[0].count, indices.size());
    // The second list's indices point at its own vertices, after the first list's.
    const std::uint32_t firstListVertices = static_cast<std::uint32_t>(vertices.size() / 2);
    for (std::size_t i = indices.size() / 2; i < indices.size(); ++i) EXPECT_GE(indices[i], firstListVertices);
    for (std::uint32_t i : indices) EXPECT_LT(i, vertices.size());
}

TEST_F(Lists, APictureOrAClipRectangleBetweenSplitsTheCalls) {
    ImDrawList& l = list();
    l.AddRectFilled(ImVec2(10, 10), ImVec2(20, 20), IM_COL32_WHITE);
    l.PushTextureID(picture(2));
    l.AddImage(picture(2), ImVec2(30, 10), ImVec2(40, 20));
    l.PopTextureID();
    l.AddRectFilled(ImVec2(50, 10), ImVec2(60, 20), IM_COL32_WHITE);
    l.PushClipRect(ImVec2(0, 0), ImVec2(100, 30));
    l.AddRectFilled(ImVec2(70, 10), ImVec2(80, 20), IM_COL32_WHITE);
    l.PopClipRect();
    const auto b = batches();
    ASSERT_EQ(b.size(), 4u);
    EXPECT_EQ(b[0].texture, 1u);
    EXPECT_EQ(b[1].texture, 2u);
    EXPECT_EQ(b[2].texture, 1u);
    EXPECT_EQ(b[3].texture, 1u);
    // The clip in GL's window coordinates: from the bottom left of the 100-pixel-high frame.
    const int whole[4] = {0, 0, 200, 100}, top[4] = {0, 70, 100, 30};
    EXPECT_TRUE(std::equal(b[2].clip, b[2].clip + 4, whole));
    EXPECT_TRUE(std::equal(b[3].clip, b[3].clip + 4, top));
    for (std::size_t i = 1; i < b.size(); ++i) EXPECT_EQ(b[i].first, b[i - 1].first + b[i - 1].count);
}

TEST_F(Lists, WhatIsClippedToNothingIsNotDrawn) {
    ImDrawList& l = list();
    l.PushClipRect(ImVec2(50, 50), ImVec2(50, 80));
    l.AddRectFilled(ImVec2(10, 10), ImVec2(20, 20), IM_COL32_WHITE);
    l.PopClipRect();
    EXPECT_TRUE(batches().empty());
}

// Drawn for real: a frame like the one before uploads no buffer, a changed one uploads the
// vertices again.
TEST_F(Lists, AnUnchangedFrameIsNotUploadedAgain) {
    OffscreenContext gl;
    std::string error;
    ASSERT_TRUE(gl.create(error)) << error;
    const unsigned char white[4] = {255, 255, 255, 255};
    WidgetBatches drawer;
    ASSERT_TRUE(drawer.init(white, 1, 1, error)) << error;
    ImDrawList& l = list();
    l.AddRectFilled(ImVec2(10, 10), ImVec2(20, 20), IM_COL32_WHITE);
    drawer.draw(data(), 200, 100);
    EXPECT_EQ(drawer.counts().uploads, 2) << "vertices and indices";
    EXPECT_EQ(drawer.counts().drawCalls, 1);
    drawer.draw(data(), 200, 100);
    EXPECT_EQ(drawer.counts().uploads, 0);
    EXPECT_EQ(drawer.counts().drawCalls, 1);
    // The same shape moved: new vertices, the same indices.
    for (ImDrawVert& v : l.VtxBuffer) v.pos.x += 5;
    drawer.draw(data(), 200, 100);
    EXPECT_EQ(drawer.counts().uploads, 1);
    drawer.release();
}

}  // namespace
}  // namespace hb::engine::ui
