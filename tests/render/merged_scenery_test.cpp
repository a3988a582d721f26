// Still scenery drawn as merged meshes: a street of still items goes out in a few draws and
// looks as it did drawn item by item; one the game moves, recolours, hides or destroys is drawn
// where and as it now is in the very next frame; a mirrored item keeps its faces; and what
// cannot share a merged mesh (see-through, unlit, patterned, glowing, skinned, moving) is still
// drawn by itself.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <functional>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/World.h"
#include "engine/render/GpuMesh.h"
#include "engine/render/MergedScenery.h"
#include "engine/render/Renderer.h"
#include "platform/Animator.h"
#include "platform/GameObject.h"
#include "platform/PhysicsRigidbody.h"
#include "platform/Render.h"
#include "support/GltfFixture.h"
#include "support/LitStage.h"

using namespace hb;
using hb::engine::DrawItem;
using hb::engine::Image;
using hb::engine::MergedScenery;
using hb::engine::Renderer;
using hb::test::GltfFixture;
using hb::test::Rgb;

namespace {

// One triangle facing up, wound clockwise seen from above (the game's front faces).
std::shared_ptr<hb::engine::MeshData> upTriangle() {
    auto data = std::make_shared<hb::engine::MeshData>();
    // The vertex colour has red at one half so that the tint check below can tell a product from a
    // plain copy. The second corner lies on the z axis, so mirroring across x leaves it where it
    // was.
    data->add({0, 0, 0}, {0, 1, 0}, {0.5f, 1, 1});
    data->add({0, 0, 1}, {0, 1, 0}, {0.5f, 1, 1});
    data->add({1, 0, 0}, {0, 1, 0}, {0.5f, 1, 1});
    data->indices = {0, 1, 2};
    return data;
}

}  // namespace

// Merging bakes each item's model matrix and tint into the vertices. The second corner starts at
// (0, 0, 1) with its normal up, so "moved" takes it to (0 + 10, 0 + 2, 1 - 3) = (10, 2, -2), and
// the quarter turn about x takes it to (0, -1, 0) and the normal to (0, 0, 1).
TEST(MergeItems, PlacesTurnsTintsAndKeepsTheFrontOfEachItem) {
    const auto data = upTriangle();
    hb::engine::GpuMesh mesh;  // never uploaded: merging reads only its source triangles
    mesh.keepSource(data);
    const struct {
        const char* what;
        Mat4 model;
        Vec3 corner1;       // where the second corner lands
        Vec3 normal;        // the normal, unit length
        bool windingTurned; // the corners taken the other way round
    } cases[] = {
        {"moved", glm::translate(Mat4(1), Vec3(10, 2, -3)), {10, 2, -2}, {0, 1, 0}, false},
        {"turned a quarter about x", glm::rotate(Mat4(1), glm::radians(90.0f), Vec3(1, 0, 0)), {0, -1, 0}, {0, 0, 1}, false},
        {"stretched", glm::scale(Mat4(1), Vec3(4, 0.5f, 2)), {0, 0, 2}, {0, 1, 0}, false},
        {"mirrored across x", glm::scale(Mat4(1), Vec3(-1, 1, 1)), {0, 0, 1}, {0, 1, 0}, true},
        {"upside down by a mirroring scale", glm::scale(Mat4(1), Vec3(1, -2, 1)), {0, 0, 1}, {0, -1, 0}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        DrawItem item;
        item.mesh = &mesh;
        item.model = c.model;
        item.color = {0.5f, 0.25f, 1, 1};
        const auto pieces = hb::engine::mergeItems({item});
        ASSERT_EQ(pieces.size(), 1u);
        const auto& out = pieces[0].data;
        ASSERT_EQ(out.vertices.size(), 3u);
        EXPECT_NEAR(glm::distance(out.vertices[1].position, c.corner1), 0, 1e-5f);
        // Normals come out at unit length whatever the scale: under the y scale of -2 the inverse
        // transpose gives (0, -0.5, 0), which has to be normalised to (0, -1, 0).
        EXPECT_NEAR(glm::distance(out.vertices[1].normal, c.normal), 0, 1e-5f);
        // Red is 0.5 * 0.5 = 0.25, green 0.25 * 1 and blue 1 * 1.
        EXPECT_NEAR(glm::distance(out.vertices[0].color, Vec3(0.25f, 0.25f, 1)), 0, 1e-6f) << "tint times vertex colour";
        // A model matrix with a negative determinant turns triangles inside out, so two indices
        // are swapped to turn them back. The vertices keep their order, which is why corner 1 can
        // be checked in every case.
        const std::vector<std::uint32_t> kept{0, 1, 2}, turned{0, 2, 1};
        EXPECT_EQ(out.indices, c.windingTurned ? turned : kept);
    }
}

TEST(MergeItems, GroupsByTextureAndPaintAndLeavesOutWhatCannotBeMerged) {
    const auto data = upTriangle();
    hb::engine::GpuMesh mesh, noSource;
    mesh.keepSource(data);
    hb::engine::GpuTexture brick;  // only its address is compared
    std::vector<DrawItem> items;
    // Every item starts out plain and gets one change, so that change alone decides where it goes.
    auto add = [&](auto change) {
        DrawItem item;
        item.mesh = &mesh;
        change(item);
        items.push_back(item);
    };
    add([](DrawItem&) {});
    add([](DrawItem& i) { i.model = glm::translate(Mat4(1), Vec3(5, 0, 0)); });
    add([&](DrawItem& i) { i.texture = &brick; });
    add([](DrawItem& i) { i.decal = true; });
    // None of these can share a merged mesh.
    add([](DrawItem& i) { i.color.a = 0.5f; });
    add([](DrawItem& i) { i.unlit = true; });
    add([](DrawItem& i) { i.pattern = 2; });
    add([](DrawItem& i) { i.emissive = {1, 0.8f, 0.2f}; });
    // Index 0 is already a set of bones, so it must not be taken for "no bones".
    add([](DrawItem& i) { i.bones = 0; });
    // The mesh kept no source triangles, so there is nothing on the CPU to copy from.
    add([&](DrawItem& i) { i.mesh = &noSource; });
    const auto pieces = hb::engine::mergeItems(items);
    // Pieces are expected in the order in which their kind first appears among the items, and the
    // checks below index them by it.
    ASSERT_EQ(pieces.size(), 3u) << "plain, textured, painted on";
    EXPECT_EQ(pieces[0].data.vertices.size(), 6u) << "the two plain items together";
    EXPECT_EQ(pieces[1].texture, &brick);
    EXPECT_TRUE(pieces[2].decal);
}

namespace {

constexpr int kWidth = 200, kHeight = 120;

// Street furniture of many shapes on a grey ground, seen from above and behind.
class MergedScene : public ::testing::Test {
protected:
    // The stage comes first because it makes the camera, which every later colour check projects
    // through. The ground is a renderer too: it counts among the drawn items, but the tests expect
    // it to stay out of the merged ones.
    void SetUp() override {
        camera = &test::litStage(world, kWidth, kHeight);
        camera->gameObject().transform.setPosition({0, 7, -11});
        camera->gameObject().transform.lookAt(Vec3(0, 0, 1));
        GameObject& ground = world.create("Ground");
        ground.transform.localScale = {400, 1, 400};
        auto& r = ground.addComponent<MeshRenderer>();
        r.mesh = "plane";
        r.material.color = Color{0.6f, 0.6f, 0.6f, 1};
    }

    // The renderer returned belongs to the new object in the world, so the reference must not be
    // used once that object has been destroyed.
    MeshRenderer& shape(const std::string& mesh, Vec3 at, Vec3 scale = {1, 1, 1}, Color color = Color::red(),
                        float yaw = 0) {
        GameObject& o = world.create(mesh);
        o.transform.setPosition(at);
        o.transform.localScale = scale;
        o.transform.setEulerAngles({0, yaw, 0});
        auto& r = o.addComponent<MeshRenderer>();
        r.mesh = mesh;
        r.material.color = color;
        return r;
    }

    Renderer& renderer() { return world.system<Renderer>(); }
    // Draws the world as it stands without advancing it; tests that need destruction to take
    // effect call world.frame themselves.
    Image frame() { return renderer().capture(); }
    Image settle() {
        // The bound is inclusive: kSettleFrames + 1 frames are drawn here and one more is
        // returned, so the picture comes from after the settling time and not from its last frame.
        for (int i = 0; i <= MergedScenery::kSettleFrames; ++i) frame();
        return frame();
    }
    // Reads whatever is in front at the point's place on the screen, so the point has to be in
    // view with nothing else before it.
    Rgb at(const Image& image, Vec3 point) {
        const Vec3 v = camera->worldToViewportPoint(point);
        return test::pixel(image, v.x, v.y);
    }
    // The limits are wide enough for shading but need one channel well above the others, so the
    // grey ground passes neither this test nor the green one.
    static bool reddish(Rgb c) { return c.r > 120 && c.g < 70 && c.b < 70; }
    static bool greenish(Rgb c) { return c.g > 120 && c.r < 70 && c.b < 70; }

    engine::World world;
    // Set by SetUp and owned by the world.
    Camera* camera = nullptr;
};

// Pixels whose colour differs by more than `tolerance` in a channel.
int differing(const Image& a, const Image& b, int tolerance) {
    int count = 0;
    // Stops at the end of the shorter picture, so surplus pixels of a longer one are not counted.
    for (std::size_t i = 0; i + 3 < a.rgba.size() && i + 3 < b.rgba.size(); i += 4)
        for (std::size_t c = 0; c < 3; ++c)
            if (std::abs(int(a.rgba[i + c]) - int(b.rgba[i + c])) > tolerance) {
                // Leaves at the first channel that is off, so a pixel counts once however many of
                // its channels differ. Alpha is not compared.
                ++count;
                break;
            }
    return count;
}

}  // namespace

TEST_F(MergedScene, StillItemsGoOutInFewerDrawsAndLookTheSameAsDrawnOneByOne) {
    // Eight meshes at two depths make sixteen items. n / 2 is the mesh's number and sets x, while
    // n % 4 picks the colour and the mirroring: n = 3 is the cylinder at x = -7 + 2 * 1 = -5 and z
    // = 3, white, mirrored and turned by 75 degrees.
    const char* meshes[] = {"box", "cylinder", "sphere", "cone", "capsule", "wheel", "arrow", "chevron"};
    const Color colors[] = {Color::red(), Color{0.2f, 0.6f, 0.9f, 1}, Color{0.9f, 0.8f, 0.2f, 1}, Color::white()};
    int n = 0;
    for (const char* mesh : meshes)
        for (float z : {-1.0f, 3.0f}) {
            // Turned, stretched, and every fourth one mirrored: each keeps its faces.
            const float mirror = n % 4 == 3 ? -1.0f : 1.0f;
            shape(mesh, {-7.0f + 2.0f * static_cast<float>(n / 2), 0.6f, z}, {mirror * 0.9f, 1.1f, 0.8f},
                  colors[n % 4], 25.0f * static_cast<float>(n));
            ++n;
        }
    // The unmerged picture is settled for just as long, so that merging is the only thing that
    // differs between the two.
    renderer().setMergeStill(false);
    const Image separate = settle();
    const int separateDraws = renderer().mainDraws();
    EXPECT_EQ(renderer().stats().merged, 0);
    renderer().setMergeStill(true);
    const Image merged = settle();
    const int mergedDraws = renderer().mainDraws();
    EXPECT_EQ(renderer().stats().merged, n) << "every still item is merged; the ground is drawn by itself";
    // Merging has to save at least seven draws, so a gain of one or two does not pass.
    EXPECT_LT(mergedDraws + 6, separateDraws);
    // Merging costs the CPU: it is done once, not every frame.
    const int built = renderer().mergedScenery()->cellsBuilt();
    for (int i = 0; i < 5; ++i) frame();
    EXPECT_EQ(renderer().mergedScenery()->cellsBuilt(), built);
    // Edges may land a pixel apart where the corners were placed on the CPU.
    EXPECT_LT(differing(separate, merged, 12), kWidth * kHeight / 200);
    // Of the 24000 pixels, fewer than 120 may be off by more than 12, which allows for edges, and
    // fewer than 480 by more than 4, which catches a slight change of shading over whole surfaces.
    EXPECT_LT(differing(separate, merged, 4), kWidth * kHeight / 50) << "and the shading is the same";
}

// Each case settles a box into the merged scenery next to a cylinder that never changes, alters
// the box in one way and looks at the first picture after it. A merged mesh that still held the
// old box would show red where it stood.
TEST_F(MergedScene, AStillItemThatChangesIsDrawnAsItNowIsTheVeryNextFrame) {
    enum class Change { Move, Recolour, Hide, Destroy };
    const struct {
        const char* what;
        Change change;
    } cases[] = {{"moved", Change::Move},
                 {"recoloured", Change::Recolour},
                 {"switched off", Change::Hide},
                 {"destroyed", Change::Destroy}};
    const Vec3 here{-2, 0.5f, 0}, there{3, 0.5f, 0}, aside{0, 0.5f, 5};
    shape("cylinder", aside);  // stays merged throughout
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        MeshRenderer& box = shape("box", here);
        settle();
        // Both items have to be merged before the change, or the case would only test ordinary
        // drawing.
        ASSERT_EQ(renderer().stats().merged, 2);
        const Image before = frame();
        ASSERT_TRUE(reddish(at(before, here)));
        ASSERT_FALSE(reddish(at(before, there)));
        switch (c.change) {
            case Change::Move: box.transform().setPosition(there); break;
            case Change::Recolour: box.material.color = Color::green(); break;
            case Change::Hide: box.gameObject().setActive(false); break;
            case Change::Destroy: destroy(box.gameObject()); break;
        }
        world.frame(1.0f / 60);  // destroying takes effect at the end of a frame
        const Image after = frame();
        EXPECT_TRUE(reddish(at(after, aside))) << "the other item stays";
        // Only the cylinder is left: a moved or recoloured box has dropped out of the merged set
        // and is drawn by itself, and a hidden or destroyed one is not drawn.
        EXPECT_EQ(renderer().stats().merged, 1);
        // Each check holds for all four cases by comparing with the case itself: after a move, for
        // instance, the old place is neither green nor red and the new place is red.
        EXPECT_EQ(greenish(at(after, here)), c.change == Change::Recolour);
        EXPECT_FALSE(reddish(at(after, here))) << "nothing left of it where it stood";
        EXPECT_EQ(reddish(at(after, there)), c.change == Change::Move) << "and it shows where it went";
        // A destroyed box is already gone, so the reference to it must not be touched again.
        if (c.change != Change::Destroy) destroy(box.gameObject());
        // Lets the removal take effect before the next case puts a new box in the same place.
        world.frame(1.0f / 60);
    }
}

TEST_F(MergedScene, WhatCannotShareAMergedMeshIsStillDrawnByItself) {
    // One model with two parts: a plain post two units high and a glowing bulb on top of it. The
    // choice is made for each part, not for the whole model, so one of them is still merged.
    GltfFixture f;
    const int stone = f.material("Stone", {0.5f, 0.5f, 0.5f, 1});
    const int lamp = f.material("Lamp", {1, 1, 0.8f, 1}, {2, 1.8f, 1.2f});
    f.node("Post", {0, 0, 0}, f.mesh("Post", {GltfFixture::box({-0.2f, 0, -0.2f}, {0.2f, 2, 0.2f}, stone)}));
    f.node("Bulb", {0, 2, 0}, f.mesh("Bulb", {GltfFixture::box({-0.3f, 0, -0.3f}, {0.3f, 0.4f, 0.3f}, lamp)}));
    const std::string lampPost = f.write("lamp.glb");
    GltfFixture g;
    GltfFixture::Part arm = GltfFixture::box({-0.2f, 0, -0.2f}, {0.2f, 1.5f, 0.2f}, g.material("Coat", {0, 0, 1, 1}));
    // Positions are a flat list of three numbers to a vertex. Each vertex gets four joint slots
    // and four weights, with the full weight on joint 0, the hip.
    for (std::size_t i = 0; i < arm.positions.size() / 3; ++i) {
        arm.joints.insert(arm.joints.end(), {0, 0, 0, 0});
        arm.weights.insert(arm.weights.end(), {1, 0, 0, 0});
    }
    const int root = g.node("Figure");
    const int hip = g.node("Hip", {0, 0, 0}, -1, root);
    // The hip stands at the origin, so the identity as its inverse bind matrix leaves the figure
    // at rest where it was modelled. The joint has to exist before the skin can name it.
    g.skin({hip}, {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}, g.node("Body", {0, 0, 0}, g.mesh("Body", {arm}), root));
    const std::string figure = g.write("figure.glb");

    // Each case starts from the same red box, which the first one shows to be mergeable, so what
    // the change does explains the count.
    const struct {
        const char* what;
        std::function<void(MeshRenderer&)> make;
        int merged;  // of its items
    } cases[] = {
        {"plain, for comparison", [](MeshRenderer&) {}, 1},
        {"see-through", [](MeshRenderer& r) { r.material.color.a = 0.5f; }, 0},
        {"unlit", [](MeshRenderer& r) { r.material.unlit = true; }, 0},
        {"ground pattern", [](MeshRenderer& r) { r.material.pattern = "grid"; }, 0},
        {"road pattern", [](MeshRenderer& r) { r.material.pattern = "road"; }, 0},
        {"tinted see-through", [](MeshRenderer& r) { r.material.tintColor = Color{1, 1, 1, 0.8f}; }, 0},
        {"on a body", [](MeshRenderer& r) { r.gameObject().addComponent<Rigidbody>().isKinematic = true; }, 0},
        {"under an animator", [](MeshRenderer& r) { r.gameObject().addComponent<Animator>(); }, 0},
        {"a lamp post: the post merged, the glowing lamp by itself",
         [&](MeshRenderer& r) {
             r.mesh.clear();
             r.model = lampPost;
         },
         1},
        {"a skinned figure",
         [&](MeshRenderer& r) {
             r.mesh.clear();
             r.model = figure;
         },
         0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        MeshRenderer& item = shape("box", {0, 0.5f, 0}, {1, 1, 1}, Color::red());
        c.make(item);
        settle();
        EXPECT_EQ(renderer().stats().merged, c.merged);
        // Staying out of the merged set is not enough: with none merged, at least two must be
        // drawn, so an item that was simply dropped fails.
        EXPECT_GE(renderer().stats().drawn, 1 + (c.merged ? 0 : 1)) << "the ground and the item itself";
        destroy(item.gameObject());
        world.frame(1.0f / 60);
    }
}

TEST_F(MergedScene, AMirroredItemKeepsItsFacesTowardTheView) {
    // A sheet seen from above has only its top face: with its corners taken the wrong way
    // round it would be culled and the ground would show through.
    const struct {
        const char* what;
        Vec3 scale;
    } cases[] = {{"as made", {3, 1, 3}}, {"mirrored across x", {-3, 1, 3}}, {"mirrored across z", {3, 1, -3}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Scaled by (-3, 1, 3) the determinant is -9, so the merged triangles need their corners
        // swapped to keep facing up; unmerged, the draw itself has to allow for the mirroring.
        MeshRenderer& sheet = shape("plane", {0, 0.4f, 0}, c.scale);
        // This is the sheet's first frame, before it can have settled, so it shows the unmerged
        // path.
        EXPECT_TRUE(reddish(at(frame(), {0.5f, 0.4f, 0.5f}))) << "drawn by itself";
        const Image merged = settle();
        // Makes sure that the second colour check really looks at a merged sheet.
        ASSERT_EQ(renderer().stats().merged, 1);
        EXPECT_TRUE(reddish(at(merged, {0.5f, 0.4f, 0.5f}))) << "merged";
        destroy(sheet.gameObject());
        world.frame(1.0f / 60);
    }
}

TEST_F(MergedScene, ModelsCarryingTheSamePictureShareOneMergedMesh) {
    // Two kits' models, each with its own copy of a brick picture, and a third with another.
    auto picture = [](std::uint8_t red) {
        std::vector<std::uint8_t> rgba;
        // Sixteen pixels of four bytes fill the 4 by 4 picture, and only the red value tells one
        // picture from another.
        for (int i = 0; i < 16; ++i) rgba.insert(rgba.end(), {red, 60, 40, 255});
        return rgba;
    };
    auto wallModel = [&](const std::string& file, std::uint8_t red) {
        GltfFixture f;
        const int brick = f.material("Brick", {1, 1, 1, 1}, {0, 0, 0}, false, f.texture(4, 4, picture(red)));
        f.node("Wall", {0, 0, 0}, f.mesh("Wall", {GltfFixture::box({-0.5f, 0, -0.2f}, {0.5f, 1, 0.2f}, brick)}));
        // Each call writes a file of its own, so the house and the shop hold equal pixels but
        // share no texture when they are loaded.
        return f.write(file);
    };
    const std::string house = wallModel("house.glb", 200), shop = wallModel("shop.glb", 200),
                      shed = wallModel("shed.glb", 90);
    const struct {
        std::string model;
        Vec3 at;
    } walls[] = {{house, {1, 0, 1}}, {shop, {3, 0, 1}}, {shed, {5, 0, 1}}};  // in one cell of the ground
    for (const auto& w : walls) shape("box", w.at).model = w.model;
    settle();
    EXPECT_EQ(renderer().stats().merged, 3);
    // The house and the shop have red at 200 and go together, while the shed's 90 needs a mesh of
    // its own. Textures told apart by where they were loaded from would give three.
    EXPECT_EQ(renderer().stats().mergedMeshes, 2) << "the two copies of one picture are one texture";
}
