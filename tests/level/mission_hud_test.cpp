// Whole runs of the mission HUD in a small level scene: start, countdown, pause, results, settlement and exits.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <string_view>
#include <vector>
#include <ostream>

#include "core/level_counters.hpp"
#include "core/match_state.hpp"
#include "level/mission_hud.hpp"
#include "platform/audio/audio_source.hpp"
#include "level_fixture.hpp"
#include "support/case_name.hpp"

namespace tl {
namespace {

using testing::LevelFixture;
namespace hud = testing::hud;
using Match = GUI_ControllerState;
using Counts = DragonCounterState;

// Plays missions frame by frame and checks the match flags, the figures, the stored cash and what
// was drawn. A test loads a level, starts the run and then writes kills, health or misses straight
// into the shared static state. The HUD reacts to these while frames run, so a frame has to pass
// between such a change and its check. Cash is set before the run is settled, and stepping to a
// chosen countdown value makes the time bonus exact: 10 for a second left, so 30 s pay 300.
class GuiControllerTest : public LevelFixture {
protected:
    /// Runs until the countdown shows `left` seconds (at most a minute of frames).
    void runUntilTimeLeft(int left) {
        for (int i = 0; i < 3600 && controller().timeCount != left; ++i) frames(1);
        ASSERT_EQ(controller().timeCount, left);
    }
};

TEST_F(GuiControllerTest, LevelStartHoldsTheRunOnTheStartPanel) {
    // Leftovers of an earlier run are planted here, each the opposite of what the level start must
    // set, so the checks below can't pass on values that were already right.
    Match::missionfailed = true;
    Match::adstatus = false;
    engine.time().timeScale = 0.0f;
    loadLevel(30, 2);
    frames(1);
    EXPECT_TRUE(Match::gameover);
    EXPECT_TRUE(Match::adstatus);
    EXPECT_TRUE(Match::resume);
    EXPECT_FALSE(Match::missionfailed);
    EXPECT_EQ(engine.time().timeScale, 1.0f);
    EXPECT_TRUE(drawn("Startbg"));
    EXPECT_TRUE(labelShown("Hunt Two Test's by sniper gun."));
    EXPECT_TRUE(labelShown("Upgrade your weapon \nfor better performance."));
    EXPECT_FALSE(drawn("timerbg"));
}

TEST_F(GuiControllerTest, StartButtonBeginsTheRunHalfASecondLater) {
    loadLevel(30, 2);
    frames(1);
    press(hud::startButton);
    EXPECT_TRUE(controller().hidestart);
    frames(1);
    EXPECT_TRUE(engine.gui().drawList().gui.empty()) << "nothing of the HUD shows while the run begins";
    // The press takes 2 frames, then 1 and 18 more run: 21 frames or 0.35 s, still short of the
    // half second. The 12 + 1 frames further down bring it to 34 frames, about 0.57 s, and the run
    // is live.
    seconds(0.3);
    EXPECT_TRUE(Match::gameover);
    seconds(0.2);
    frames(1);
    EXPECT_FALSE(Match::gameover);
    EXPECT_FALSE(controller().start);
    // The full limit is still there: time spent on the start panel and in the start delay isn't
    // counted.
    EXPECT_EQ(controller().timeCount, 30);
    EXPECT_TRUE(drawn("timerbg"));
    EXPECT_TRUE(labelShown("30"));
}

TEST_F(GuiControllerTest, CountdownFollowsGameTime) {
    loadLevel(30, 2);
    startRun();
    // Compared with the value read here, not with the limit, so the test doesn't depend on where
    // within a second the run began: 180 frames cross three whole seconds from there.
    const int before = controller().timeCount;
    seconds(3);
    EXPECT_EQ(controller().timeCount, before - 3);
}

TEST_F(GuiControllerTest, PauseFreezesCountdownAndRoutinesUntilResume) {
    loadLevel(20, 2);
    startRun();
    seconds(2);
    press(hud::pauseButton);
    // The press has already run its two frames, so this is the value held by the pause.
    const int frozen = controller().timeCount;
    EXPECT_TRUE(Match::pause);
    EXPECT_FALSE(Match::resume);
    EXPECT_TRUE(Match::gameover);
    EXPECT_EQ(engine.time().timeScale, 0.0f);
    EXPECT_TRUE(drawn("pausedTexture"));

    // The target is reached while paused: the countdown freezes, but the success waits for game time.
    Counts::killedanimals = 2;
    // These 300 frames are far more than the two-second completion wait. Success must still be
    // missing after them, since the time scale of 0 keeps game time from passing.
    seconds(5);
    EXPECT_EQ(controller().timeCount, frozen);
    EXPECT_TRUE(Match::timerstop);
    EXPECT_FALSE(Match::missionsuccess);

    press(hud::resumeButton);
    EXPECT_FALSE(Match::pause);
    EXPECT_TRUE(Match::resume);
    EXPECT_FALSE(Match::gameover);
    EXPECT_EQ(engine.time().timeScale, 1.0f);
    // The logged text is compared character by character, the trailing space included.
    EXPECT_EQ(engine.log().lines().back().text, "resumehorha h ");
    // The two-second wait runs down only now that game time moves again, and the countdown keeps
    // its frozen value throughout.
    seconds(2.1);
    EXPECT_TRUE(Match::missionsuccess);
    EXPECT_EQ(controller().timeCount, frozen);
}

TEST_F(GuiControllerTest, TimeOutFailsAndPaysKillsAndTimeBonus) {
    engine.prefs().setInt("Earnings", 1000);
    loadLevel(3, 5);
    startRun();
    Counts::killedanimals = 1;
    // One second more than the limit of 3, so the time has run out with one kill of the five
    // needed. The kill pays 50 and the bonus is 0 at count 0: 1000 + 50 = 1050.
    seconds(4);
    EXPECT_TRUE(Match::missionfailed);
    EXPECT_TRUE(Match::gameover);
    EXPECT_FALSE(Match::adstatus);
    EXPECT_TRUE(drawn("failedtext"));
    const GUI_Controller& c = controller();
    EXPECT_EQ(c.timeCount, 0);
    EXPECT_EQ(c.bonus, 0);
    EXPECT_EQ(c.total, 50);
    EXPECT_EQ(c.earn, 1050);
    EXPECT_EQ(engine.prefs().getInt("Earnings"), 1050);
}

TEST_F(GuiControllerTest, TimeOutWithoutAKillLeavesTheCash) {
    engine.prefs().setInt("Earnings", 1000);
    loadLevel(2, 5);
    startRun();
    seconds(3);
    ASSERT_TRUE(Match::missionfailed);
    // With no kill and no seconds left the total is 0, so settling leaves the cash as it was.
    EXPECT_EQ(controller().earn, 1000);
    EXPECT_EQ(engine.prefs().getInt("Earnings"), 1000);
}

TEST_F(GuiControllerTest, ZeroTimeLimitFailsRightAfterTheStartDelay) {
    loadLevel(0, 5);
    startRun();
    // A limit of 0 has no second to show, so the run is lost as soon as it is live.
    frames(1);
    EXPECT_TRUE(Match::missionfailed);
    EXPECT_TRUE(drawn("failedtext"));
}

TEST_F(GuiControllerTest, DeathFailsAndPaysTheTimeLeft) {
    engine.prefs().setInt("Earnings", 1000);
    loadLevel(30, 5);
    startRun();
    runUntilTimeLeft(12);
    // A value below zero, not exactly zero, shows that death is tested as a range. The label
    // further down shows the same −0.3, so the health isn't clamped for display.
    PlayerHealthState::playerhealth = -0.3f;
    frames(1);
    EXPECT_TRUE(Match::missionfailed);
    // 12 s left × 10 = 120. There is no kill to pay, so the total is the same and the cash becomes
    // 1120.
    EXPECT_EQ(controller().bonus, 120);
    EXPECT_EQ(controller().total, 120);
    EXPECT_EQ(engine.prefs().getInt("Earnings"), 1120);
    EXPECT_TRUE(labelShown("-0.3"));
}

TEST_F(GuiControllerTest, StagTargetByHeadAndBodyShotsSucceedsTwoSecondsLater) {
    engine.prefs().setInt("Earnings", 1000);
    loadLevel(40, 3);
    startRun();
    runUntilTimeLeft(30);
    // Two head shots and one body shot add up to the target of 3, although killedanimals stays 0:
    // the kinds of hit are counted together.
    Counts::headshoots = 2;
    Counts::bodyshoots = 1;
    frames(1);
    EXPECT_TRUE(Match::timerstop);
    EXPECT_FALSE(Match::missionsuccess);
    // With the frame above this makes 115 frames, just under the 120 of the two-second wait; the
    // next 12 carry it past.
    seconds(1.9);
    EXPECT_FALSE(Match::missionsuccess);
    seconds(0.2);
    EXPECT_TRUE(Match::missionsuccess);
    EXPECT_FALSE(Match::missionfailed);
    EXPECT_TRUE(Match::gameover);
    EXPECT_TRUE(drawn("completedtext"));

    const GUI_Controller& c = controller();
    EXPECT_EQ(c.timeCount, 30) << "frozen when the target was reached";
    // Head shots pay 50 and body shots 25, so 2 × 50 + 1 × 25 + 30 × 10 = 425, and 1000 + 425 =
    // 1425.
    EXPECT_EQ(c.headbonus, 100);
    EXPECT_EQ(c.otherbonus, 25);
    EXPECT_EQ(c.bonus, 300);
    EXPECT_EQ(c.total, 425);
    EXPECT_EQ(c.earn, 1425);
    EXPECT_EQ(engine.prefs().getInt("Earnings"), 1425);
    EXPECT_TRUE(labelShown("425"));
}

// Each figure of a result panel has its name on the same row, left of it, on the board behind them.
void expectEveryFigureNamed(const DrawList& list, std::initializer_list<std::string_view> captions) {
    const std::vector<DrawCommand> figures = list.findStyle("rewardstyle");
    const std::vector<DrawCommand> names = list.findStyle("resultcaptionstyle");
    // The loop below indexes names and figures by the caption's position, so both counts must
    // match before it starts. Captions therefore have to be passed in the order in which the panel
    // draws them.
    ASSERT_EQ(names.size(), captions.size());
    ASSERT_EQ(figures.size(), names.size());
    ASSERT_EQ(list.findStyle("resultboardstyle").size(), 1u);
    const Rect board = list.findStyle("resultboardstyle").front().rect;
    std::size_t i = 0;
    for (std::string_view caption : captions) {
        const DrawCommand& name = names[i];
        const DrawCommand& figure = figures[i];
        EXPECT_EQ(name.text, caption);
        EXPECT_FLOAT_EQ(name.rect.y, figure.rect.y) << caption;
        EXPECT_LE(name.rect.xMax(), figure.rect.x) << caption;
        EXPECT_GE(name.rect.x, board.x) << caption;
        EXPECT_LE(figure.rect.y + figure.rect.height, board.yMax()) << caption;
        ++i;
    }
}

TEST_F(GuiControllerTest, ResultPanelsNameEveryFigure) {
    loadLevel(40, 1);
    startRun();
    Counts::killedanimals = 1;
    // Long enough for the two-second completion wait to end and the success panel to be drawn.
    seconds(2.5);
    ASSERT_TRUE(Match::missionsuccess);
    expectEveryFigureNamed(engine.gui().drawList(),
                           {"Head shot bonus", "Kill bonus", "Time bonus", "Total", "Your cash"});

    // The second level is loaded in the same test, so the load has to clear the success and the
    // kill of the first run; a success still set would win over the failure.
    loadLevel(1, 5);
    startRun();
    seconds(2);
    ASSERT_TRUE(Match::missionfailed);
    expectEveryFigureNamed(engine.gui().drawList(), {"Animals hunted", "Time bonus", "Total", "Your cash"});
}

TEST_F(GuiControllerTest, TwoKillsInOneFrameStillCompleteTheMission) {
    loadLevel(40, 2);
    startRun();
    Counts::killedanimals = 1;
    frames(1);
    // The count jumps from 1 to 3 and never equals the target of 2, so a comparison for equality
    // would miss it. All three kills are paid: 3 × 25 = 75.
    Counts::killedanimals = 3;
    seconds(2.1);
    EXPECT_TRUE(Match::missionsuccess);
    EXPECT_EQ(controller().otherbonus, 75);
}

TEST_F(GuiControllerTest, ResultIsSettledOnceHoweverManyPassesFollow) {
    engine.prefs().setInt("Earnings", 1000);
    loadLevel(40, 1);
    startRun();
    Counts::killedanimals = 1;
    seconds(2.1);
    ASSERT_TRUE(Match::missionsuccess);
    const int settled = engine.prefs().getInt("Earnings");
    // Makes sure something was paid; otherwise the later check that the cash stays the same would
    // prove little.
    ASSERT_GT(settled, 1000);
    // Extra GUI passes without a new frame: the panel is run again, but must not pay or sound
    // again.
    for (int i = 0; i < 3; ++i) engine.repeatGuiPass();
    Counts::killedanimals = 5;  // a late kill counts for nothing
    seconds(1);
    EXPECT_EQ(engine.prefs().getInt("Earnings"), settled);
    EXPECT_FALSE(Match::adstatus);
    EXPECT_EQ(played("hud_mission_complete"), 1);
}

TEST_F(GuiControllerTest, ResultSoundsPlayWhateverTheEffectsSetting) {
    loadLevel(1, 5);
    // Overrides the value 1 written by SetUp. The result sound plays all the same, unlike the
    // button clicks and the tick.
    engine.prefs().setInt("FX", 0);
    startRun();
    seconds(2);
    ASSERT_TRUE(Match::missionfailed);
    EXPECT_EQ(played("hud_mission_failed"), 1);
    EXPECT_EQ(played("hud_mission_complete"), 0);
}

struct EffectsCase {
    const char* name;
    int fx;
    int clicks;  // for a pause and a resume
};
void PrintTo(const EffectsCase& c, std::ostream* os) { *os << c.name << ": FX " << c.fx << ", " << c.clicks << " clicks"; }

class GuiControllerClickTest : public GuiControllerTest, public ::testing::WithParamInterface<EffectsCase> {};

TEST_P(GuiControllerClickTest, ButtonsClickOnlyWithEffectsOn) {
    engine.prefs().setInt("FX", GetParam().fx);
    loadLevel(30, 5);
    startRun();
    // A zero here also means that the count at the end comes from the pause and resume presses
    // alone.
    EXPECT_EQ(played("hud_click"), 0) << "the start button is silent";
    press(hud::pauseButton);
    press(hud::resumeButton);
    EXPECT_EQ(played("hud_click"), GetParam().clicks);
}

// The value 2 stands for a setting that is neither on nor off: clicks need exactly 1, so it is
// handled like 0.
INSTANTIATE_TEST_SUITE_P(Effects, GuiControllerClickTest,
                         ::testing::Values(EffectsCase{"On", 1, 2}, EffectsCase{"Off", 0, 0},
                                           EffectsCase{"UnknownValue", 2, 0}),
                         testing::CaseName{});

TEST_F(GuiControllerTest, FatalBiteDuringTheCompletionWaitSettlesAFailure) {
    engine.prefs().setInt("Earnings", 1000);
    loadLevel(40, 1);
    startRun();
    runUntilTimeLeft(30);
    Counts::headshoots = 1;
    // One second into the two-second wait, so the health drops to 0 while the success is still
    // pending.
    seconds(1);
    PlayerHealthState::playerhealth = 0.0f;
    frames(1);
    ASSERT_TRUE(Match::missionfailed);
    // The countdown froze at 30 when the target was met, so the second spent waiting costs
    // nothing: 30 × 10 = 300. The head shot isn't paid on a failure, or the sum would be 1350.
    EXPECT_EQ(engine.prefs().getInt("Earnings"), 1300);
    // Lets the rest of the completion wait run out, to show that the pending success changes
    // neither the flags nor the cash.
    seconds(2);
    EXPECT_EQ(controller().headbonus, 0) << "never settled as a success";
    EXPECT_EQ(controller().total, 300);
    EXPECT_EQ(engine.prefs().getInt("Earnings"), 1300) << "the success that follows pays nothing";
    EXPECT_TRUE(Match::missionfailed);
    EXPECT_FALSE(Match::missionsuccess);
    EXPECT_TRUE(drawn("failedtext"));
    EXPECT_FALSE(drawn("completedtext")) << "a dead hunter is not shown a completed mission";
}

TEST_F(GuiControllerTest, TimeOutInTheFrameTheTargetIsMetStaysAFailure) {
    engine.prefs().setInt("Earnings", 1000);
    loadLevel(3, 1);
    startRun();
    // The kill lands in the frame whose countdown reaches 0; the HUD counts down before the counter looks.
    for (int i = 0; i < 600; ++i) {
        // Works out the count the coming frame will show, from game time one frame ahead cut to
        // whole seconds. When the bracket reaches 3, the limit of 3 gives 0 and the loop stops
        // just before that frame, so the hit can be placed in it.
        const int next = Match::time_Limit - (static_cast<int>(engine.time().time + kFrame) - controller().a);
        if (next < 1) break;
        frames(1);
    }
    Counts::headshoots = 1;
    frames(1);
    ASSERT_TRUE(Match::missionfailed);
    ASSERT_TRUE(Match::timerstop) << "the counter saw the target met in the same frame";
    // Nothing is added: the count is 0, so there is no time bonus, and the head shot brings no
    // money on the failure panel.
    EXPECT_EQ(engine.prefs().getInt("Earnings"), 1000) << "a failure pays no head shots";
    // Outlasts the two-second wait that began in the same frame, so a late success would have
    // shown up by now.
    seconds(2.5);
    EXPECT_TRUE(Match::missionfailed);
    EXPECT_FALSE(Match::missionsuccess) << "the settled failure stands";
    EXPECT_TRUE(drawn("failedtext"));
    EXPECT_FALSE(drawn("completedtext"));
    // The refused success must not record the level as completed either.
    EXPECT_EQ(engine.prefs().getInt("StagLevelCompleted"), 0);
}

TEST_F(GuiControllerTest, SettledSuccessIsNotUndoneByALaterBite) {
    engine.prefs().setInt("Earnings", 1000);
    loadLevel(40, 1);
    startRun();
    runUntilTimeLeft(30);
    Counts::killedanimals = 1;
    seconds(2.5);
    ASSERT_TRUE(Match::missionsuccess);
    const int paid = engine.prefs().getInt("Earnings");
    // The reverse order of the fatal bite test: here the success is already settled, and the
    // health reaching 0 must not set the failure or touch the cash.
    PlayerHealthState::playerhealth = 0.0f;
    frames(2);
    EXPECT_TRUE(Match::missionsuccess);
    EXPECT_FALSE(Match::missionfailed);
    EXPECT_TRUE(drawn("completedtext"));
    EXPECT_FALSE(drawn("failedtext"));
    EXPECT_EQ(engine.prefs().getInt("Earnings"), paid);
}

TEST_F(GuiControllerTest, SuccessPanelGoesFirstWhenBothResultsAreSet) {
    engine.prefs().setInt("Earnings", 1000);
    loadLevel(40, 5);
    startRun();
    runUntilTimeLeft(30);
    // Both flags are set by hand, since the runs in the other tests end with one of them. The
    // success pass clears the failure flag, and without hits the total is the time bonus, 30 × 10
    // = 300.
    Match::missionsuccess = true;
    Match::missionfailed = true;
    frames(1);
    EXPECT_FALSE(Match::missionfailed);
    EXPECT_TRUE(drawn("completedtext"));
    EXPECT_FALSE(drawn("failedtext"));
    EXPECT_EQ(controller().total, 300);
}

TEST_F(GuiControllerTest, TickObjectRunsOnlyInTheLastFiveSecondsOfALiveRun) {
    loadLevel(7, 5);
    // The tick object is inactive until the last seconds, so the lookup has to include inactive
    // objects.
    SceneObject* tick = engine.scene().findIncludingInactive("TimerTick");
    ASSERT_NE(tick, nullptr);
    startRun();
    // Starts from the count shown now: a value already passed would never come back, and the
    // helper would run its whole minute and fail.
    for (int left = controller().timeCount; left >= 1; --left) {
        runUntilTimeLeft(left);
        // The object switches on when the count changes from 5 to 4 and stays on down to 1.
        EXPECT_EQ(tick->activeSelf(), left <= 4) << left << " s left";
    }
    press(hud::pauseButton);
    frames(1);
    EXPECT_FALSE(tick->activeSelf()) << "paused";
    press(hud::resumeButton);
    seconds(2);
    ASSERT_TRUE(Match::missionfailed);
    EXPECT_FALSE(tick->activeSelf()) << "after the result";
    // One start came at count 4, the other on resuming at count 1. The result panel switches the
    // object off and adds no third start.
    EXPECT_EQ(played("hud_timer_tick"), 2) << "the tick sounds again after the pause";
}

// Looped while the last seconds run, the tick marks each of them: a short blip, then quiet to the second's end.
TEST_F(GuiControllerTest, TheTickLoopIsOneShortBlipASecond) {
    loadLevel(7, 5);
    SceneObject* tick = engine.scene().findIncludingInactive("TimerTick");
    ASSERT_NE(tick, nullptr);
    const AudioSource* source = tick->getComponent<AudioSource>();
    ASSERT_TRUE(source && source->clip && source->loop);
    const AudioClip& clip = *source->clip;
    // The clip is looped, so its length must be one second for the blips to keep step with the
    // countdown.
    EXPECT_NEAR(clip.length(), 1.0f, 1e-3f);
    float blip = 0.0f;
    float after = 0.0f;
    for (std::size_t i = 0; i < clip.samples.size(); ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(clip.sampleRate);
        // The reference picks which peak a sample raises: one at 0.05 s goes to the blip, one at
        // 0.5 s to the rest. The second peak must end at exactly 0, so even faint noise after 0.1
        // s fails the test.
        float& peak = t < 0.1f ? blip : after;
        peak = std::max(peak, std::abs(clip.samples[i]));
    }
    EXPECT_GT(blip, 0.2f) << "heard at the start of the second";
    EXPECT_EQ(after, 0.0f) << "and quiet for the rest of it";
}

TEST_F(GuiControllerTest, TickObjectIsLeftAloneWithEffectsOff) {
    // With a limit of 3 the whole run lies within the ticking range, so the effects setting alone
    // keeps the object inactive.
    loadLevel(3, 5);
    SceneObject* tick = engine.scene().findIncludingInactive("TimerTick");
    ASSERT_NE(tick, nullptr);
    engine.prefs().setInt("FX", 0);
    startRun();
    seconds(1);
    EXPECT_FALSE(tick->activeSelf());
}

TEST_F(GuiControllerTest, UpgradePictureShowsAfterTwoMissesUntilTheCounterIsCleared) {
    loadLevel(40, 5);
    startRun();
    FPSInputControllerState::firecount = 2;
    frames(1);
    EXPECT_TRUE(drawn("upgradeweapongtexture"));
    // One frame and 114 more stay below the two seconds after which the misses are cleared; the
    // next 12 frames pass them.
    seconds(1.9);
    EXPECT_TRUE(drawn("upgradeweapongtexture"));
    seconds(0.2);
    EXPECT_EQ(FPSInputControllerState::firecount, 0);
    EXPECT_FALSE(drawn("upgradeweapongtexture"));
}

TEST_F(GuiControllerTest, UpgradePictureKeepsOneResetPendingPassAfterPass) {
    loadLevel(40, 5);
    startRun();
    // Other work may already be waiting in the scheduler, so the limit is measured from this count
    // and not from zero.
    const size_t waiting = engine.scheduler().size();
    size_t most = waiting;
    // 200 frames are about 3.3 s, longer than the two-second delay, so the loop also covers a
    // reset coming due while misses go on. The repeated pass must not queue another one.
    for (int i = 0; i < 200; ++i) {
        FPSInputControllerState::firecount = 2;  // misses keep coming
        frames(1);
        engine.repeatGuiPass();
        most = std::max(most, engine.scheduler().size());
    }
    EXPECT_LE(most, waiting + 1);
}

TEST_F(GuiControllerTest, MissesStayClearedUntilTwoSecondsAfterThePictureLastShowed) {
    loadLevel(40, 5);
    startRun();
    FPSInputControllerState::firecount = 2;
    frames(1);
    ASSERT_TRUE(drawn("upgradeweapongtexture"));
    seconds(2.1);
    ASSERT_EQ(FPSInputControllerState::firecount, 0);
    // The picture showed until the first clear, and each of those passes asked for its own clear.
    seconds(1);
    // About 3.1 s after the picture first showed. It was last drawn at about 2 s, so misses are
    // still cleared until about 4 s and this one is gone within its frame.
    FPSInputControllerState::firecount = 2;
    frames(1);
    EXPECT_EQ(FPSInputControllerState::firecount, 0);
    EXPECT_FALSE(drawn("upgradeweapongtexture"));
    seconds(1);
    // Now about 4.1 s have passed and the clearing has ended, so the misses stand and a new
    // two-second period begins.
    FPSInputControllerState::firecount = 2;
    frames(1);
    EXPECT_EQ(FPSInputControllerState::firecount, 2);
    EXPECT_TRUE(drawn("upgradeweapongtexture"));
    seconds(1.9);
    EXPECT_EQ(FPSInputControllerState::firecount, 2);
    seconds(0.2);
    EXPECT_EQ(FPSInputControllerState::firecount, 0);
}

struct ExitCase {
    const char* panel;
    Rect button;
    const char* scene;
    int adcountAdded;
};
void PrintTo(const ExitCase& c, std::ostream* os) {
    *os << c.panel << " panel button at (" << c.button.x << ", " << c.button.y << ") to " << c.scene << ", +"
        << c.adcountAdded << " ads";
}

class GuiControllerExitTest : public GuiControllerTest, public ::testing::WithParamInterface<ExitCase> {
protected:
    void reachPanel(const std::string& panel) {
        // A limit of 1 s lets the failure panel come up within the two seconds below; 40 s leave
        // the pause and success cases clear of a time-out.
        loadLevel(panel == "failure" ? 1 : 40, 1);
        startRun();
        if (panel == "pause") press(hud::pauseButton);
        if (panel == "success") {
            Counts::killedanimals = 1;
            seconds(2.1);
        }
        if (panel == "failure") seconds(2);
    }
};

TEST_P(GuiControllerExitTest, ButtonLeavesToItsScene) {
    const ExitCase& c = GetParam();
    // Starting from 3 tells an added 1 apart from a counter that was reset. It is set before the
    // level loads, so it must also survive the load.
    Match::adcount = 3;
    reachPanel(c.panel);
    press(c.button);
    EXPECT_EQ(engine.scene().name(), c.scene);
    EXPECT_TRUE(engine.app().busyIndicatorShown());
    EXPECT_EQ(engine.app().busyIndicatorStyle(), BusyIndicatorStyle::small);
    EXPECT_EQ(Match::adcount, 3 + c.adcountAdded);
}

// Of these exits, the failure panel's upgrade and retry raise adcount. The case name joins panel
// and scene, as in "failure_Level3", so a second button leading from one panel to the same scene
// would need a different naming, as test names must be unique.
INSTANTIATE_TEST_SUITE_P(
    Panels, GuiControllerExitTest,
    ::testing::Values(ExitCase{"pause", hud::pauseRetry, "Level3", 0}, ExitCase{"pause", hud::pauseHome, "Newmenu", 0},
                      ExitCase{"success", hud::successNext, "LevelSelection", 0},
                      ExitCase{"success", hud::successRetry, "Level3", 0},
                      ExitCase{"success", hud::successHome, "Newmenu", 0},
                      ExitCase{"failure", hud::failureUpgrade, "GunSelection", 1},
                      ExitCase{"failure", hud::failureRetry, "Level3", 1},
                      ExitCase{"failure", hud::failureHome, "Newmenu", 0}),
    [](const auto& info) { return std::string(info.param.panel) + "_" + info.param.scene; });

TEST_F(GuiControllerTest, RetryReplaysTheSameMissionAtFullHealth) {
    loadLevel(1, 3);
    startRun();
    PlayerHealthState::playerhealth = 40.0f;
    Counts::killedanimals = 2;
    seconds(2);
    ASSERT_TRUE(Match::missionfailed);
    // The mission isn't set again before this press, so limit, hint and target have to outlive the
    // scene change, while kills, health and result flags go back to their starting values.
    press(hud::failureRetry);
    ASSERT_EQ(engine.scene().name(), "Level3");
    frames(1);
    EXPECT_TRUE(Match::gameover);
    EXPECT_FALSE(Match::missionfailed);
    EXPECT_TRUE(Match::adstatus);
    EXPECT_EQ(Match::time_Limit, 1);
    EXPECT_EQ(Match::hint, "Hunt Two Test's by sniper gun.");
    EXPECT_EQ(Counts::totalanimals, 3);
    EXPECT_EQ(Counts::killedanimals, 0);
    EXPECT_EQ(PlayerHealthState::playerhealth, 100.0f);
    EXPECT_TRUE(controller().start);
}

// "Watch again" is offered where the driver records the run, on both result panels, and asks once.
TEST_F(GuiControllerTest, WatchAgainShowsOnResultPanelsOnlyWhenTheRunIsRecorded) {
    for (const bool recorded : {false, true}) {
        for (const bool won : {false, true}) {
            // Set before the load, and in both states, so all four pairs of recorded and won are
            // played.
            engine.app().setReplayOffered(recorded);
            loadLevel(won ? 30 : 1, 1);
            startRun();
            EXPECT_FALSE(labelShown("Watch again")) << "not while the run is live";
            if (won) Counts::killedanimals = 1;
            seconds(won ? 2.5 : 2.0);
            ASSERT_TRUE(won ? Match::missionsuccess : Match::missionfailed);
            EXPECT_EQ(labelShown("Watch again"), recorded) << (won ? "success" : "failure") << " panel";
            // Pressed even when the button isn't offered: a click on its empty place must not
            // leave a request.
            press(hud::watchAgain);
            EXPECT_EQ(engine.app().takeReplayRequest(), recorded);
            EXPECT_FALSE(engine.app().takeReplayRequest()) << "a request is taken once";
            EXPECT_EQ(engine.scene().name(), "Level3") << "the panel stays; the driver replays the run";
        }
    }
}

// A result panel's figures stand over a plain shade: each has its name on its own row, just left of it.
TEST_F(GuiControllerTest, EveryFigureOnAResultPanelHasItsNameBesideIt) {
    for (const bool won : {false, true}) {
        loadLevel(won ? 30 : 1, 1);
        startRun();
        if (won) Counts::killedanimals = 1;
        seconds(won ? 2.5 : 2.0);
        ASSERT_TRUE(won ? Match::missionsuccess : Match::missionfailed);
        std::vector<DrawCommand> figures, names;
        for (const DrawCommand& c : engine.gui().drawList().gui) {
            if (c.styleName == "rewardstyle") figures.push_back(c);
            if (c.styleName == "resultcaptionstyle") names.push_back(c);
        }
        // Success lists five figures and failure four. Both counts are asserted before the loop
        // pairs names and figures by draw order.
        ASSERT_EQ(figures.size(), won ? 5u : 4u);
        ASSERT_EQ(names.size(), figures.size()) << (won ? "success" : "failure");
        for (size_t i = 0; i < figures.size(); ++i) {
            EXPECT_FLOAT_EQ(names[i].rect.y, figures[i].rect.y) << names[i].text;
            EXPECT_LT(names[i].rect.xMax(), figures[i].rect.x) << names[i].text;
            EXPECT_FALSE(names[i].text.empty());
        }
        EXPECT_TRUE(labelShown("Your cash"));
        EXPECT_TRUE(labelShown(won ? "Head shot bonus" : "Animals hunted"));
    }
}

// The plates' round icons (a circle of radius 24 about (35, 35) on the 175 × 70 picture) and the
// figures written on them, at the screen shapes players have: 16:9, 4:3, a phone sideways, a tall phone.
struct PlateScreen {
    const char* name;
    int width;
    int height;
};
constexpr PlateScreen kPlateScreens[] = {
    {"wide_1280x720", 1280, 720},
    {"classic_1024x768", 1024, 768},
    {"phone_844x390", 844, 390},
    {"tall_phone_2400x1080", 2400, 1080},
};

TEST_F(GuiControllerTest, HudPlatesKeepTheirRoundIconsAndTheirFiguresOnEveryScreen) {
    for (const PlateScreen& screen : kPlateScreens) {
        SCOPED_TRACE(screen.name);
        // SetUp runs once for the whole test, but the loop plays a run for every screen, so the
        // shared state and the effects setting are put back here.
        SharedStateRegistry::instance().resetAll();
        engine.prefs().setInt("FX", 1);
        engine.input().setScreenSize(screen.width, screen.height);
        loadLevel(30, 2);
        startRun();
        const DrawList& list = engine.gui().drawList();
        const auto plateOf = [&](const char* field) {
            const std::vector<DrawCommand> found = list.findTexture(hudPictureName(field));
            EXPECT_EQ(found.size(), 1u) << field;
            // An empty rectangle stands in when the plate wasn't drawn, so the failed count is
            // reported and the remaining checks still run.
            return found.empty() ? Rect{} : found.front().rect;
        };
        const auto onPlate = [&](const Rect& plate, const std::string& text) {
            const std::vector<DrawCommand> found = list.findText(text);
            ASSERT_EQ(found.size(), 1u) << text;
            const Rect& r = found.front().rect;
            EXPECT_GE(r.x, plate.x - 0.5f) << text;
            EXPECT_GE(r.y, plate.y - 0.5f) << text;
            EXPECT_LE(r.xMax(), plate.xMax() + 0.5f) << text;
            EXPECT_LE(r.yMax(), plate.yMax() + 0.5f) << text;
            // Written right of the icon, which ends at 59 of the plate's 175.
            EXPECT_GT(r.x + r.width / 2, plate.x + plate.width * 59.0f / 175.0f) << text;
        };
        const Rect timer = plateOf("timerbg");
        const Rect health = plateOf("healthbg");
        const Rect counter = plateOf("counterbg");
        for (const Rect& plate : {timer, health, counter}) {
            // 48 is the icon's diameter, twice the radius of 24. A plate drawn 250 × 100 gives
            // 68.6 both ways; squeezed to 250 × 80, the height would be 54.9 and the icon an oval.
            const float iconWidth = plate.width * 48.0f / 175.0f;
            const float iconHeight = plate.height * 48.0f / 70.0f;
            EXPECT_NEAR(iconWidth, iconHeight, 0.5f) << "the icon is round, not an oval";
            EXPECT_GE(plate.x, 0.0f);
            EXPECT_LE(plate.xMax(), static_cast<float>(screen.width));
        }
        // Screen y grows downwards, so the timer's lower edge must not lie below the top of the
        // health plate.
        EXPECT_LE(timer.yMax(), health.y) << "time above health, apart";
        onPlate(timer, "30");
        onPlate(health, "100");
        onPlate(counter, "0");
        onPlate(counter, "/");
        onPlate(counter, "2");
    }
}

}  // namespace
}  // namespace tl
