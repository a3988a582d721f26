// A tester's view of sound: an automation script starts a source, pauses the listener and
// waits for the sound to end, reading the playing state as a field.
#include <sstream>

#include <gtest/gtest.h>

#include "app/ScriptRunner.h"
#include "engine/World.h"
#include "platform/AudioListener.h"
#include "platform/AudioSource.h"
#include "platform/GameObject.h"

namespace hb {
namespace {

TEST(SoundScript, ReadsPlayingStateAndDrivesTheListener) {
    engine::World world;
    createObject("Main Camera").addComponent<AudioListener>();
    auto& horn = createObject("Horn").addComponent<AudioSource>();
    horn.clip = loadAsset<AudioClip>("AudioClip", "horn");  // 0.7 s: 42 frames at 60 a second
    horn.playOnAwake = false;

    std::ostringstream out;
    app::ScriptRunner runner(world, out);
    const int code = runner.runText(R"(
        expect field AudioSource.isPlaying false
        call AudioSource.play
        frames 6
        expect field AudioSource.isPlaying true
        expect field AudioSource.time 0.1
        set AudioListener.pause true
        wait 2
        expect field AudioSource.isPlaying true
        expect field AudioSource.time 0.1
        set AudioListener.pause false
        frames 35
        expect field AudioSource.isPlaying true
        frames 1
        expect field AudioSource.isPlaying false
        set AudioListener.volume 0
        expect field AudioListener.volume 0
    )");
    EXPECT_EQ(code, 0) << out.str();
    EXPECT_EQ(runner.failed(), 0) << out.str();
    EXPECT_EQ(runner.passed(), 8) << out.str();
}

}  // namespace
}  // namespace hb
