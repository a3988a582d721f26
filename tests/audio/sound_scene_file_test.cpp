// Sound as a level designer wires it in a scene file: clips and mixers named by their files.
#include <filesystem>
#include <fstream>
#include <unistd.h>

#include <gtest/gtest.h>

#include "engine/World.h"
#include "engine/audio/AudioSystem.h"
#include "platform/AudioListener.h"
#include "platform/AudioMixer.h"
#include "platform/AudioSource.h"
#include "platform/GameObject.h"
#include "platform/Log.h"

namespace hb {
namespace {

namespace fs = std::filesystem;

// A component that keeps a mixer, as the car kit's collision sound does.
class CrashSound : public Component {
public:
    // Both members are filled by the loader from names in the scene text, and the first test reads
    // them back as loaded assets.
    std::shared_ptr<AudioMixer> masterMixer;
    Array<std::shared_ptr<AudioClip>> middleSound;
    // The strings given here are the keys used in the scene text, so changing one means changing
    // the scene text with it.
    static void describe(Describer<CrashSound>& d) {
        d.field("masterMixer", &CrashSound::masterMixer);
        d.field("middleSound", &CrashSound::middleSound);
    }
};
HB_COMPONENT(CrashSound);

class SceneFile : public ::testing::Test {
protected:
    // The process id keeps two test processes running at once from overwriting each other's scene.
    fs::path file = fs::temp_directory_path() /
                    ("haulbay-sound-scene-" + std::to_string(::getpid()) + ".json");
    engine::World world;

    bool load(const std::string& text) {
        // The temporary stream is destroyed at the end of this statement, which flushes and closes
        // the file before the world reads it.
        std::ofstream(file) << text;
        return world.loadSceneFile(file.string());
    }
    // Removing a file that was never written is no error here: fs::remove then just returns false.
    void TearDown() override { fs::remove(file); }
};

TEST_F(SceneFile, SourcesPlayTheClipsTheSceneNames) {
    ASSERT_TRUE(load(R"({"name": "yard", "objects": [
        {"name": "Main Camera", "components": [{"type": "AudioListener"}]},
        {"name": "Music", "components": [{"type": "AudioSource", "clip": "menuMusic",
            "loop": true, "volume": 0.5, "outputMixerGroup": "music"}]},
        {"name": "Car", "components": [
            {"type": "AudioSource", "clip": "engineLoop", "loop": true, "playOnAwake": false,
             "spatialBlend": 1, "pitch": 1.5},
            {"type": "CrashSound", "masterMixer": "master",
             "middleSound": ["crashMedium", "crashHeavy"]}]}
    ]})"));
    world.frame(1 / 60.0f);
    auto* music = findObject("Music")->getComponent<AudioSource>();
    auto* engineSound = findObject("Car")->getComponent<AudioSource>();
    auto* crash = findObject("Car")->getComponent<CrashSound>();
    // Stops the test here if a component was not found, since the checks below go through these
    // pointers.
    ASSERT_TRUE(music && engineSound && crash);
    EXPECT_TRUE(music->isPlaying());
    EXPECT_EQ(music->clip->name(), "menuMusic");
    EXPECT_FALSE(engineSound->isPlaying());
    EXPECT_EQ(engineSound->pitch, 1.5f);
    ASSERT_TRUE(crash->masterMixer);
    ASSERT_EQ(crash->middleSound.size(), 2u);
    EXPECT_EQ(crash->middleSound[1]->name(), "crashHeavy");
    auto groups = crash->masterMixer->findMatchingGroups("collisions");
    ASSERT_EQ(groups.size(), 1u);
    // The music group of the same mixer turns the music down.
    auto& sound = world.system<engine::audio::AudioSystem>();
    // 0.5 is the volume given in the scene and 0.8 is the factor of the "music" group, so the
    // source is heard at 0.4.
    EXPECT_FLOAT_EQ(sound.audibleGain(*music), 0.5f * 0.8f);
}

TEST_F(SceneFile, ASceneNamingAMissingSoundIsRefused) {
    // Drops earlier lines, so the search below sees only what this load reported.
    Log::clearCaptured();
    EXPECT_FALSE(load(R"({"name": "yard", "objects": [
        {"name": "Radio", "components": [{"type": "AudioSource", "clip": "noSuchSound"}]}
    ]})"));
    bool named = false;
    // Object, field and asset name must stand together in one line; three lines with one name each
    // would not pass.
    for (const auto& line : Log::captured())
        named = named || (line.find("Radio") != std::string::npos &&
                          line.find("clip") != std::string::npos &&
                          line.find("noSuchSound") != std::string::npos);
    EXPECT_TRUE(named);
}

}  // namespace
}  // namespace hb
