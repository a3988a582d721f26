// Drawing small scenes off-screen with Mesa and reading the pixels back: what is drawn, with
// which colour, from which camera, and the shapes' faces turned the right way for culling.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/World.h"
#include "engine/render/Png.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shapes.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/ParticleSystem.h"
#include "platform/Quality.h"
#include "platform/Render.h"
#include "support/LitStage.h"

using namespace hb;
using hb::engine::Image;
using hb::engine::Renderer;
using hb::test::pixel;
using hb::test::Rgb;

namespace {

constexpr int kWidth = 160, kHeight = 90;

bool reddish(Rgb c) { return c.r > 150 && c.g < 60 && c.b < 60; }
bool greenish(Rgb c) { return c.g > 150 && c.r < 60 && c.b < 60; }

// A world with a camera looking at the origin from behind and above, and the sun.
class RenderScene : public ::testing::Test {
protected:
    void SetUp() override {
        camera = &test::litStage(world, kWidth, kHeight);
        cameraObject = &camera->gameObject();
        place(*cameraObject, {0, 3, -6}, {0, 0, 0});
    }

    static void place(GameObject& o, Vec3 position, Vec3 lookAt) {
        o.transform.setPosition(position);
        o.transform.lookAt(lookAt);
    }

    MeshRenderer& shape(const std::string& name, const std::string& mesh, Vec3 position,
                        Vec3 scale, Color color) {
        GameObject& o = world.create(name);
        o.transform.setPosition(position);
        o.transform.localScale = scale;
        auto& r = o.addComponent<MeshRenderer>();
        r.mesh = mesh;
        r.material.color = color;
        return r;
    }

    Image frame() { return world.system<Renderer>().capture(); }
    // The colour where a world point appears.
    Rgb at(const Image& image, Vec3 world) {
        Vec3 v = camera->worldToViewportPoint(world);
        return pixel(image, v.x, v.y);
    }

    engine::World world;
    GameObject* cameraObject = nullptr;
    Camera* camera = nullptr;
};

TEST_F(RenderScene, RedBoxIsRedInTheMiddleOfTheFrame) {
    shape("Box", "box", {0, 0, 0}, {2, 2, 2}, Color::red());
    Image image = frame();
    ASSERT_EQ(image.width, kWidth);
    ASSERT_EQ(image.height, kHeight);
    EXPECT_TRUE(reddish(pixel(image, 0.5f, 0.5f)));
    // The corners show the sky, not the box.
    Rgb corner = pixel(image, 0.02f, 0.98f);
    EXPECT_GT(corner.b, corner.r);
}

TEST_F(RenderScene, BayMarkingShowsItsTintAfterTheGameChangesIt) {
    auto& bay = shape("Bay", "baymarking", {0, 0, 0}, {4, 1, 4}, Color::white());
    place(*cameraObject, {0, 8, -0.01f}, {0, 0, 0});
    // A point on the middle of the near edge of the frame.
    const Vec3 edge{0, 0.02f, -4 * (0.5f - 0.03f)};
    bay.material.setColor("_TintColor", Color::red());
    EXPECT_TRUE(reddish(at(frame(), edge)));
    bay.material.setColor("_TintColor", Color::green());
    Image image = frame();
    EXPECT_TRUE(greenish(at(image, edge)));
    // The middle of the bay is open: the marking is only a frame.
    EXPECT_FALSE(greenish(at(image, {0, 0, 0})));
}

// A lamp (the kit car's head lamp) lights the ground inside its cone and range and nothing
// outside; a point lamp lights all round; the sun stays the sun whatever lamps are on.
TEST_F(RenderScene, LampsLightTheGroundWithinTheirConeAndRange) {
    Quality::setLevel(2);  // the levels that show the lamps' light
    world.system<Renderer>().afterSceneLoaded();
    shape("Ground", "plane", {0, 0, 0}, {40, 1, 40}, Color{0.4f, 0.4f, 0.4f, 1});
    place(*cameraObject, {0, 12, -0.01f}, {0, 0, 0});
    GameObject& lampObject = world.create("Lamp");
    Light& lamp = lampObject.addComponent<Light>();
    lamp.lightType = LightType::Spot;
    lamp.intensity = 3;
    lamp.range = 12;
    lamp.spotAngle = 40;
    lamp.shadows = false;
    place(lampObject, {0, 4, 0}, {0, 0, 0});
    const Vec3 inside{0, 0, 0}, outside{4, 0, 3};
    lamp.setEnabled(false);
    Image dark = frame();
    lamp.setEnabled(true);
    Image lit = frame();
    const Rgb darkInside = at(dark, inside), litInside = at(lit, inside);
    EXPECT_GT(litInside.r, darkInside.r + 30) << "the cone lights the ground under it";
    EXPECT_NEAR(at(lit, outside).r, at(dark, outside).r, 3) << "outside the cone nothing changes";

    lamp.lightType = LightType::Point;
    Image round = frame();
    EXPECT_GT(at(round, outside).r, at(dark, outside).r + 10) << "a point lamp lights all round";
    lamp.range = 2;
    EXPECT_NEAR(at(frame(), inside).r, darkInside.r, 3) << "out of its range";
    Quality::setLevel(1);
}

// The lamps' light shows at High and Ultra only; the lower levels draw the same scene without it
// (their surface program has no lamp loop). A lamp outside the view whose reach comes into it
// still lights what is in view.
TEST_F(RenderScene, LampLightShowsFromHighUpAndReachesInFromOutsideTheView) {
    shape("Ground", "plane", {0, 0, 0}, {40, 1, 40}, Color{0.4f, 0.4f, 0.4f, 1});
    shape("Box", "box", {3, 0.5f, 2}, {1, 1, 1}, Color::red());
    place(*cameraObject, {0, 12, -0.01f}, {0, 0, 0});
    GameObject& lampObject = world.create("Lamp");
    Light& lamp = lampObject.addComponent<Light>();
    lamp.lightType = LightType::Point;
    lamp.intensity = 3;
    lamp.range = 12;
    lamp.shadows = false;
    auto& renderer = world.system<Renderer>();
    struct Case {
        const char* where;
        Vec3 position;
        float range;
        bool lights;  // from High up
    } cases[] = {
        {"in view", {0, 4, 0}, 12, true},
        {"behind the camera, reaching past it", {0, 13, -0.01f}, 30, true},
        {"out of reach", {0, 4, 40}, 12, false},
    };
    for (int level = 0; level < static_cast<int>(Quality::names().size()); ++level) {
        Quality::setLevel(level);
        renderer.afterSceneLoaded();
        const std::string name = Quality::names()[static_cast<std::size_t>(level)];
        const bool shown = level >= 2;
        for (const Case& c : cases) {
            lampObject.transform.setPosition(c.position);
            lamp.range = c.range;
            lamp.setEnabled(false);
            Image dark = frame();
            lamp.setEnabled(true);
            Image lit = frame();
            EXPECT_TRUE(reddish(at(lit, {3, 1, 2}))) << name << ", " << c.where << ": the scene is drawn";
            const int gain = at(lit, {0, 0, 0}).r - at(dark, {0, 0, 0}).r;
            if (shown && c.lights) EXPECT_GT(gain, 20) << name << ", " << c.where;
            else EXPECT_LE(std::abs(gain), 3) << name << ", " << c.where;
        }
    }
    Quality::setLevel(1);
}

// Low and Medium light per vertex, High and Ultra per pixel: on flat faces the two agree, face by
// face (sunlit, turned away, the top), and an unlit surface shows its own colour at both.
TEST_F(RenderScene, VertexLitLevelsLightFlatFacesAsThePixelLitOnesDo) {
    for (Light* light : findObjectsOfType<Light>()) light->shadows = false;
    // Turned, so that a normal left in the model's frame would light the faces wrongly.
    auto& box = shape("Box", "box", {0, 0, 0}, {2, 2, 2}, Color{0.8f, 0.8f, 0.8f, 1});
    box.transform().setEulerAngles({0, 25, 0});
    shape("Sign", "box", {0, 2.5f, 0}, {1, 0.4f, 0.4f}, Color{0.2f, 0.6f, 0.9f, 1}).material.unlit = true;
    place(*cameraObject, {4, 4, -5}, {0, 0.8f, 0});
    auto& renderer = world.system<Renderer>();
    // Face middles in the box's own frame (it is 2 m a side), and the sign.
    const Vec3 points[] = {box.transform().transformPoint({0, 0, -0.5f}), box.transform().transformPoint({0.5f, 0, 0}),
                           box.transform().transformPoint({0.15f, 0.5f, -0.15f}), {0, 2.5f, -0.2f}};
    auto colours = [&](int level) {
        Quality::setLevel(level);
        renderer.afterSceneLoaded();
        Image image = frame();
        std::vector<Rgb> out;
        for (Vec3 p : points) out.push_back(at(image, p));
        return out;
    };
    const std::vector<Rgb> perVertex = colours(0), perPixel = colours(2);
    for (std::size_t i = 0; i < perVertex.size(); ++i) {
        EXPECT_NEAR(perVertex[i].r, perPixel[i].r, 4) << "point " << i;
        EXPECT_NEAR(perVertex[i].g, perPixel[i].g, 4) << "point " << i;
        EXPECT_NEAR(perVertex[i].b, perPixel[i].b, 4) << "point " << i;
    }
    EXPECT_GT(std::abs(perVertex[0].r - perVertex[1].r) + std::abs(perVertex[0].r - perVertex[2].r), 20)
        << "the faces differ in light";
    EXPECT_NEAR(perVertex[3].b, 230, 4) << "unlit shows its colour";
    Quality::setLevel(1);
}

// The sky is pale at the horizon and deeper blue up high, brightest toward the sun; the
// lowest and highest levels draw the same sky.
TEST_F(RenderScene, TheSkyDeepensUpwardAndGlowsTowardTheSun) {
    auto& renderer = world.system<Renderer>();
    // The sun's direction as the stage sets it: looking along it from a low pitch puts the glow
    // in view, looking away does not.
    const std::vector<Light*> lights = findObjectsOfType<Light>();
    ASSERT_EQ(lights.size(), 1u);
    const Vec3 towardSun = -lights.front()->transform().forward();
    const Vec3 flat = glm::normalize(Vec3(towardSun.x, 0, towardSun.z));
    const Vec3 eye{0, 1, 0};
    auto look = [&](Vec3 along) {
        place(*cameraObject, eye, eye + along);
        return frame();
    };
    auto brightness = [](Rgb c) { return c.r + c.g + c.b; };
    // The same height above the horizon, the sun's side and the other.
    const Vec3 away = Vec3(-towardSun.x, towardSun.y, -towardSun.z);
    for (int level : {0, 3}) {
        Quality::setLevel(level);
        renderer.afterSceneLoaded();
        const std::string name = Quality::names()[static_cast<std::size_t>(level)];
        Image level0 = look(-flat);
        const Rgb low = at(level0, eye - flat * 1000.0f + Vec3(0, 30, 0));
        const Rgb high = at(level0, eye - flat * 100.0f + Vec3(0, 40, 0));
        EXPECT_GT(high.b - high.r, low.b - low.r + 15) << name << ": deeper blue up high";
        EXPECT_GT(brightness(low), brightness(high)) << name << ": paler at the horizon";
        const Rgb nearSun = pixel(look(towardSun), 0.5f, 0.62f), opposite = pixel(look(away), 0.5f, 0.62f);
        EXPECT_GT(brightness(nearSun), brightness(opposite) + 30) << name << ": the glow round the sun";
    }
    Quality::setLevel(1);
}

TEST_F(RenderScene, OnlyEnabledRenderersInActiveObjectsAreDrawn) {
    struct Case {
        const char* what;
        bool rendererEnabled, objectActive, parentActive;
        bool drawn;
    } cases[] = {
        {"enabled and active", true, true, true, true},
        {"renderer disabled", false, true, true, false},
        {"object switched off", true, false, true, false},
        {"parent switched off", true, true, false, false},
    };
    GameObject& parent = world.create("Parent");
    auto& box = shape("Box", "box", {0, 0, 0}, {2, 2, 2}, Color::red());
    box.transform().setParent(&parent.transform);
    for (const Case& c : cases) {
        box.setEnabled(c.rendererEnabled);
        box.gameObject().setActive(c.objectActive);
        parent.setActive(c.parentActive);
        EXPECT_EQ(reddish(pixel(frame(), 0.5f, 0.5f)), c.drawn) << c.what;
        box.setEnabled(true);
        box.gameObject().setActive(true);
        parent.setActive(true);
    }
}

// Smoke puffs show where the particles are, and stop showing once emission ends and they fade.
TEST_F(RenderScene, PuffsAreDrawnWhileTheyLive) {
    GameObject& exhaust = world.create("Exhaust");
    exhaust.transform.setPosition({0, 0, 0});
    auto& puffs = exhaust.addComponent<ParticleSystem>();
    puffs.startColor = Color::red();
    puffs.startSize = 3;
    puffs.startSpeed = 0;
    puffs.lifetime = 0.5f;
    for (int i = 0; i < 10; ++i) world.frame(1.0f / 60);
    ASSERT_FALSE(puffs.particles().empty());
    EXPECT_TRUE(reddish(at(frame(), {0, 0, 0})));
    puffs.emission.enabled = false;
    for (int i = 0; i < 60; ++i) world.frame(1.0f / 60);
    EXPECT_FALSE(reddish(at(frame(), {0, 0, 0})));
}

TEST_F(RenderScene, CameraWithTheHighestDepthDraws) {
    shape("Red", "box", {0, 0, 0}, {2, 2, 2}, Color::red());
    shape("Green", "sphere", {20, 0, 0}, {2, 2, 2}, Color::green());
    GameObject& other = world.create("Action Camera");
    auto& action = other.addComponent<Camera>();
    place(other, {20, 3, -6}, {20, 0, 0});

    action.depth = 1;
    EXPECT_TRUE(greenish(pixel(frame(), 0.5f, 0.5f)));
    action.depth = -1;
    EXPECT_TRUE(reddish(pixel(frame(), 0.5f, 0.5f)));
    action.depth = 1;
    other.setActive(false);
    EXPECT_TRUE(reddish(pixel(frame(), 0.5f, 0.5f)));
    EXPECT_EQ(Camera::main(), camera);
}

TEST_F(RenderScene, NoCameraDrawsBlack) {
    shape("Box", "box", {0, 0, 0}, {2, 2, 2}, Color::red());
    camera->setEnabled(false);
    Rgb c = pixel(frame(), 0.5f, 0.5f);
    EXPECT_EQ(c.r + c.g + c.b, 0);
}

TEST_F(RenderScene, GameBuiltMeshIsDrawnAndRedrawnWhenChanged) {
    GameObject& mark = world.create("Mark");
    auto& filter = mark.addComponent<MeshFilter>();
    auto& renderer = mark.addComponent<MeshRenderer>();
    renderer.material.color = Color::red();
    renderer.material.unlit = true;
    auto mesh = std::make_shared<Mesh>();
    // A flat quad on the ground, wound clockwise seen from above.
    mesh->vertices = {{-1, 0, -1}, {-1, 0, 1}, {1, 0, 1}, {1, 0, -1}};
    mesh->triangles = {0, 1, 2, 0, 2, 3};
    mesh->recalculateNormals();
    filter.mesh = mesh;
    EXPECT_TRUE(reddish(at(frame(), {0, 0, 0})));
    for (auto& v : mesh->vertices) v.x += 10;  // moved away from the view centre
    mesh->markChanged();
    EXPECT_FALSE(reddish(at(frame(), {0, 0, 0})));
}

TEST_F(RenderScene, UnknownMeshIsReportedOnceAndSkipped) {
    Log::clearCaptured();
    shape("Odd", "teapot", {0, 0, 0}, {2, 2, 2}, Color::red());
    frame();
    frame();
    int reports = 0;
    for (const auto& line : Log::captured())
        if (line.find("unknown mesh \"teapot\"") != std::string::npos) ++reports;
    EXPECT_EQ(reports, 1);
}

TEST_F(RenderScene, ScreenshotWritesTheFrameAsPng) {
    shape("Box", "box", {0, 0, 0}, {2, 2, 2}, Color::red());
    const auto path = std::filesystem::temp_directory_path() / "haulbay_render_test.png";
    std::filesystem::remove(path);
    ASSERT_TRUE(world.system<Renderer>().screenshot(path.string()));
    Image read;
    ASSERT_TRUE(engine::readPng(path.string(), read));
    EXPECT_EQ(read.width, kWidth);
    EXPECT_EQ(read.height, kHeight);
    EXPECT_TRUE(reddish(pixel(read, 0.5f, 0.5f)));
    EXPECT_FALSE(world.system<Renderer>().screenshot("/nonexistent-folder/x.png"));
    std::filesystem::remove(path);
}

TEST_F(RenderScene, EveryQualityLevelDrawsTheScene) {
    shape("Ground", "plane", {0, -1, 0}, {50, 1, 50}, {0.4f, 0.5f, 0.3f, 1});
    shape("Box", "box", {0, 0, 0}, {2, 2, 2}, Color::red());
    auto& renderer = world.system<Renderer>();
    for (int level = 0; level < static_cast<int>(Quality::names().size()); ++level) {
        Quality::setLevel(level);
        renderer.afterSceneLoaded();
        EXPECT_EQ(renderer.quality().name, Quality::names()[static_cast<std::size_t>(level)]);
        EXPECT_TRUE(reddish(pixel(frame(), 0.5f, 0.5f))) << Quality::names()[static_cast<std::size_t>(level)];
    }
}

// The anti-aliased levels blend the stair steps of a slanted edge; the others keep them hard.
TEST_F(RenderScene, AntiAliasedLevelsSoftenSlantedEdges) {
    auto& box = shape("Box", "box", {0, 0, 0}, {2.5f, 2.5f, 2.5f}, Color::red());
    box.material.unlit = true;
    box.transform().setEulerAngles({0, 0, 28});
    auto& renderer = world.system<Renderer>();
    auto blended = [&](int level) {
        Quality::setLevel(level);
        renderer.afterSceneLoaded();
        Image image = frame();
        int count = 0;
        for (int y = 0; y < image.height; ++y)
            for (int x = 0; x < image.width; ++x) {
                const std::uint8_t* p = image.at(x, y);
                // Between the pure red box and the pale sky.
                if (p[0] > 200 && p[1] > 40 && p[1] < 150) ++count;
            }
        return count;
    };
    Log::clearCaptured();
    const int hard = blended(1), soft = blended(2);
    EXPECT_GT(soft, hard + 20) << "hard " << hard << ", soft " << soft;
    // The smoothing program itself drew, not the plain copy a driver refusing it falls back to.
    blended(3);
    for (const std::string& line : Log::captured()) EXPECT_EQ(line.find("post pass"), std::string::npos) << line;
    Quality::setLevel(1);
}

// Every level with shadows darkens the ground under an overhang, the one-read shadow of the
// middle levels as much as the softer one of Ultra; the ground in the open stays lit.
TEST_F(RenderScene, ShadowedLevelsDarkenTheGroundUnderAnOverhang) {
    shape("Ground", "plane", {0, 0, 0}, {40, 1, 40}, Color{0.5f, 0.5f, 0.5f, 1});
    shape("Roof", "box", {0, 2, 3}, {6, 0.2f, 6}, Color::white());
    place(*cameraObject, {0, 1, -6}, {0, 0, 2});
    auto& renderer = world.system<Renderer>();
    auto brightness = [](Rgb c) { return c.r + c.g + c.b; };
    for (int level = 1; level < static_cast<int>(Quality::names().size()); ++level) {
        Quality::setLevel(level);
        renderer.afterSceneLoaded();
        Image image = frame();
        const int shade = brightness(at(image, {0, 0, 3.5f})), open = brightness(at(image, {0, 0, -2.5f}));
        EXPECT_LT(shade * 10, open * 8) << Quality::names()[static_cast<std::size_t>(level)] << ": shade " << shade
                                        << ", open " << open;
    }
    Quality::setLevel(1);
}

// The levels that draw the world with fewer pixels still fill the whole frame at the window's
// size, with everything where the full-size levels put it.
TEST_F(RenderScene, EveryLevelPutsTheWorldAtTheSamePlaceInTheFrame) {
    shape("Left", "box", {2.2f, 0, 0}, {1.5f, 1.5f, 1.5f}, Color::red()).material.unlit = true;
    shape("Right", "box", {-2.2f, 0, 0}, {1.5f, 1.5f, 1.5f}, Color::green()).material.unlit = true;
    auto& renderer = world.system<Renderer>();
    for (int level = 0; level < static_cast<int>(Quality::names().size()); ++level) {
        Quality::setLevel(level);
        renderer.afterSceneLoaded();
        Image image = frame();
        const std::string name = Quality::names()[static_cast<std::size_t>(level)];
        ASSERT_EQ(image.width, kWidth) << name;
        ASSERT_EQ(image.height, kHeight) << name;
        EXPECT_TRUE(reddish(at(image, {2.2f, 0, 0}))) << name;
        EXPECT_TRUE(greenish(at(image, {-2.2f, 0, 0}))) << name;
        // The sky reaches the frame's top corners and the middle above the boxes.
        for (Rgb sky : {pixel(image, 0.01f, 0.99f), pixel(image, 0.99f, 0.99f), pixel(image, 0.5f, 0.9f)})
            EXPECT_TRUE(sky.b > 150 && sky.b > sky.r) << name << ": " << sky.r << "," << sky.g << "," << sky.b;
    }
    Quality::setLevel(1);
}

// ---- without drawing --------------------------------------------------------------------

TEST(Quality, LevelsRunFromLowToUltraAndOutOfRangeIsClamped) {
    EXPECT_EQ(Quality::names().front(), "Low");
    EXPECT_EQ(Quality::names().back(), "Ultra");
    Log::clearCaptured();
    Quality::setLevel(99);
    EXPECT_EQ(Quality::level(), static_cast<int>(Quality::names().size()) - 1);
    EXPECT_FALSE(Log::captured().empty());
    Quality::setLevel(-3);
    EXPECT_EQ(Quality::level(), 0);
}

TEST(Shapes, EveryTriangleFacesTheWayItsVerticesPoint) {
    // Faces wound the wrong way are culled and leave holes; this catches them for every shape,
    // in full detail and in the coarse form drawn far away.
    for (const std::string& name : MeshRenderer::builtInMeshes()) {
        for (bool coarse : {false, true}) {
            engine::MeshData m;
            if (coarse && !engine::shapes::coarseByName(name, m)) continue;
            if (!coarse) ASSERT_TRUE(engine::shapes::byName(name, m)) << name;
            ASSERT_FALSE(m.indices.empty()) << name;
            int wrong = 0;
            for (std::size_t t = 0; t < m.indices.size(); t += 3) {
                const auto& a = m.vertices[m.indices[t]];
                const auto& b = m.vertices[m.indices[t + 1]];
                const auto& c = m.vertices[m.indices[t + 2]];
                Vec3 face = glm::cross(b.position - a.position, c.position - a.position);
                if (glm::length(face) < 1e-7f) continue;  // the poles of spheres
                if (glm::dot(face, a.normal + b.normal + c.normal) <= 0) ++wrong;
            }
            EXPECT_EQ(wrong, 0) << name;
            // Unit-sized round the object's origin, so that the object's scale is the size.
            Vec3 extent{0};
            for (const auto& v : m.vertices) extent = glm::max(extent, glm::abs(v.position));
            EXPECT_NEAR(std::max(extent.x, extent.z), 0.5f, 1e-4f) << name;
            EXPECT_LE(extent.y, name == "capsule" ? 1.0001f : 0.5001f) << name;
        }
    }
}

TEST(Mesh, RecalculatedNormalsFaceTheSideTheTrianglesAreWoundClockwiseFrom) {
    Mesh mesh;
    // Clockwise seen from above (+Y): the normal points up.
    mesh.vertices = {{0, 0, 0}, {0, 0, 1}, {1, 0, 1}};
    mesh.triangles = {0, 1, 2, 0, 5, 1};  // the second triangle is broken and ignored
    const unsigned before = mesh.version();
    mesh.recalculateNormals();
    ASSERT_EQ(mesh.normals.size(), 3u);
    for (const Vec3& n : mesh.normals) EXPECT_NEAR(n.y, 1.0f, 1e-5f);
    EXPECT_NE(mesh.version(), before);
}

TEST(MaterialColours, NamedPropertiesReachTheMainColourAndTheTint) {
    Material m;
    m.setColor("_TintColor", Color::green());
    m.setColor("_Color", Color::red());
    m.setColor("_EmissionColor", Color::black());
    EXPECT_EQ(m.tintColor, Color::green());
    EXPECT_EQ(m.color, Color::red());
    EXPECT_EQ(m.getColor("_TintColor"), Color::green());
    EXPECT_TRUE(m.hasProperty("_EmissionColor"));
    EXPECT_FALSE(m.hasProperty("_Glow"));
}

}  // namespace
