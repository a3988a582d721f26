// Sound sources as the game sees them, with no sound device: when they play and stop, what the
// listener's switches do to them, and that hooks and routines of one frame agree on it.
#include <gtest/gtest.h>

#include "engine/World.h"
#include "engine/audio/AudioSystem.h"
#include "platform/AudioListener.h"
#include "platform/AudioMixer.h"
#include "platform/AudioSource.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Time.h"

namespace hb {
namespace {

using engine::World;
using engine::audio::AudioSystem;

// Frames of an eighth of a second add up exactly, so clip ends fall on known frames.
constexpr float kFrame = 0.125f;

class SoundScene : public ::testing::Test {
protected:
    World world;
    // Half a second: four frames.
    std::shared_ptr<AudioClip> halfSecond =
        AudioClip::create("halfSecond", 100, std::vector<float>(50, 0.5f));

    // Each call makes a new object, so a test that loops over cases gets a fresh source each time.
    // The clip is set only after the component is added, and tests start it themselves with
    // play().
    AudioSource& speaker(const std::string& name = "Speaker") {
        auto& source = createObject(name).addComponent<AudioSource>();
        source.clip = halfSecond;
        return source;
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) world.frame(kFrame);
    }
    AudioSystem& sound() { return world.system<AudioSystem>(); }
};

TEST_F(SoundScene, StopsWhenItsClipHasPlayedAtItsPitch) {
    struct Case {
        float pitch;
        int framesPlaying;  // the clip's length divided by the pitch, in frames
    };
    // Half a second divided by pitch and frame length gives the count: at pitch 0.5 that is 0.5 /
    // 0.5 / 0.125 = 8 frames. At pitch 4 it is 1, so the inner loop is skipped and only the stop
    // is checked.
    for (Case c : {Case{1, 4}, Case{2, 2}, Case{0.5f, 8}, Case{4, 1}}) {
        AudioSource& s = speaker();
        s.pitch = c.pitch;
        s.play();
        for (int f = 1; f < c.framesPlaying; ++f) {
            frames(1);
            EXPECT_TRUE(s.isPlaying()) << "pitch " << c.pitch << " frame " << f;
            // Time is the position in the clip, not the time elapsed: at pitch 2 one frame moves
            // it by 0.25 s.
            EXPECT_FLOAT_EQ(s.time(), f * kFrame * c.pitch);
        }
        frames(1);
        EXPECT_FALSE(s.isPlaying()) << "pitch " << c.pitch;
        // A clip that has run out leaves the source rewound to its beginning, not standing at its
        // end.
        EXPECT_EQ(s.time(), 0.0f);
    }
}

TEST_F(SoundScene, LoopsUntilLoopingIsTurnedOff) {
    AudioSource& s = speaker();
    s.loop = true;
    s.play();
    frames(10);
    EXPECT_TRUE(s.isPlaying());
    EXPECT_FLOAT_EQ(s.time(), 0.25f);  // 1.25 s into a half-second loop
    // The position is 0.25 s, so two more frames of 0.125 s are left of this pass.
    s.loop = false;
    frames(1);
    EXPECT_TRUE(s.isPlaying());  // finishes the pass it is in
    frames(1);
    EXPECT_FALSE(s.isPlaying());
}

TEST_F(SoundScene, PlaysOnWhileTheGameIsPaused) {
    AudioSource& s = speaker();
    // Sources advance by the real length of the frame, so a time scale of zero still lets the clip
    // end on its fourth frame.
    Time::setTimeScale(0);
    s.play();
    frames(3);
    EXPECT_TRUE(s.isPlaying());
    frames(1);
    EXPECT_FALSE(s.isPlaying());
}

TEST_F(SoundScene, ListenerPauseSilencesEverySourceAndHoldsItsPlace) {
    AudioSource& a = speaker("A");
    AudioSource& b = speaker("B");
    b.loop = true;
    a.play();
    b.play();
    frames(1);
    AudioListener::pause = true;
    // Twenty frames are 2.5 s, five times the clip's length, so an unchanged position shows that
    // time was held.
    frames(20);
    for (AudioSource* s : {&a, &b}) {
        // Under the listener's pause a source still counts as playing, unlike one paused by its
        // own pause().
        EXPECT_TRUE(s->isPlaying()) << s->name();
        EXPECT_FLOAT_EQ(s->time(), kFrame) << s->name();
        EXPECT_EQ(sound().audibleGain(*s), 0.0f) << s->name();
    }
    AudioListener::pause = false;
    // The gain is back as soon as the switch is cleared, before another frame has run.
    EXPECT_EQ(sound().audibleGain(a), 1.0f);
    frames(2);
    EXPECT_TRUE(a.isPlaying());
    frames(1);
    EXPECT_FALSE(a.isPlaying());  // four frames of sound in all
    EXPECT_TRUE(b.isPlaying());
}

TEST_F(SoundScene, MasterVolumeZeroSilencesWithoutHoldingTime) {
    AudioSource& s = speaker();
    // Volume zero only affects what is heard. The clip keeps advancing and ends on its fourth
    // frame, where the listener's pause would have held it.
    AudioListener::volume = 0;
    s.play();
    frames(1);
    EXPECT_TRUE(s.isPlaying());
    EXPECT_EQ(sound().audibleGain(s), 0.0f);
    frames(3);
    EXPECT_FALSE(s.isPlaying());
}

TEST_F(SoundScene, HeardAtItsVolumeTheMasterVolumeAndItsGroup) {
    // Two of the cases below name groups of this mixer, so the test stops here if it cannot be
    // loaded.
    ASSERT_TRUE(loadAsset<AudioMixer>("AudioMixer", "master"));
    struct Case {
        float volume, master;
        bool mute;
        const char* group;
        float heard;
    };
    // The gain is source volume times master volume times the group's factor, or 0 when muted. For
    // "collisions" the factor is 0.9, giving 0.5 × 1 × 0.9 = 0.45. The last case shows that a
    // volume of 2 counts as 1.
    const Case cases[] = {
        {1, 1, false, "", 1},          {0.5f, 0.5f, false, "", 0.25f},
        {1, 1, true, "", 0},           {0.5f, 1, false, "collisions", 0.45f},
        {1, 1, false, "Master", 1},    {2, 1, false, "", 1},
    };
    for (const Case& c : cases) {
        AudioSource& s = speaker();
        s.volume = c.volume;
        s.mute = c.mute;
        s.outputMixerGroup = c.group;
        AudioListener::volume = c.master;
        s.play();
        EXPECT_FLOAT_EQ(sound().audibleGain(s), c.heard)
            << c.volume << " " << c.master << " " << c.mute << " " << c.group;
        s.stop();
        // A stopped source has no gain, whatever its volume and group say.
        EXPECT_EQ(sound().audibleGain(s), 0.0f);
    }
}

TEST_F(SoundScene, AnUnknownMixerGroupPlaysAtFullVolumeAndIsReportedOnce) {
    AudioSource& s = speaker();
    s.outputMixerGroup = "nowhere";
    s.play();
    // Cleared after play(), so the single line counted below comes from asking for the gain. The
    // second request must add none.
    Log::clearCaptured();
    EXPECT_EQ(sound().audibleGain(s), 1.0f);
    EXPECT_EQ(sound().audibleGain(s), 1.0f);
    EXPECT_EQ(Log::captured().size(), 1u);
    EXPECT_NE(Log::captured().at(0).find("\"nowhere\""), std::string::npos);
}

TEST_F(SoundScene, FindsMixerGroupsByName) {
    auto mixer = loadAsset<AudioMixer>("AudioMixer", "master");
    ASSERT_TRUE(mixer);
    auto found = mixer->findMatchingGroups("collisions");
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0]->path, "Master/collisions");
    // The search by plain name gives the same group object as the mixer does, not a copy of it.
    EXPECT_EQ(AudioMixerGroup::find("collisions"), found[0]);
    EXPECT_TRUE(mixer->findMatchingGroups("Master").size() > 1);  // every group lies under it
    EXPECT_TRUE(mixer->findMatchingGroups("sirens").empty());
}

TEST_F(SoundScene, PauseHoldsTheSourceAndPlayStartsOver) {
    AudioSource& s = speaker();
    s.play();
    frames(2);
    s.pause();
    // A source paused by itself reports not playing but paused, so the two states can be told
    // apart.
    EXPECT_FALSE(s.isPlaying());
    EXPECT_TRUE(s.isPaused());
    // Five frames would carry the clip past its end, as only two were left when it was paused.
    frames(5);
    EXPECT_FLOAT_EQ(s.time(), 0.25f);
    s.unPause();
    frames(1);
    EXPECT_TRUE(s.isPlaying());
    EXPECT_FLOAT_EQ(s.time(), 0.375f);
    // Calling play() on a paused source starts from zero; only unPause() goes on from the held
    // position.
    s.pause();
    s.play();
    EXPECT_TRUE(s.isPlaying());
    EXPECT_EQ(s.time(), 0.0f);
}

TEST_F(SoundScene, StopRewindsAndSetTimeSeeks) {
    AudioSource& s = speaker();
    s.play();
    frames(2);
    s.stop();
    EXPECT_FALSE(s.isPlaying());
    EXPECT_EQ(s.time(), 0.0f);
    // Only 0.125 s of the half-second clip remains from here, so the play below ends after a
    // single frame.
    s.setTime(0.375f);  // where the next play starts
    s.play();
    frames(1);
    EXPECT_FALSE(s.isPlaying());
    s.play();
    // Seeking during play takes effect at once: one frame later the position is 0.25 + 0.125 =
    // 0.375.
    s.setTime(0.25f);
    frames(1);
    EXPECT_FLOAT_EQ(s.time(), 0.375f);
}

TEST_F(SoundScene, PlaysOnAwakeWhenSwitchedOnAndStopsWhenSwitchedOff) {
    GameObject& off = createObject("Radio");
    // The object is switched off before the source is added, so clip and flags can be set before
    // the source wakes. Switching it on then starts the sound without waiting for a frame.
    off.setActive(false);
    auto& s = off.addComponent<AudioSource>();
    s.clip = halfSecond;
    s.loop = true;
    EXPECT_FALSE(s.isPlaying());
    off.setActive(true);
    EXPECT_TRUE(s.isPlaying());
    frames(1);
    off.setActive(false);
    EXPECT_FALSE(s.isPlaying());
    off.setActive(true);
    EXPECT_TRUE(s.isPlaying());
    // Switching off ends the playback instead of holding it, so the frame already played is not
    // kept.
    EXPECT_EQ(s.time(), 0.0f);

    GameObject& quiet = createObject("Quiet");
    quiet.setActive(false);
    auto& q = quiet.addComponent<AudioSource>();
    q.clip = halfSecond;
    q.playOnAwake = false;
    quiet.setActive(true);
    EXPECT_FALSE(q.isPlaying());
}

TEST_F(SoundScene, ASwitchedOffSourceRefusesToPlay) {
    AudioSource& s = speaker();
    // Only the component is switched off here; its object stays active, and that is enough to
    // refuse.
    s.setEnabled(false);
    Log::clearCaptured();
    s.play();
    s.playOneShot(halfSecond);
    EXPECT_FALSE(s.isPlaying());
    // The two refused calls, play() and playOneShot(), each leave a line of their own.
    ASSERT_EQ(Log::captured().size(), 2u);
    EXPECT_EQ(Log::captured()[0], "AudioSource on Speaker cannot play while it is switched off");
}

TEST_F(SoundScene, ANewClipEndsWhatWasPlaying) {
    AudioSource& s = speaker();
    s.loop = true;
    s.play();
    frames(1);
    // Assigning the clip is enough to end the looping playback, with no stop() and no frame
    // between. The new clip holds 100 samples at 100 a second, which is one second.
    s.clip = AudioClip::create("other", 100, std::vector<float>(100, 0.1f));
    EXPECT_FALSE(s.isPlaying());
    s.play();
    frames(7);
    EXPECT_TRUE(s.isPlaying());
}

TEST_F(SoundScene, OneShotsPlayOverTheClip) {
    AudioSource& s = speaker();
    // Without a clip the source can be playing only through its one-shots.
    s.clip = nullptr;
    auto quarter = AudioClip::create("quarter", 100, std::vector<float>(25, 0.5f));
    s.playOneShot(quarter);
    s.playOneShot(halfSecond, 0.5f);
    EXPECT_TRUE(s.isPlaying());
    EXPECT_EQ(s.voices().size(), 2u);
    // The quarter-second voice ends after two frames and the half-second one after four, so the
    // voices drop out one by one.
    frames(2);
    EXPECT_EQ(s.voices().size(), 1u);
    frames(2);
    EXPECT_FALSE(s.isPlaying());

    s.clip = halfSecond;
    s.loop = true;
    s.play();
    s.playOneShot(quarter);
    // stop() ends the one-shot voices together with the looping clip.
    s.stop();
    EXPECT_FALSE(s.isPlaying());
    EXPECT_TRUE(s.voices().empty());
}

TEST_F(SoundScene, NothingPlaysWithoutAClip) {
    AudioSource& s = speaker();
    s.clip = nullptr;
    s.play();
    EXPECT_FALSE(s.isPlaying());
    // A clip with no samples is treated like no clip, by play() and by playOneShot() alike.
    s.clip = AudioClip::create("empty", 100, {});
    s.play();
    s.playOneShot(s.clip);
    EXPECT_FALSE(s.isPlaying());
}

// Plays its source at start and notes the frame in which each observer first sees it stopped.
class StopWatcher : public Component {
public:
    // Must be set before the first frame, because start() goes through it unchecked.
    Ref<AudioSource> source;
    // Zero stands for "not seen yet", which is why the test first makes sure that the frame count
    // at the start was not zero.
    std::uint64_t started = 0, seenInUpdate = 0, seenInRoutine = 0, seenInLateUpdate = 0;

    // Playback begins before the routine is started; the other way round, its condition would
    // already hold and it could end without waiting.
    void start() override {
        source->play();
        started = Time::frameCount();
        startRoutine("waitForTheEnd", waitForTheEnd());
    }
    void update() override {
        // The check for zero keeps the first frame in which the source was found stopped; later
        // frames must not overwrite it.
        if (!seenInUpdate && !source->isPlaying()) seenInUpdate = Time::frameCount();
    }
    void lateUpdate() override {
        if (!seenInLateUpdate && !source->isPlaying()) seenInLateUpdate = Time::frameCount();
    }
    Routine waitForTheEnd() {
        co_await waitUntil([this] { return !source->isPlaying(); });
        seenInRoutine = Time::frameCount();
    }
    static void describe(Describer<StopWatcher>&) {}
};
HB_COMPONENT(StopWatcher);

TEST_F(SoundScene, ARoutineWaitingOnASourceSeesItStopInTheSameFrame) {
    AudioSource& s = speaker();
    auto& watcher = createObject("Watcher").addComponent<StopWatcher>();
    watcher.source = &s;
    // Six frames leave room for the starting frame and the four that the clip lasts.
    frames(6);
    ASSERT_NE(watcher.started, 0u);
    EXPECT_EQ(watcher.seenInUpdate, watcher.started + 4);
    // If the source changed its state in the middle of a frame, the update, the routine and the
    // late update could note different frames.
    EXPECT_EQ(watcher.seenInRoutine, watcher.seenInUpdate);
    EXPECT_EQ(watcher.seenInLateUpdate, watcher.seenInUpdate);
}

TEST_F(SoundScene, ScriptsReadThePlayingStateAndTheListenerSwitches) {
    AudioSource& s = speaker();
    const TypeInfo* info = Registry::find("AudioSource");
    ASSERT_TRUE(info);
    const FieldInfo* playing = info->findField("isPlaying");
    const FieldInfo* time = info->findField("time");
    ASSERT_TRUE(playing && time);
    // The address is asked for anew at each read, so the checks after the frame do not rely on a
    // pointer taken before it.
    auto read = [&](const FieldInfo* f) { return f->address(info->self(&s)); };
    EXPECT_FALSE(*static_cast<bool*>(read(playing)));
    // Starts the source through the operation found by name, the way a script reaches it, with an
    // empty argument list.
    info->findOp("play")->call(info->self(&s), {});
    frames(1);
    EXPECT_TRUE(*static_cast<bool*>(read(playing)));
    EXPECT_FLOAT_EQ(*static_cast<float*>(read(time)), kFrame);

    const TypeInfo* listener = Registry::find("AudioListener");
    ASSERT_TRUE(listener && listener->findStatic("pause") && listener->findStatic("volume"));
    AudioListener::pause = true;
    AudioListener::volume = 0;
    // Puts the listener's switches back to their starting values, not paused and volume 1, after
    // both were changed above.
    Registry::resetStatics();
    EXPECT_FALSE(AudioListener::pause);
    EXPECT_EQ(AudioListener::volume, 1.0f);
}

TEST_F(SoundScene, ADestroyedSourceLeavesTheMix) {
    AudioSource& s = speaker();
    s.play();
    frames(1);
    EXPECT_EQ(sound().sources().size(), 1u);
    // The frame after destroy() lets the removal take effect before the list of sources is read.
    destroy(s.gameObject());
    frames(1);
    EXPECT_TRUE(sound().sources().empty());
}

TEST_F(SoundScene, HearsFromTheFirstActiveListener) {
    // With no listener in the world the result is null, so a caller has to check it.
    EXPECT_EQ(sound().listener(), nullptr);
    auto& camera = createObject("Main Camera").addComponent<AudioListener>();
    auto& other = createObject("Other").addComponent<AudioListener>();
    EXPECT_EQ(sound().listener(), &camera);
    // Switching off the first listener's object hands over to the next one without waiting for a
    // frame.
    camera.gameObject().setActive(false);
    EXPECT_EQ(sound().listener(), &other);
}

}  // namespace
}  // namespace hb
