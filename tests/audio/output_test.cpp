// The OpenAL path, heard through OpenAL Soft's loopback device: what the sources' state says
// must be what comes out of the mix. Also the one log line of a run without a sound device.
#include <cmath>

#include <gtest/gtest.h>

#include "engine/World.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioSystem.h"
#include "platform/AudioListener.h"
#include "platform/AudioSource.h"
#include "platform/GameObject.h"
#include "platform/Log.h"

namespace hb {
namespace {

using namespace engine::audio;
using engine::World;

// Steps a World by hand, then pulls the mixed samples and measures their loudness and pitch. The
// usual order is to change the source or listener, run a frame, then listen. Two clocks are
// involved: frames() advances the world, while listen() draws sound from the device without
// stepping the world. The output mode, the listener's pause and volume, the captured log and the
// memory of the silence notice outlive a single world, so the tests set or restore what they
// depend on.
constexpr double kPi = 3.141592653589793;
// An eighth of a second is exact in binary, so frame times add up without rounding: two frames are
// exactly 0.25 s.
constexpr float kFrame = 0.125f;

// At 22050 samples a second a 441 Hz tone has 50 samples to a cycle. The sample count is cut down
// to a whole number: 0.25 s gives 5512, not 5512.5.
std::shared_ptr<AudioClip> tone(float hz, float seconds, float level = 0.5f) {
    const int rate = 22050;
    std::vector<float> data(static_cast<std::size_t>(seconds * rate));
    for (std::size_t i = 0; i < data.size(); ++i)
        data[i] = level * static_cast<float>(std::sin(2 * kPi * hz * i / rate));
    return AudioClip::create("tone", rate, std::move(data));
}

struct Heard {
    double left = 0, right = 0;
    int crossings = 0;  // upward zero crossings of the left channel
    // Taking the louder channel means a silence check needs both channels quiet, while an audible
    // check needs just one.
    double loudest() const { return std::max(left, right); }
};

// Mixes `seconds` of sound and measures it, after letting OpenAL's gain ramps settle.
Heard listen(double seconds) {
    renderLoopback(1024);
    const int frames = static_cast<int>(seconds * kLoopbackFrequency);
    // The mix is interleaved, left sample first, so frame i sits at 2 * i and 2 * i + 1.
    std::vector<float> mix = renderLoopback(frames);
    Heard h;
    for (int i = 0; i < frames; ++i) {
        h.left += mix[2 * i] * mix[2 * i];
        h.right += mix[2 * i + 1] * mix[2 * i + 1];
        // Counts one crossing per cycle, so 0.2 s of 441 Hz gives about 88. The first frame has no
        // predecessor to compare with.
        if (i > 0 && mix[2 * (i - 1)] < 0 && mix[2 * i] >= 0) ++h.crossings;
    }
    // Until here left and right hold sums of squares; now they become RMS levels.
    h.left = std::sqrt(h.left / frames);
    h.right = std::sqrt(h.right / frames);
    return h;
}

class LoudScene : public ::testing::Test {
protected:
    void SetUp() override {
        setOutputMode(OutputMode::Loopback);
        world = std::make_unique<World>();
        source = &createObject("Speaker").addComponent<AudioSource>();
        source->clip = tone(441, 2);
        // Skipping here keeps the test body from running, but TearDown still runs and puts the
        // output back.
        if (!world->system<AudioSystem>().hasOutput()) GTEST_SKIP() << "no OpenAL loopback";
    }
    void TearDown() override {
        // The world goes first, while the output is still open. `source` points into that world
        // and must not be used afterwards.
        world.reset();
        setOutputMode(OutputMode::Silent);
        closeOutput();
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) world->frame(kFrame);
    }

    std::unique_ptr<World> world;
    AudioSource* source = nullptr;
};

constexpr double kAudible = 0.1;   // a 0.5 sine plays at an RMS of about 0.35
constexpr double kSilent = 1e-3;

TEST_F(LoudScene, PlaysWhatTheSourcePlays) {
    EXPECT_LT(listen(0.05).loudest(), kSilent);
    source->play();
    frames(1);
    EXPECT_GT(listen(0.05).loudest(), kAudible);
    source->stop();
    frames(1);
    EXPECT_LT(listen(0.05).loudest(), kSilent);
}

TEST_F(LoudScene, ListenerPauseAndMasterVolumeSilenceTheMix) {
    // Looping rules out the end of the clip as the reason for any silence below.
    source->loop = true;
    source->play();
    frames(1);
    ASSERT_GT(listen(0.05).loudest(), kAudible);

    AudioListener::pause = true;
    frames(1);
    EXPECT_LT(listen(0.1).loudest(), kSilent);
    // Pausing the listener silences the mix, but the source still counts as playing.
    EXPECT_TRUE(source->isPlaying());
    AudioListener::pause = false;
    frames(1);
    EXPECT_GT(listen(0.05).loudest(), kAudible);

    AudioListener::volume = 0;
    frames(1);
    EXPECT_LT(listen(0.1).loudest(), kSilent);
    // The master volume goes back up before the source is muted, so the last silence can come from
    // the mute alone. It also leaves the shared volume at 1 for later tests.
    AudioListener::volume = 1;
    source->mute = true;
    frames(1);
    EXPECT_LT(listen(0.1).loudest(), kSilent);
}

TEST_F(LoudScene, FollowsVolumeAndPitch) {
    source->play();
    frames(1);
    Heard full = listen(0.2);
    source->volume = 0.5f;
    source->pitch = 2;
    frames(1);
    Heard changed = listen(0.2);
    // A ratio keeps the check independent of the mix's absolute level. Pitch 2 turns 441 Hz into
    // 882 Hz, so the crossings in 0.2 s go from about 88 to about 176.
    EXPECT_NEAR(changed.loudest() / full.loudest(), 0.5, 0.05);
    EXPECT_NEAR(full.crossings, 0.2 * 441, 3);
    EXPECT_NEAR(changed.crossings, 0.2 * 882, 3);
}

TEST_F(LoudScene, GoesQuietWhenTheClipEnds) {
    source->clip = tone(441, 0.25f);
    source->play();
    frames(1);
    EXPECT_GT(listen(0.1).loudest(), kAudible);
    frames(2);  // the source has played its quarter of a second
    EXPECT_FALSE(source->isPlaying());
    EXPECT_LT(listen(0.3).loudest(), kSilent);
}

TEST_F(LoudScene, LoopsAShortClipOnTheDevice) {
    source->clip = tone(441, 0.1f);
    source->loop = true;
    source->play();
    frames(1);
    // Half a second is drawn without stepping the world, five times the clip's length. Sound after
    // that shows that the device repeats the clip without help from further frames.
    listen(0.5);
    EXPECT_GT(listen(0.1).loudest(), kAudible);
}

TEST_F(LoudScene, PlacesTheSoundAroundTheListener) {
    auto& ears = createObject("Main Camera").addComponent<AudioListener>();
    source->loop = true;
    source->transform().setPosition({5, 0, 0});  // to the listener's right
    source->spatialBlend = 1;
    source->play();
    frames(1);
    Heard placed = listen(0.1);
    EXPECT_GT(placed.right, 2 * placed.left);

    ears.transform().setEulerAngles({0, 180, 0});  // the listener turns round
    frames(1);
    Heard turned = listen(0.1);
    EXPECT_GT(turned.left, 2 * turned.right);

    // With no spatial blend the position must stop mattering, although the source is still 5 units
    // off to one side.
    source->spatialBlend = 0;
    frames(1);
    Heard flat = listen(0.1);
    EXPECT_NEAR(flat.left, flat.right, 0.01);
}

TEST_F(LoudScene, OneShotsSoundOverTheClip) {
    // Without a clip of its own, the source can be heard only through the one-shot.
    source->clip = nullptr;
    source->playOneShot(tone(441, 0.25f));
    frames(1);
    EXPECT_GT(listen(0.05).loudest(), kAudible);
    // Three frames have now run, 0.375 s, which is past the one-shot's quarter second.
    frames(2);
    EXPECT_LT(listen(0.1).loudest(), kSilent);
}

int linesSaying(const std::string& text) {
    int n = 0;
    for (const auto& line : Log::captured()) n += line == text;
    return n;
}

TEST(SilentRun, SaysOnceThatItPlaysSilently) {
    setOutputMode(OutputMode::Silent);
    closeOutput();
    // The notice is given once and then remembered, so an earlier test could have used it up. The
    // two worlds below then show that it is not repeated for each world.
    forgetSilenceNotice();
    Log::clearCaptured();
    for (int run = 0; run < 2; ++run) {
        World world;
        auto& s = createObject("Speaker").addComponent<AudioSource>();
        s.clip = tone(441, 0.5f);
        s.play();
        world.frame(kFrame);
        EXPECT_FALSE(world.system<AudioSystem>().hasOutput());
        // Playback state must carry on without an output, since game code may wait on isPlaying().
        EXPECT_TRUE(s.isPlaying());
    }
    EXPECT_EQ(linesSaying("Sound: running without a sound device, playing silently"), 1);
}

TEST(SilentRun, ADesktopWithoutASoundDeviceSaysSoOnce) {
    setOutputMode(OutputMode::Device);
    closeOutput();
    forgetSilenceNotice();
    Log::clearCaptured();
    bool opened = false;
    for (int run = 0; run < 2; ++run) {
        World world;
        opened = world.system<AudioSystem>().hasOutput();
        auto& s = createObject("Speaker").addComponent<AudioSource>();
        s.clip = tone(441, 0.5f);
        s.play();
        world.frame(kFrame);
        EXPECT_TRUE(s.isPlaying());
    }
    setOutputMode(OutputMode::Silent);
    closeOutput();
    // GTEST_SKIP returns at once, so it comes after the output is set back to silent. On a machine
    // with a device the isPlaying() checks above have still counted.
    if (opened) GTEST_SKIP() << "this machine has a sound device";
    EXPECT_EQ(linesSaying("Sound: no sound device found, playing silently"), 1);
}

}  // namespace
}  // namespace hb
