// The presentation effects on small scenes: fades, the typed objective, the passenger-triggered
// fade and the self-hiding objects.
#include <memory>
#include <string>

#include "../level/LevelFixture.h"
#include "effects/Fader.h"
#include "effects/HIDEME.h"
#include "effects/TypeWritter.h"
#include "effects/activeTheFader.h"
#include "effects/completionSound.h"
#include "effects/fade.h"
#include "level/PlayerPositionManager.h"
#include "level/gameEmpire.h"
#include "platform/AudioSource.h"
#include "platform/PhysicsColliders.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

using namespace hb;

using namespace leveltest;

namespace {

// Puts a Fader on one object and its image on another that starts switched off. Tests of fading in
// therefore switch the cover on themselves, while tests of fading out leave that to the fader.
class FaderTest : public LevelFixture {
protected:
    // The image starts half clear red: alpha 0.5 is neither end of a fade, so a test can tell an
    // untouched image from a cleared or an opaque one, and the red shows whether a fade keeps the
    // colour.
    void build() {
        beginScene();
        hb::GameObject& o = object("Fade");
        fader = &o.addComponent<Fader>();
        image = &object("Cover", false).addComponent<hb::Image>();
        image->color = {1, 0, 0, 0.5f};
        fader->fadeImage = image;
        openScene();
        frames(1);
    }
    Fader* fader = nullptr;
    hb::Image* image = nullptr;
};

// The alpha must still be the 0.5 from build(), as a fade of no length only disables the image and
// never steps its colour.
TEST_F(FaderTest, FadingInOverNoTimeSwitchesTheImageOffAsItIs) {
    build();
    EXPECT_EQ(Fader::_instance.tryGet(), fader);
    image->gameObject().setActive(true);
    fader->FadeIn(0);
    EXPECT_FALSE(image->enabled());
    EXPECT_FLOAT_EQ(image->color.a, 0.5f);
    EXPECT_TRUE(logged("Code in fadein"));
}

// With no time to fade in, the image ends shown but at alpha 0, not opaque as after a fade with a
// length.
TEST_F(FaderTest, FadingOutOverNoTimeLeavesTheImageOnAndClear) {
    build();
    fader->FadeOut(0);
    EXPECT_TRUE(image->gameObject().activeSelf());
    EXPECT_TRUE(image->enabled());
    EXPECT_FLOAT_EQ(image->color.a, 0);
}

// Starting opaque with a length of 2 s, one second leaves 1 - 1/2 = 0.5. The second wait runs to
// 2.05 s, just past the end, so the final values can be compared exactly.
TEST_F(FaderTest, AFadeInClearsTheImageOverItsLengthAndKeepsItsColour) {
    build();
    image->gameObject().setActive(true);
    image->color.a = 1;
    fader->FadeIn(2);
    seconds(1);
    EXPECT_NEAR(image->color.a, 0.5f, 0.02f);
    EXPECT_TRUE(image->enabled());
    seconds(1.05f);
    EXPECT_FALSE(image->enabled());
    EXPECT_FLOAT_EQ(image->color.a, 0);
    EXPECT_FLOAT_EQ(image->color.r, 1);
    EXPECT_FLOAT_EQ(image->color.g, 0);
}

// The fade climbs from clear, not from the 0.5 the image had: half of its 1 s gives 0.5, and 1.1 s
// in total is past the end.
TEST_F(FaderTest, AFadeOutShowsTheImageAndMakesItOpaque) {
    build();
    fader->FadeOut(1);
    EXPECT_TRUE(image->gameObject().activeSelf());
    seconds(0.5f);
    EXPECT_NEAR(image->color.a, 0.5f, 0.02f);
    seconds(0.6f);
    EXPECT_FLOAT_EQ(image->color.a, 1);
    EXPECT_FLOAT_EQ(image->color.r, 1);
    EXPECT_TRUE(image->enabled());
}

// Alpha 0 in place of the starting 0.5 shows that the fade began by clearing the image. Two
// seconds, twice its length, then add nothing at time scale 0.
TEST_F(FaderTest, FadesStandStillWhileTheGameIsPaused) {
    build();
    hb::Time::setTimeScale(0);
    frames(1);
    fader->FadeOut(1);
    seconds(2);
    EXPECT_FLOAT_EQ(image->color.a, 0);
}

class TypeWritterTest : public LevelFixture {
protected:
    // The level is the index into the objectives, so the default 1 picks the text under test and
    // "first level" at index 0 must not appear. No frame is run here, which lets the tests count
    // from the first typed character.
    void build(const std::string& objective, int level = 1) {
        PlayerPositionManager::currentLevel = level;
        beginScene();
        hb::GameObject& o = object("Objective");
        typer = &o.addComponent<TypeWritter>();
        typer->_TextLabel = &object("Label").addComponent<hb::Text>();
        typer->OkButon = &object("OK", false);
        typer->sriptableObj = std::make_shared<gameEmpire>();
        typer->sriptableObj->levelObjectives = hb::Array<std::string>({"first level", objective});
        openScene();
    }
    TypeWritter* typer = nullptr;
};

// A character takes 1/25 = 0.04 s and the first comes at once: after 0.5 s, 1 + 12 = 13 are typed.
// At 0.95 s the last is still due, so neither the flag nor the button may be set yet.
TEST_F(TypeWritterTest, TwentyFiveCharactersTakeOneSecondThenTheOkButtonShows) {
    build("Park the truck in the bay");  // 25 characters
    ASSERT_EQ(std::string("Park the truck in the bay").size(), 25u);
    frames(1);
    EXPECT_EQ(typer->_TextLabel->text, "P");
    seconds(0.5f);
    EXPECT_EQ(typer->_TextLabel->text.size(), 13u);
    seconds(0.45f);
    EXPECT_FALSE(typer->TypingCompleted);
    EXPECT_FALSE(typer->OkButon->activeSelf());
    seconds(0.1f);
    EXPECT_EQ(typer->_TextLabel->text, "Park the truck in the bay");
    EXPECT_TRUE(typer->TypingCompleted);
    EXPECT_TRUE(typer->OkButon->activeSelf());
}

// The prefix "Well done: " is 11 characters long, so substr(11) is what was typed into the second
// label. Joining it to the first label's text checks that no character is lost or repeated at the
// switch, wherever that falls.
TEST_F(TypeWritterTest, TypingFollowsTheLabelItIsRedirectedTo) {
    build("abcdef");
    seconds(0.1f);  // "abc" typed
    auto& other = object("Result").addComponent<hb::Text>();
    other.text = "Well done: ";
    const std::string before = typer->_TextLabel->text;
    typer->_TextLabel = &other;
    seconds(0.3f);
    EXPECT_EQ(before + other.text.substr(11), "abcdef");
    EXPECT_EQ(other.text.rfind("Well done: ", 0), 0u) << "the label is not cleared first";
}

// Each "é" is two bytes in UTF-8, so the first step must add both. Typing byte by byte would leave
// half a character on the label for a frame.
TEST_F(TypeWritterTest, ACharacterOfSeveralBytesIsTypedWhole) {
    build("\xC3\xA9t\xC3\xA9");  // "été"
    frames(1);
    EXPECT_EQ(typer->_TextLabel->text, "\xC3\xA9");
    seconds(0.2f);
    EXPECT_EQ(typer->_TextLabel->text, "\xC3\xA9t\xC3\xA9");
}

// Level 7 lies beyond the two objectives that build() supplies. The button must still come, or the
// player could not get past the panel.
TEST_F(TypeWritterTest, ALevelWithoutAnObjectiveIsReportedAndTheOkButtonStillComes) {
    build("unused", 7);
    frames(1);
    EXPECT_TRUE(logged("level index 7 has no objective text"));
    EXPECT_TRUE(typer->OkButon->activeSelf());
    EXPECT_EQ(typer->_TextLabel->text, "");
}

class TriggeredFadeTest : public LevelFixture {};

// Calls the trigger handler directly, so no physics has to bring the colliders together. The
// stranger goes first: once the passenger has switched the fade on, a wrong reaction to the
// stranger would not show.
TEST_F(TriggeredFadeTest, OnlyTheTaggedObjectSwitchesTheFadeOn) {
    beginScene();
    auto& zone = object("Zone").addComponent<activeTheFader>();
    zone.fader = &object("FadeObject", false);
    zone.myTag = "Passenger";
    hb::GameObject& stranger = object("Stranger");
    auto& strangerCollider = stranger.addComponent<hb::BoxCollider>();
    hb::GameObject& passenger = object("Passenger");
    passenger.tag = "Passenger";
    auto& passengerCollider = passenger.addComponent<hb::BoxCollider>();
    openScene();
    zone.onTriggerEnter(strangerCollider);
    EXPECT_FALSE(zone.fader->activeSelf());
    zone.onTriggerEnter(passengerCollider);
    EXPECT_TRUE(zone.fader->activeSelf());
}

TEST_F(TriggeredFadeTest, SelfHidingObjectsSwitchThemselvesOff) {
    auto& f = object("Sparkle").addComponent<fade>();
    auto& h = object("Panel").addComponent<HIDEME>();
    f.fadeOut();
    h.hideMe();
    EXPECT_FALSE(f.gameObject().activeSelf());
    EXPECT_FALSE(h.gameObject().activeSelf());
}

TEST_F(TriggeredFadeTest, ABayWithoutItsParkingLogicPlaysNoCompletionSound) {
    beginScene();
    hb::GameObject& bay = object("Bay");
    auto& sound = bay.addComponent<completionSound>();
    auto& source = bay.addComponent<hb::AudioSource>();
    // Without this the source could start by itself, and the check below would no longer be about
    // iMcomplte().
    source.playOnAwake = false;
    sound.audioSource = &source;
    sound.complete = hb::AudioClip::create("done", 22050, std::vector<float>(22050, 0.1f));
    openScene();
    frames(1);
    sound.iMcomplte();
    EXPECT_FALSE(source.isPlaying());
}

}  // namespace
