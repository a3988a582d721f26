// Grouping a frame's items into instanced draws: copies of one mesh go out together, in the
// place of the nearest of them; see-through items keep their far-first order exactly; a
// mirrored copy and another pattern need draws of their own; each copy carries its colour,
// scale and light switch.
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/GpuMesh.h"
#include "engine/render/InstanceBatches.h"

using hb::engine::Batch;
using hb::engine::DrawItem;
using hb::engine::GpuMesh;
using hb::engine::GpuTexture;
using hb::engine::InstanceData;
using hb::engine::makeBatches;

namespace {

GpuMesh box, sphere;  // never uploaded: only their addresses are compared

DrawItem item(const GpuMesh& mesh, float x, int pattern = 0, bool mirrored = false) {
    DrawItem d;
    d.mesh = &mesh;
    d.model = glm::translate(hb::Mat4(1), hb::Vec3(x, 0, 0));
    if (mirrored) d.model = glm::scale(d.model, hb::Vec3(-1, 1, 1));
    d.pattern = pattern;
    return d;
}

struct Expected {
    const GpuMesh* mesh;
    int pattern;
    bool mirrored;
    int first, count;
};

void expectBatches(const std::vector<Batch>& got, const std::vector<Expected>& want) {
    ASSERT_EQ(got.size(), want.size());
    for (std::size_t i = 0; i < want.size(); ++i) {
        SCOPED_TRACE("batch " + std::to_string(i));
        EXPECT_EQ(got[i].mesh, want[i].mesh);
        EXPECT_EQ(got[i].pattern, want[i].pattern);
        EXPECT_EQ(got[i].mirrored, want[i].mirrored);
        EXPECT_EQ(got[i].first, want[i].first);
        EXPECT_EQ(got[i].count, want[i].count);
    }
}

TEST(InstanceBatches, GroupsByMeshPatternAndWinding) {
    struct Case {
        const char* name;
        bool keepOrder;
        std::vector<Expected> want;
    };
    // box, sphere, box, box mirrored, box road, sphere: sorted near-first
    const std::vector<DrawItem> items = {item(box, 1), item(sphere, 2), item(box, 3),
                                         item(box, 4, 0, true), item(box, 5, 2), item(sphere, 6)};
    const Case cases[] = {
        {"merged, in the place of the nearest copy", false,
         {{&box, 0, false, 0, 2}, {&sphere, 0, false, 2, 2}, {&box, 0, true, 4, 1}, {&box, 2, false, 5, 1}}},
        {"only neighbours merge when the order is kept", true,
         {{&box, 0, false, 0, 1}, {&sphere, 0, false, 1, 1}, {&box, 0, false, 2, 1}, {&box, 0, true, 3, 1},
          {&box, 2, false, 4, 1}, {&sphere, 0, false, 5, 1}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<InstanceData> instances;
        expectBatches(makeBatches(items, c.keepOrder, instances), c.want);
        ASSERT_EQ(instances.size(), items.size());
    }
}

TEST(InstanceBatches, CopiesCarryTheirOwnPlacementAndLook) {
    DrawItem lamp = item(box, 7);
    lamp.color = {1, 0.5f, 0.25f, 0.8f};
    lamp.scale = {2, 3, 4};
    lamp.unlit = true;
    std::vector<InstanceData> instances(1);  // a batch starts after what is there already
    const auto batches = makeBatches({item(box, 1), lamp}, false, instances);
    ASSERT_EQ(batches.size(), 1u);
    EXPECT_EQ(batches[0].first, 1);
    ASSERT_EQ(instances.size(), 3u);
    const InstanceData& d = instances[2];
    EXPECT_FLOAT_EQ(d.model[12], 7);  // the translation column
    EXPECT_FLOAT_EQ(d.color[1], 0.5f);
    EXPECT_FLOAT_EQ(d.color[3], 0.8f);
    EXPECT_FLOAT_EQ(d.scaleUnlit[2], 4);
    EXPECT_FLOAT_EQ(d.scaleUnlit[3], 1);
    EXPECT_FLOAT_EQ(instances[1].scaleUnlit[3], 0);
}

TEST(InstanceBatches, NormalsOfAStretchedCopyStayAtRightAngles) {
    DrawItem wall = item(box, 0);
    wall.model = glm::scale(hb::Mat4(1), hb::Vec3(4, 1, 1));
    std::vector<InstanceData> instances;
    makeBatches({wall}, false, instances);
    // The inverse transpose shrinks x where the model stretches it.
    EXPECT_FLOAT_EQ(instances[0].normalMatrix[0], 0.25f);
    EXPECT_FLOAT_EQ(instances[0].normalMatrix[4], 1);
}

}  // namespace

namespace {

// Copies of one model part share a draw while they share its picture and paint layer; each
// skinned copy carries bones of its own and is drawn alone; each copy keeps its own glow.
TEST(InstanceBatches, ModelPartsMergeByTextureAndDecalAndSkinnedCopiesStayApart) {
    GpuTexture brick, asphalt;  // never uploaded: only their addresses are compared
    auto part = [&](float x, const GpuTexture* texture, bool decal = false, int bones = -1) {
        DrawItem d = item(box, x);
        d.texture = texture;
        d.decal = decal;
        d.bones = bones;
        d.emissive = {x, 0, 0};
        return d;
    };
    const std::vector<DrawItem> items = {part(1, &brick), part(2, &asphalt), part(3, &brick),
                                         part(4, &brick, true), part(5, nullptr, false, 0),
                                         part(6, nullptr, false, 1), part(7, &brick)};
    std::vector<InstanceData> instances;
    const auto batches = makeBatches(items, false, instances);
    ASSERT_EQ(batches.size(), 5u);
    EXPECT_EQ(batches[0].texture, &brick);
    EXPECT_EQ(batches[0].count, 3);  // the three plain brick copies in one draw
    EXPECT_EQ(batches[1].texture, &asphalt);
    EXPECT_TRUE(batches[2].decal);
    EXPECT_EQ(batches[3].bones, 0);
    EXPECT_EQ(batches[3].count, 1);
    EXPECT_EQ(batches[4].bones, 1);
    ASSERT_EQ(instances.size(), items.size());
    EXPECT_FLOAT_EQ(instances[static_cast<std::size_t>(batches[0].first + 2)].emissive[0], 7);
}

}  // namespace

namespace {

Batch drawn(float order, const GpuTexture* texture = nullptr, int pattern = 0, int bones = -1) {
    Batch b;
    b.mesh = &box;
    b.order = order;
    b.texture = texture;
    b.pattern = pattern;
    b.bones = bones;
    return b;
}

}  // namespace

TEST(InstanceBatches, SolidBatchesGoNearFirstByBandAndOneProgramAfterAnotherWithinOne) {
    GpuTexture textures[2];  // textures of one kind go in the order of their addresses
    const GpuTexture *brick = &textures[0], *asphalt = &textures[1];
    struct Case {
        const char* what;
        std::vector<Batch> batches;
        std::vector<std::size_t> want;
    };
    const std::vector<Case> cases = {
        {"one band: plain, then textured by texture, then skinned",
         {drawn(1, brick), drawn(2), drawn(3, asphalt, 0, 0), drawn(4, asphalt), drawn(5), drawn(6, brick)},
         {1, 4, 0, 5, 3, 2}},
        {"bands stay near-first whatever their programs",
         {drawn(45, brick), drawn(5, brick), drawn(15), drawn(12, brick), drawn(8)},
         {4, 1, 2, 3, 0}},
        {"the ground and roads stay last", {drawn(1e6f + 5, nullptr, 1), drawn(300), drawn(2, nullptr, 2)}, {2, 1, 0}},
        {"nothing to draw", {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(hb::engine::stateGroupedOrder(c.batches), c.want);
    }
}
