// The template gameplay screen: the objective panel, pause and resume, the level-up and
// level-failed panels with their typed text, the progression its next-level button saves, and
// the play-mode and difficulty buttons.
#include <filesystem>
#include <limits>
#include <memory>
#include <string>

#include <stdlib.h>

#include <fmt/format.h>

#include "TemplateScene.h"
#include "engine/PrefStore.h"
#include "level/DifficuiltyController.h"
#include "level/GameModeCotroller.h"
#include "platform/AudioListener.h"
#include "support/SaveFaults.h"

using namespace hb;

using namespace templatetest;

namespace {

class GameplayScreenTest : public TemplateScene {};

TEST_F(GameplayScreenTest, OpensOnTheObjectiveTypedIntoItsLabelAndStartsTheLevelOnTheButton) {
    hb::Time::setTimeScale(0);  // left paused by the screen before
    build({});
    EXPECT_EQ(GamePlayUIController::share.tryGet(), screen);
    EXPECT_EQ(hb::Time::timeScale(), 1.0f);
    EXPECT_EQ(screen->LevelNumber, 1);
    EXPECT_EQ(screen->_TypeWritter.tryGet(), typer);
    EXPECT_TRUE(screen->LevelObjectPanel->activeSelf());
    // Twelve characters at 0.04 s each take 0.48 s, so the line is complete by now.
    seconds(0.6f);
    EXPECT_EQ(screen->LevelObejctiveText->text, "Find the gun");
    EXPECT_TRUE(typer->TypingCompleted);

    // Muted first, so the volume of 1 checked below can come from nothing but the start button.
    hb::AudioListener::volume = 0;
    startPlaying();
    // The start button clears the completed flag even though the text is fully typed. A result
    // panel that waited for the flag alone would then wait for a character that never comes.
    EXPECT_FALSE(typer->TypingCompleted);
    EXPECT_FALSE(screen->LevelObjectPanel->activeSelf());
    EXPECT_TRUE(screen->LevelContainer->activeSelf());
    EXPECT_EQ(hb::AudioListener::volume, 1.0f);
}

TEST_F(GameplayScreenTest, PauseResumeReplayAndHomeSwitchTheirPanels) {
    build({});
    startPlaying();
    screen->PauseBtnClick();
    EXPECT_EQ(hb::Time::timeScale(), 0.0f);
    EXPECT_TRUE(screen->PausePanel->activeSelf());
    EXPECT_FALSE(screen->GamePlayPanel->activeSelf());
    screen->ResumeBtnClick();
    EXPECT_EQ(hb::Time::timeScale(), 1.0f);
    EXPECT_FALSE(screen->PausePanel->activeSelf());
    EXPECT_TRUE(screen->GamePlayPanel->activeSelf());

    // Replay is pressed from the paused state, so both the return of the gameplay panel and the
    // closing of the pause panel are its own doing.
    screen->PauseBtnClick();
    screen->ReplayBtnClick();
    EXPECT_TRUE(screen->LoadingPanelCurrent->activeSelf());
    EXPECT_TRUE(screen->GamePlayPanel->activeSelf());
    EXPECT_FALSE(screen->PausePanel->activeSelf());
    // Opened by hand so that its closing shows as an effect of HomeBtClick.
    screen->levelUpPanel->setActive(true);
    screen->HomeBtClick();
    EXPECT_TRUE(screen->LoadingPanelBack->activeSelf());
    EXPECT_FALSE(screen->levelUpPanel->activeSelf());
    EXPECT_FALSE(screen->levelFailedPanel->activeSelf());
}

// The objective is still being typed when the level is won: the rest of it goes to the
// level-up label, and the buttons wait for the last character.
TEST_F(GameplayScreenTest, LevelUpButtonsWaitForTheTypewriterThenPauseTheGame) {
    // At 0.04 s a character, typing is still under way when the result panel opens 2.5 s after the
    // win.
    const std::string objective(100, 'x');  // 4 s of typing
    build({.objective = objective});
    startPlaying();
    screen->LevelUpMethod();
    // Just short of the 2.5 s delay; the next 0.2 s passes it.
    seconds(2.4f);
    EXPECT_FALSE(screen->levelUpPanel->activeSelf());
    seconds(0.2f);
    EXPECT_TRUE(screen->levelUpPanel->activeSelf());
    EXPECT_FALSE(screen->GamePlayPanel->activeSelf());
    // About 2.6 s in, some 65 of the 100 characters are out, so the buttons still have to wait.
    EXPECT_FALSE(screen->LevelUpButtons[0]->activeSelf());
    EXPECT_FALSE(screen->LevelUpText->text.empty());
    // The pause comes with the buttons, not with the panel, so time keeps running while text is
    // being typed.
    EXPECT_EQ(hb::Time::timeScale(), 1.0f);
    // Brings the total to about 3.9 s, a few characters before the end. The 0.3 s after it passes
    // the 4 s mark, where the buttons, the log line and the pause arrive together.
    seconds(1.3f);
    EXPECT_FALSE(screen->LevelUpButtons[1]->activeSelf());
    EXPECT_FALSE(logged("Ok Ok"));
    seconds(0.3f);
    EXPECT_TRUE(logged("Ok Ok"));
    EXPECT_TRUE(screen->LevelUpButtons[0]->activeSelf());
    EXPECT_TRUE(screen->LevelUpButtons[1]->activeSelf());
    EXPECT_EQ(hb::Time::timeScale(), 0.0f);
    EXPECT_FALSE(typer->TypingCompleted) << "cleared once the buttons show";
    // The switch of labels in mid-text neither drops nor repeats a character: the two parts add up
    // to the full 100.
    EXPECT_EQ(screen->LevelObejctiveText->text.size() + screen->LevelUpText->text.size(), objective.size());
}

// A typewriter that finished before the start has nothing more to type: the buttons must not
// wait for it for ever.
TEST_F(GameplayScreenTest, LevelUpButtonsShowWhenTheTypewriterHasNothingLeftToType) {
    build({});
    // The 0.48 s of typing ends here, before the start button clears the completed flag. Nothing
    // is left to set it again, which is the situation this test needs.
    seconds(1);
    startPlaying();
    screen->LevelUpMethod();
    // Just past the 2.5 s delay: with no text to wait for, the buttons and the pause come along
    // with the panel.
    seconds(2.6f);
    EXPECT_TRUE(screen->levelUpPanel->activeSelf());
    EXPECT_TRUE(screen->LevelUpButtons[0]->activeSelf());
    EXPECT_EQ(hb::Time::timeScale(), 0.0f);
}

// A result panel with a typewriter of its own (it starts with the panel) types the panel's
// text; the level-up buttons and the pause wait for its last character, not the objective's.
TEST_F(GameplayScreenTest, AResultPanelsOwnTypewriterTypesItsTextBeforeButtonsAndPause) {
    struct Case {
        const char* what;
        bool win;
        // Seconds between the result call and its panel: 2.5 after a win, 1 after a failure.
        float delay;
    };
    const std::string result = "Well done";  // 9 characters: 0.36 s of typing
    for (Case c : {Case{"won", true, 2.5f}, Case{"failed", false, 1.0f}}) {
        SCOPED_TRACE(c.what);
        // The first result holds for the whole scene, so the second case needs a fresh one.
        relaunch();
        TypeWritter* panelTyper = nullptr;
        build({}, [&] {
            // The typewriter is added to a panel that is still inactive, so it does not type until
            // the result opens that panel.
            hb::GameObject& panel = c.win ? *screen->levelUpPanel : *screen->levelFailedPanel;
            panelTyper = &panel.addComponent<TypeWritter>();
            panelTyper->_TextLabel = c.win ? screen->LevelUpText : screen->LevelFailText;
            panelTyper->OkButon = &object("ResultDone", false);
            panelTyper->sriptableObj = std::make_shared<gameEmpire>();
            panelTyper->sriptableObj->levelObjectives = hb::Array<std::string>({result});
        });
        hb::Text& label = c.win ? *screen->LevelUpText : *screen->LevelFailText;
        // Typed characters are appended to what the label already holds, so the finished text must
        // be this prefix followed by the result line.
        label.text = "Over. ";
        // Lets the objective's typing finish, so that any waiting seen later is for the panel's
        // own typewriter.
        seconds(1);
        startPlaying();
        if (c.win) screen->LevelUpMethod();
        else screen->LevelFailMethod();
        // A mere 0.05 s after the panel opens, a character or two of the nine can be out, so the
        // label is still shorter than the full 15.
        seconds(c.delay + 0.05f);
        EXPECT_TRUE((c.win ? screen->levelUpPanel : screen->levelFailedPanel)->activeSelf());
        // Once the panel is open, its typewriter has taken the place of the objective's as the one
        // the screen waits for.
        EXPECT_EQ(screen->_TypeWritter.tryGet(), panelTyper);
        EXPECT_LT(label.text.size(), std::string("Over. Well done").size());
        EXPECT_EQ(hb::Time::timeScale(), 1.0f);
        if (c.win) EXPECT_FALSE(screen->LevelUpButtons[0]->activeSelf());
        // Makes about 0.55 s since the panel opened, beyond the 0.36 s its nine characters need.
        seconds(0.5f);
        EXPECT_EQ(label.text, "Over. Well done");
        EXPECT_EQ(hb::Time::timeScale(), 0.0f);
        if (c.win) EXPECT_TRUE(screen->LevelUpButtons[0]->activeSelf());
        // This line belongs to the fallback for a typewriter with nothing to type. Its absence
        // shows that the wait ended because the text was really finished.
        EXPECT_FALSE(logged("GamePlayUIController: the typewriter has nothing left to type; the panel's text counts as done"));
        // The finished case left the time scale at 0; the next one has to start with time running.
        hb::Time::setTimeScale(1);
    }
}

// Opened on a save that never chose a template level, the screen plays level 1 and says so.
TEST_F(GameplayScreenTest, ALevelNumberBelowOnePlaysLevelOne) {
    // Covers zero as well as a negative number, since both lie below the first level.
    for (int saved : {0, -3}) {
        SCOPED_TRACE(saved);
        relaunch();
        build({.levelNumber = saved});
        EXPECT_EQ(screen->LevelNumber, 1);
        // The correction is written back to the save, not just held in the screen's field, so
        // later readers of the save also see level 1.
        EXPECT_EQ(hb::Prefs::getInt("LevelNumber"), 1);
        EXPECT_TRUE(logged(fmt::format("GamePlayUIController: \"LevelNumber\" {} names no template level; level 1 is played", saved)));
    }
}

// The pause hangs on there being buttons to show. With an empty list the wait still ends, as the
// log line proves, but the time scale stays at 1.
TEST_F(GameplayScreenTest, WithoutLevelUpButtonsTheTimeKeepsRunning) {
    build({.levelUpButtons = 0});
    seconds(1);
    startPlaying();
    screen->LevelUpMethod();
    seconds(3);
    EXPECT_TRUE(logged("Ok Ok"));
    EXPECT_EQ(hb::Time::timeScale(), 1.0f);
}

TEST_F(GameplayScreenTest, APauseHoldsTheResultDelay) {
    build({});
    seconds(1);
    startPlaying();
    screen->LevelUpMethod();
    seconds(1);
    screen->PauseBtnClick();
    // One second of the 2.5 s delay was used before the pause. These five seconds pass with the
    // time scale at 0 and count for nothing, so 1.5 s are still to run after the resume.
    seconds(5);
    EXPECT_FALSE(screen->levelUpPanel->activeSelf());
    screen->ResumeBtnClick();
    seconds(1.6f);
    EXPECT_TRUE(screen->levelUpPanel->activeSelf());
}

TEST_F(GameplayScreenTest, AFailureShowsItsPanelAfterASecondAndPausesOnceTheTextIsDone) {
    build({});
    seconds(1);
    startPlaying();
    screen->LevelFailMethod();
    EXPECT_TRUE(logged("Level Fail is called"));
    // The typewriter is pointed at the failure label inside the call itself, a second before the
    // panel shows.
    EXPECT_EQ(typer->_TextLabel.tryGet(), screen->LevelFailText.tryGet());
    // The checks at 0.9 s and 1.1 s sit on either side of the one-second failure delay.
    seconds(0.9f);
    EXPECT_FALSE(screen->levelFailedPanel->activeSelf());
    seconds(0.2f);
    EXPECT_TRUE(screen->levelFailedPanel->activeSelf());
    EXPECT_FALSE(screen->GamePlayPanel->activeSelf());
    EXPECT_TRUE(logged("Code in else text")) << "no cause was set";
    // The objective was typed out before the start, so there is no text to wait for and the pause
    // follows the panel directly.
    EXPECT_EQ(hb::Time::timeScale(), 0.0f);
}

TEST_F(GameplayScreenTest, AFailureWithACauseWritesNoInstructionLine) {
    build({});
    seconds(1);
    startPlaying();
    // Marks running out of time as the cause. It is set before LevelFailMethod so that the failure
    // finds a cause and leaves out the line logged when there is none.
    screen->TimeOut = true;
    screen->LevelFailMethod();
    seconds(1.1f);
    EXPECT_TRUE(screen->levelFailedPanel->activeSelf());
    EXPECT_FALSE(logged("Code in else text"));
}

TEST_F(GameplayScreenTest, TheFirstOfWinningAndFailingHoldsForTheRestOfTheScene) {
    struct Case {
        bool winFirst;
    };
    for (Case c : {Case{true}, Case{false}}) {
        relaunch();
        build({});
        seconds(1);
        startPlaying();
        if (c.winFirst) screen->LevelUpMethod();
        else screen->LevelFailMethod();
        // Shorter than either delay, so the second call arrives while the first result is still
        // waiting to show its panel.
        seconds(0.5f);
        if (c.winFirst) screen->LevelFailMethod();
        else screen->LevelUpMethod();
        // Both flags end up set whichever came first, so they can't tell who won; the panels below
        // do.
        EXPECT_TRUE(screen->LevelUpp);
        EXPECT_TRUE(screen->LevelFaill);
        hb::Time::setTimeScale(1);
        seconds(4);
        EXPECT_EQ(screen->levelUpPanel->activeSelf(), c.winFirst);
        EXPECT_EQ(screen->levelFailedPanel->activeSelf(), !c.winFirst);
    }
}

TEST_F(GameplayScreenTest, TheTaskClockRunningOutWithTasksLeftFailsTheLevelOnItsClock) {
    build({});
    startPlaying();
    // The clock running out counts as a failure here because a task is still open.
    counter->TaskLeft = 1;
    clock->startTimer(1);
    seconds(1.1f);
    EXPECT_TRUE(screen->TimeOut);
    EXPECT_TRUE(screen->LevelFaill);
}

TEST_F(GameplayScreenTest, NextLevelGoesBackToTheLevelChoiceAndMovesTheProgressionOn) {
    build({.levelNumber = 4});
    // Equal to the level being played, so finishing level 4 moves the counter on to 5. No
    // difficulty is saved in this test, and the easy counter is the one that moves.
    hb::Prefs::setInt("EasyLevelUnlock", 4);
    screen->NextLevelButton();
    EXPECT_TRUE(screen->LoadingPanelBack->activeSelf());
    EXPECT_EQ(hb::Prefs::getInt("ShowLevels"), 1);
    EXPECT_EQ(hb::Prefs::getInt("LevelNumber"), 5);
    EXPECT_EQ(hb::Prefs::getInt("EasyLevelUnlock"), 5);
}

// The game is killed as a second commit of the progression step would begin: the step is in
// the save whole (here easy's last level, which opens medium from its first level).
TEST_F(GameplayScreenTest, AGameKilledWhileNextSavesHasTheWholeProgressionStep) {
    // mkdtemp replaces the six X characters in place, which is why the string must be writable and
    // is passed through data().
    std::string folder = (std::filesystem::temp_directory_path() / "haulbay-next-XXXXXX").string();
    ASSERT_NE(mkdtemp(folder.data()), nullptr);
    const std::string path = folder + "/prefs.sqlite";
    // The killer ends the whole process, so the game runs in a child and the parent stays alive to
    // read what reached the disk.
    const auto end = hb::test::runInChild([&] {
        hb::test::installCommitKiller();
        // Installed before build, so the scene's own saves go to the file as well.
        world.setPrefs(std::make_shared<hb::engine::PrefStore>(path));
        build({.levelNumber = 9});
        hb::Prefs::setInt("EasyLevelUnlock", 9);
        hb::Prefs::setInt("LevelNumber", 9);
        // Armed after the setup writes, so that the commits counted are those of the button press.
        hb::test::killAtCommit(2);
        screen->NextLevelButton();
    });
    EXPECT_FALSE(end.killed) << "the progression step saved in more than one commit";
    {
        // A new store opened on the same file sees just what was committed. The fallback of 0
        // differs from each expected value, so a missing key can't pass. The block closes the
        // store before the folder is removed.
        hb::engine::PrefStore saved(path);
        EXPECT_EQ(saved.getInt("ShowLevels", 0), 1);
        EXPECT_EQ(saved.getInt("EasyLevelUnlock", 0), 10);
        EXPECT_EQ(saved.getInt("Difficulty", 0), 1);
        EXPECT_EQ(saved.getInt("LevelNumber", 0), 1);
    }
    std::filesystem::remove_all(folder);
}

// The level just played (the screen's LevelNumber) against the difficulty's counter.
TEST_F(GameplayScreenTest, ProgressionPerDifficulty) {
    struct Case {
        const char* what;
        int difficulty;
        int played;
        int easy, medium, hard;  // counters before
        int wantEasy, wantMedium, wantHard, wantDifficulty, wantLevel;
    };
    // Adding one to this would overflow an int, so the last two rows check that the counter stays
    // where it is.
    constexpr int kMost = std::numeric_limits<int>::max();
    const Case cases[] = {
        {"easy, highest open level", 0, 3, 3, 1, 1, 4, 1, 1, 0, 4},
        {"easy, a level below the highest", 0, 3, 6, 1, 1, 6, 1, 1, 0, 4},
        {"easy, level 9 opens medium", 0, 9, 9, 1, 1, 10, 1, 1, 1, 1},
        {"medium, level 9 opens hard", 1, 9, 1, 9, 1, 1, 10, 1, 2, 1},
        {"medium, below the highest", 1, 2, 1, 5, 1, 1, 5, 1, 1, 3},
        {"hard grows without limit", 2, 12, 1, 1, 12, 1, 1, 13, 2, 13},
        {"hard, below the highest", 2, 3, 1, 1, 7, 1, 1, 7, 2, 4},
        {"an unknown difficulty", 5, 3, 3, 3, 3, 3, 3, 3, 5, 4},
        {"hard at the largest number stays there", 2, kMost, 1, 1, kMost, 1, 1, kMost, 2, kMost},
        {"easy at the largest number opens medium", 0, kMost, kMost, 1, 1, kMost, 1, 1, 1, 1},
    };
    build({});
    // One scene serves the whole table, because each row rewrites the saved values and the
    // screen's field before the call.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        hb::Prefs::setInt("Difficulty", c.difficulty);
        hb::Prefs::setInt("EasyLevelUnlock", c.easy);
        hb::Prefs::setInt("MediamLevelUnlock", c.medium);
        hb::Prefs::setInt("HardLevelUnlock", c.hard);
        hb::Prefs::setInt("LevelNumber", c.played);
        // The screen took its number when the scene opened, so changing the save alone would leave
        // it at level 1.
        screen->LevelNumber = c.played;
        screen->UnlockNextLevelMethod();
        EXPECT_EQ(hb::Prefs::getInt("EasyLevelUnlock"), c.wantEasy);
        EXPECT_EQ(hb::Prefs::getInt("MediamLevelUnlock"), c.wantMedium);
        EXPECT_EQ(hb::Prefs::getInt("HardLevelUnlock"), c.wantHard);
        EXPECT_EQ(hb::Prefs::getInt("Difficulty"), c.wantDifficulty);
        EXPECT_EQ(hb::Prefs::getInt("LevelNumber"), c.wantLevel);
    }
}

TEST_F(GameplayScreenTest, WithoutATypewriterTheResultPanelsStillComplete) {
    build({.typewriter = false});
    // The missing typewriter is reported while the scene opens, and the result flow must then go
    // on without waiting for text.
    EXPECT_TRUE(logged("no TypeWritter in the scene"));
    startPlaying();
    screen->LevelUpMethod();
    seconds(2.6f);
    EXPECT_TRUE(screen->LevelUpButtons[0]->activeSelf());
}

}  // namespace


namespace {

// These buttons need no gameplay screen, so the plain level fixture is enough.
class ChoiceButtonsTest : public leveltest::LevelFixture {};

TEST_F(ChoiceButtonsTest, TheModeAndDifficultyButtonsSaveTheChoice) {
    auto& o = object("Buttons");
    auto& mode = o.addComponent<GameModeCotroller>();
    auto& difficulty = o.addComponent<DifficuiltyController>();
    mode.TeamGameMode();
    EXPECT_EQ(hb::Prefs::getInt("GameMode"), 1);
    // Pressed after the team button, so the 0 has to overwrite a saved 1 and can't be mistaken for
    // an unset key.
    mode.AloneGameMode();
    EXPECT_EQ(hb::Prefs::getInt("GameMode"), 0);
    // Runs downwards so that 0 comes last, after a non-zero choice has been saved.
    for (int d : {2, 1, 0}) {
        difficulty.GameDifficulty(d);
        EXPECT_EQ(hb::Prefs::getInt("Difficulty"), d);
    }
}

}  // namespace
