// Models drawn off-screen with Mesa and read back: their faces turned outward (a mirrored
// part's too) and their left on the left, textures and glow and glass, each node drawn once at
// the object that names it, a skinned figure posed by its animator's state, paint on a surface
// never flickering through it, and a vehicle's paint on its body alone.
#include <gtest/gtest.h>

#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/World.h"
#include "engine/anim/LimbIK.h"
#include "engine/render/Renderer.h"
#include "platform/Animator.h"
#include "platform/GameObject.h"
#include "platform/Render.h"
#include "support/GltfFixture.h"
#include "support/LitStage.h"
#include "support/PinLeftHand.h"

using namespace hb;
using hb::engine::Image;
using hb::engine::Renderer;
using hb::test::GltfFixture;
using hb::test::Rgb;

namespace {

constexpr int kWidth = 160, kHeight = 90;

bool reddish(Rgb c) { return c.r > c.g + 70 && c.r > c.b + 70; }
bool greenish(Rgb c) { return c.g > c.r + 70 && c.g > c.b + 70; }
bool bluish(Rgb c) { return c.b > c.r + 70 && c.b > c.g + 70; }

class ModelDrawing : public ::testing::Test {
protected:
    void SetUp() override {
        camera = &test::litStage(world, kWidth, kHeight);
        cameraObject = &camera->gameObject();
        look({0, 1, -6}, {0, 1, 0});
    }

    void look(Vec3 from, Vec3 at) {
        cameraObject->transform.setPosition(from);
        cameraObject->transform.lookAt(at);
    }

    MeshRenderer& draw(const std::string& name, const std::string& model, const std::string& node, Vec3 at,
                       GameObject* parent = nullptr) {
        GameObject& o = world.create(name, parent);
        o.transform.setPosition(at);
        auto& r = o.addComponent<MeshRenderer>();
        r.model = model;
        r.node = node;
        return r;
    }

    Rgb at(const Image& image, Vec3 point) const {
        const Vec3 v = camera->worldToViewportPoint(point);
        return test::pixel(image, v.x, v.y);
    }

    Image frame() { return world.system<Renderer>().capture(); }

    engine::World world;
    GameObject* cameraObject = nullptr;
    Camera* camera = nullptr;
};

TEST_F(ModelDrawing, TheNearFaceShowsAndTheModelsLeftIsOnTheLeft) {
    // A box whose back (glTF -Z) is red and front blue, with a green lamp on its left (glTF +X).
    GltfFixture f;
    GltfFixture::Part box = GltfFixture::box({-1, 0, -1}, {1, 2, 1});
    for (std::size_t v = 0; v < box.positions.size() / 3; ++v) {
        const float nz = box.normals[v * 3 + 2];
        const bool back = nz < -0.5f, front = nz > 0.5f;
        box.colors.insert(box.colors.end(), {back ? 1.0f : 0.0f, front || back ? 0.0f : 1.0f, front ? 1.0f : 0.0f});
    }
    const int green = f.material("Green", {0, 1, 0, 1});
    const int root = f.node("Cube", {0, 0, 0}, f.mesh("Cube", {box}));
    f.node("Lamp_L", {1.5f, 1, 0}, f.mesh("Lamp", {GltfFixture::box({-0.3f, -0.3f, -0.3f}, {0.3f, 0.3f, 0.3f}, green)}),
           root);
    const std::string path = f.write("faces.glb");
    auto& r = draw("Cube", path, "", {0, 0, 0});
    r.material.unlit = true;
    // Seen from behind, looking along the game's +Z: the back face, and the lamp on the left.
    Image behind = frame();
    EXPECT_TRUE(reddish(at(behind, {0, 1, -1}))) << "the near face must not be culled";
    EXPECT_TRUE(greenish(at(behind, {-1.5f, 1, 0})));
    EXPECT_FALSE(greenish(at(behind, {1.5f, 1, 0})));
    // From the front the front face shows, and the lamp is on the screen's right.
    look({0, 1, 6}, {0, 1, 0});
    Image ahead = frame();
    EXPECT_TRUE(bluish(at(ahead, {0, 1, 1})));
    const Vec3 lamp = camera->worldToViewportPoint({-1.5f, 1, 0});
    EXPECT_GT(lamp.x, 0.5f);
    EXPECT_TRUE(greenish(at(ahead, {-1.5f, 1, 0})));
}

// Each part of a model keeps its own colour, place and facing, a mirrored part (a right-hand
// wheel made from a left-hand one) included.
TEST_F(ModelDrawing, PartsKeepTheirColourPlaceAndFacingAMirroredOneIncluded) {
    GltfFixture f;
    const int red = f.material("Red", {1, 0, 0, 1});
    const int blue = f.material("Blue", {0, 0, 1, 1});
    // Cubes whose far side (+Z) is black: a part drawn inside out shows black where its near
    // side should be.
    const auto cube = [](int material) {
        GltfFixture::Part part = GltfFixture::box({-0.4f, 0, -0.4f}, {0.4f, 0.8f, 0.4f}, material);
        for (std::size_t v = 0; v < part.positions.size() / 3; ++v) {
            const float shade = part.normals[v * 3 + 2] > 0.5f ? 0.0f : 1.0f;
            part.colors.insert(part.colors.end(), {shade, shade, shade});
        }
        return part;
    };
    const int root = f.node("Rack");
    // Left to right as the game sees them (glTF +X is the game's -X): red, blue, red mirrored.
    f.node("RedLeft", {1.5f, 0, 0}, f.mesh("RedLeft", {cube(red)}), root);
    f.node("Blue", {0, 0, 0}, f.mesh("Blue", {cube(blue)}), root);
    f.node("RedRight", {-1.5f, 0, 0}, f.mesh("RedRight", {cube(red)}), root, {0, 0, 0, 1}, {-1, 1, 1});
    auto& rack = draw("Rack", f.write("rack.glb"), "", {0, 0, 0});
    rack.material.unlit = true;
    look({0, 1, -6}, {0, 0.4f, 0});
    const Image image = frame();
    EXPECT_TRUE(reddish(at(image, {-1.5f, 0.4f, -0.4f})));
    EXPECT_TRUE(bluish(at(image, {0, 0.4f, -0.4f})));
    EXPECT_TRUE(reddish(at(image, {1.5f, 0.4f, -0.4f}))) << "the mirrored part's near side";
    EXPECT_FALSE(reddish(at(image, {0.75f, 0.4f, -0.4f}))) << "nothing between the parts";
}

TEST_F(ModelDrawing, TexturesGlowAndGlassShowAsTheirMaterialsSay) {
    GltfFixture f;
    // Red on the picture's left, green on its right.
    const int picture = f.texture(2, 1, {255, 0, 0, 255, 0, 255, 0, 255});
    const int sign = f.material("Sign", {1, 1, 1, 1}, {0, 0, 0}, false, picture);
    const int dark = f.material("Dark", {0.1f, 0.1f, 0.1f, 1});
    const int lamp = f.material("Lamp", {0.1f, 0.1f, 0.1f, 1}, {1, 0.2f, 0.2f});
    const int glass = f.material("Glass", {0.1f, 0.2f, 1, 0.4f}, {0, 0, 0}, true);
    const int root = f.node("Kit");
    f.node("Sign", {0, 1, 0}, f.mesh("Sign", {GltfFixture::box({-1, -0.5f, -0.1f}, {1, 0.5f, 0.1f}, sign)}), root);
    f.node("Unlit", {-2, 2.2f, 0}, f.mesh("Unlit", {GltfFixture::box({-0.4f, -0.4f, -0.1f}, {0.4f, 0.4f, 0.1f}, dark)}),
           root);
    f.node("Lit", {2, 2.2f, 0}, f.mesh("Lit", {GltfFixture::box({-0.4f, -0.4f, -0.1f}, {0.4f, 0.4f, 0.1f}, lamp)}), root);
    f.node("Window", {-0.5f, 1, -0.5f}, f.mesh("Window", {GltfFixture::box({-0.3f, -0.3f, -0.05f}, {0.3f, 0.3f, 0.05f}, glass)}),
           root);
    draw("Kit", f.write("materials.glb"), "", {0, 0, 0});
    Image image = frame();
    // The camera looks along +Z at the picture's back face: glTF's low x, the picture's left
    // column, is the game's high x, on the screen's right.
    EXPECT_TRUE(reddish(at(image, {0.5f, 1.4f, -0.1f})));
    EXPECT_TRUE(greenish(at(image, {-0.5f, 1, -0.1f})));
    // A lamp glows though its colour is as dark as its neighbour's.
    const Rgb glowing = at(image, {-2, 2.2f, -0.1f}), plain = at(image, {2, 2.2f, -0.1f});
    EXPECT_GT(glowing.r, plain.r + 120) << glowing.r << " vs " << plain.r;
    // Glass tints what lies behind it without hiding it: the picture shows through, bluer.
    const Rgb through = at(image, {0.5f, 1, -0.55f});
    EXPECT_GT(through.r, 60);
    EXPECT_GT(through.b, 90);
}

TEST_F(ModelDrawing, EachNodeIsDrawnOnceAtTheObjectThatNamesIt) {
    GltfFixture f;
    const int grey = f.material("Body", {0.5f, 0.5f, 0.5f, 1});
    const int red = f.material("Tyre", {1, 0, 0, 1});
    const int body = f.node("Body", {0, 0, 0}, f.mesh("Body", {GltfFixture::box({-1, 0, -1}, {1, 1, 1}, grey)}));
    const int wheelNode = f.node("Wheel_FL", {0, 1.8f, 0},
                                 f.mesh("Wheel", {GltfFixture::box({-0.4f, -0.4f, -0.4f}, {0.4f, 0.4f, 0.4f}, red)}), body);
    // A clip sliding the wheel a metre toward glTF -X (the game's +X), as a door swings open.
    f.clip("open", wheelNode, "translation", {0, 1}, {0, 1.8f, 0, -1, 1.8f, 0});
    const std::string path = f.write("attached.glb");
    auto& coach = draw("Coach", path, "Body", {0, 0, 0});
    coach.material.unlit = true;
    // Alone, the body draws its wheel above it.
    EXPECT_TRUE(reddish(at(frame(), {0, 1.8f, 0})));
    // Once an object under the coach names the wheel, the wheel is drawn there, and only there.
    auto& wheel = draw("Wheel", path, "Wheel_FL", {2.2f, 0.6f, 0}, &coach.gameObject());
    wheel.material.unlit = true;
    Image image = frame();
    EXPECT_TRUE(reddish(at(image, {2.2f, 0.6f, 0})));
    EXPECT_FALSE(reddish(at(image, {0, 1.8f, 0})));
    EXPECT_FALSE(reddish(at(image, {0, 0.5f, -1})));  // the body, grey
    // The clip of the wheel object's animator state moves the wheel from where it stands.
    auto& animator = wheel.gameObject().addComponent<Animator>();
    animator.play("open");
    animator.advance(0.999f);
    Image opened = frame();
    EXPECT_TRUE(reddish(at(opened, {3.2f, 0.6f, 0})));
    EXPECT_FALSE(reddish(at(opened, {2.0f, 0.6f, 0})));
}

TEST_F(ModelDrawing, ASkinnedFigureTakesThePoseOfItsAnimatorsState) {
    // An upright red arm of two bones; the clip "wave" bends the upper half toward glTF -X
    // (the figure's right, the game's +X).
    GltfFixture f;
    const int red = f.material("Sleeve", {1, 0, 0, 1});
    // Two boxes in one mesh: the lower on the first bone, the upper on the second.
    GltfFixture::Part arm = GltfFixture::box({-0.15f, 0, -0.15f}, {0.15f, 1, 0.15f}, red);
    const GltfFixture::Part upper = GltfFixture::box({-0.15f, 1, -0.15f}, {0.15f, 2, 0.15f}, red);
    const auto lowerCount = static_cast<std::uint32_t>(arm.positions.size() / 3);
    arm.positions.insert(arm.positions.end(), upper.positions.begin(), upper.positions.end());
    arm.normals.insert(arm.normals.end(), upper.normals.begin(), upper.normals.end());
    arm.uvs.insert(arm.uvs.end(), upper.uvs.begin(), upper.uvs.end());
    for (std::uint32_t i : upper.indices) arm.indices.push_back(i + lowerCount);
    for (std::size_t i = 0; i < arm.positions.size() / 3; ++i) {
        arm.joints.insert(arm.joints.end(), {static_cast<std::uint16_t>(i < lowerCount ? 0 : 1), 0, 0, 0});
        arm.weights.insert(arm.weights.end(), {1, 0, 0, 0});
    }
    const int root = f.node("Person");
    const int shoulder = f.node("Shoulder", {0, 0, 0}, -1, root);
    const int elbow = f.node("Elbow", {0, 1, 0}, -1, shoulder);
    f.skin({shoulder, elbow}, {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, -1, 0, 1},
           f.node("Arm", {0, 0, 0}, f.mesh("Arm", {arm}), root));
    const float s = std::sin(glm::radians(45.0f)), c = std::cos(glm::radians(45.0f));
    f.clip("wave", elbow, "rotation", {0, 1}, {0, 0, 0, 1, 0, 0, s, c});
    f.clip("upright", elbow, "rotation", {0, 1}, {0, 0, 0, 1, 0, 0, 0, 1});
    auto& figure = draw("Passenger", f.write("figure.glb"), "", {0, 0, 0});
    figure.material.unlit = true;
    auto& animator = figure.gameObject().addComponent<Animator>();
    AnimatorState idle, wave, greet;
    idle.name = "idle";
    wave.name = "wave";
    wave.length = 1;
    // A state may name its clip, and a clip to play once before it.
    greet.name = "greet";
    greet.leadIn = "wave";
    greet.clip = "upright";
    animator.states = {idle, wave, greet};

    const Vec3 raised{0, 1.8f, 0}, bent{0.8f, 1.05f, 0};
    animator.play("idle");  // no clip of that name: at rest, upright
    Image upright = frame();
    EXPECT_TRUE(reddish(at(upright, raised)));
    EXPECT_FALSE(reddish(at(upright, bent)));
    animator.play("wave");
    animator.advance(2);  // held at the end of the one-second state
    Image waving = frame();
    EXPECT_FALSE(reddish(at(waving, raised)));
    EXPECT_TRUE(reddish(at(waving, bent)));
    EXPECT_TRUE(reddish(at(waving, {0, 0.5f, 0})));  // the lower bone stays
    animator.play("greet");
    animator.advance(0.98f);
    EXPECT_TRUE(reddish(at(frame(), bent)));  // the lead-in, nearly done
    animator.advance(1.5f);
    Image after = frame();
    EXPECT_TRUE(reddish(at(after, raised)));  // then the state's own clip
    EXPECT_FALSE(reddish(at(after, bent)));
}

TEST_F(ModelDrawing, ASkinnedArmIsDrawnReachingForItsIKGoal) {
    // An upright red arm: upper arm, forearm and hand, each a box on its own bone.
    GltfFixture f;
    const int red = f.material("Sleeve", {1, 0, 0, 1});
    GltfFixture::Part arm;
    arm.material = red;
    const float tops[] = {1, 2, 2.3f};
    for (std::uint16_t bone = 0; bone < 3; ++bone) {
        const GltfFixture::Part piece =
            GltfFixture::box({-0.15f, bone == 0 ? 0 : tops[bone - 1], -0.15f}, {0.15f, tops[bone], 0.15f}, red);
        const auto base = static_cast<std::uint32_t>(arm.positions.size() / 3);
        arm.positions.insert(arm.positions.end(), piece.positions.begin(), piece.positions.end());
        arm.normals.insert(arm.normals.end(), piece.normals.begin(), piece.normals.end());
        arm.uvs.insert(arm.uvs.end(), piece.uvs.begin(), piece.uvs.end());
        for (std::uint32_t i : piece.indices) arm.indices.push_back(i + base);
        for (std::size_t i = 0; i < piece.positions.size() / 3; ++i) {
            arm.joints.insert(arm.joints.end(), {bone, 0, 0, 0});
            arm.weights.insert(arm.weights.end(), {1, 0, 0, 0});
        }
    }
    const int root = f.node("Driver");
    const int upper = f.node("UpperArm.L", {0, 0, 0}, -1, root);
    const int lower = f.node("LowerArm.L", {0, 1, 0}, -1, upper);
    const int hand = f.node("Hand.L", {0, 1, 0}, -1, lower);
    std::vector<float> binds;
    for (float y : {0.0f, 1.0f, 2.0f})
        binds.insert(binds.end(), {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, -y, 0, 1});
    f.skin({upper, lower, hand}, binds, f.node("Arm", {0, 0, 0}, f.mesh("Arm", {arm}), root));
    auto& figure = draw("Driver", f.write("ik_arm.glb"), "", {-1, 0, 0});
    figure.material.unlit = true;
    auto& animator = figure.gameObject().addComponent<Animator>();
    auto& pin = figure.gameObject().addComponent<test::PinLeftHand>();

    const Vec3 shoulder{-1, 0, 0}, raised{-1, 1.9f, 0};
    world.frame(0.02f);  // the animators' IK pass records the goals
    EXPECT_TRUE(reddish(at(frame(), raised))) << "no weight on the goal: the arm stands as modelled";

    // The hand reaches out to the right, the elbow bent up toward the hint.
    pin.hand = {0.4f, 0.6f, 0};
    pin.elbow = {0, 2.5f, 0};
    pin.weight = 1;
    world.frame(0.02f);  // the animators' IK pass records the goals
    const auto solved = engine::solveTwoBone(shoulder, shoulder + Vec3(0, 1, 0), shoulder + Vec3(0, 2, 0), pin.hand,
                                             pin.elbow, 1);
    ASSERT_GT(solved.mid.y, 0.5f);
    Image reaching = frame();
    EXPECT_FALSE(reddish(at(reaching, raised)));
    EXPECT_TRUE(reddish(at(reaching, (solved.mid + pin.hand) * 0.5f))) << "the forearm runs from the elbow to the goal";
    EXPECT_TRUE(reddish(at(reaching, (solved.mid + shoulder) * 0.5f))) << "the upper arm from the shoulder to the elbow";
}

TEST_F(ModelDrawing, PaintOnASurfaceNeverFlickersThroughIt) {
    // A stripe lying exactly on the face of a box, seen at a grazing angle from afar, where
    // depth is coarsest: every point of it shows the stripe.
    GameObject& body = world.create("Body");
    body.transform.localScale = {3, 1, 30};
    auto& b = body.addComponent<MeshRenderer>();
    b.material.color = Color::green();
    b.material.unlit = true;
    GameObject& stripe = world.create("Stripe");
    stripe.transform.setPosition({0, 0.5f, 0});
    stripe.transform.localScale = {3, 1, 30};
    auto& s = stripe.addComponent<MeshRenderer>();
    s.mesh = "plane";
    s.material.color = Color::red();
    s.material.unlit = true;
    s.material.decal = true;
    look({0, 4, -60}, {0, 0.5f, 0});
    Image image = frame();
    int shown = 0, points = 0;
    for (float z = -12; z <= 12; z += 2)
        for (float x = -1.2f; x <= 1.21f; x += 0.6f) {
            ++points;
            shown += reddish(at(image, {x, 0.5f, z})) ? 1 : 0;
        }
    EXPECT_EQ(shown, points);
}

}  // namespace

// The paint shop's colour on a coach goes on its body and on its livery's body colour; the tyre
// and the livery's white stripe keep theirs (a whole-model tint would darken the tyre to black).
TEST_F(ModelDrawing, ABodyPaintLeavesTyresAndStripesTheirOwnColours) {
    GltfFixture f;
    // Three quarters of the livery in the body's red, the last quarter a white stripe.
    const int picture = f.texture(4, 1, {217, 65, 43, 255, 217, 65, 43, 255, 217, 65, 43, 255, 242, 242, 242, 255});
    const int livery = f.material("livery_test", {1, 1, 1, 1}, {0, 0, 0}, false, picture);
    const int body = f.material("body_d9412b", {0.69f, 0.05f, 0.02f, 1});
    const int tyre = f.material("tyre", {0.1f, 0.2f, 0.9f, 1});
    const int root = f.node("Coach");
    f.node("Livery", {0, 2, 0}, f.mesh("Livery", {GltfFixture::box({-1, -0.4f, -0.1f}, {1, 0.4f, 0.1f}, livery)}), root);
    f.node("Panel", {0, 1, 0}, f.mesh("Panel", {GltfFixture::box({-1, -0.4f, -0.1f}, {1, 0.4f, 0.1f}, body)}), root);
    f.node("Tyre", {0, 0, 0}, f.mesh("Tyre", {GltfFixture::box({-1, -0.4f, -0.1f}, {1, 0.4f, 0.1f}, tyre)}), root);
    MeshRenderer& coach = draw("Coach", f.write("painted.glb"), "", {0, 0, 0});
    coach.material.color = {0.1f, 0.85f, 0.2f, 1};
    coach.material.bodyPaint = true;
    Image image = frame();
    EXPECT_TRUE(greenish(at(image, {0, 1, -0.1f}))) << "the body panel takes the paint";
    EXPECT_TRUE(greenish(at(image, {0.5f, 2, -0.1f}))) << "so does the livery's red";
    const Rgb stripe = at(image, {-0.75f, 2, -0.1f});
    EXPECT_TRUE(stripe.r > 150 && stripe.g > 150 && stripe.b > 150) << stripe.r << " " << stripe.g << " " << stripe.b;
    EXPECT_TRUE(bluish(at(image, {0, 0, -0.1f}))) << "the tyre keeps its colour";
}
