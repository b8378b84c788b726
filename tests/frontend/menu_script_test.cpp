// MenuScript: the sound seed, the slide-in, the three buttons and the exit dialogue.
#include <gtest/gtest.h>

#include <ostream>

#include "frontend/menu_script.hpp"
#include "frontend/menu_fixture.hpp"
#include "platform/audio/audio_source.hpp"

namespace tl {
namespace {

using testing::MenuFixture;
using testing::testClip;

// The design space of the rects below; it has to match the default size that press() scales from.
constexpr float W = 1024.0f;
constexpr float H = 768.0f;
// Where the buttons rest once they have slid in.
constexpr Rect kPlay{W - 342, H / 2 + 40, 342, 119};
// Spans x 746 to 1024 and y 544 to 646, flush with the right edge and directly below play, which
// ends at y 543.
constexpr Rect kRate{W - 278, H / 2 + 160, 278, 102};
constexpr Rect kMore{W - 278, H / 2 + 266, 278, 102};
// Yes covers x 277 to 507 and no covers 517 to 747, leaving a gap of 10 units around the centre at
// 512.
constexpr Rect kYes{W / 2 - 235, H / 2 + 150, 230, 70};
constexpr Rect kNo{W / 2 + 5, H / 2 + 150, 230, 70};

// Makes a style that differs from the default in its name alone, which is what drawnStyle()
// searches for.
GuiStyle named(const char* name) {
    GuiStyle style;
    style.name = name;
    return style;
}

class MenuScriptTest : public MenuFixture {
protected:
    // Loads the menu without running a frame, so a test can look at what waking alone has done.
    // The clip and texture names given here are the ones that played() and drawnTexture() look up.
    void openMenu() {
        stage([this](Scene& scene) {
            SceneObject& object = scene.createObject("Menu");
            object.addComponent<AudioSource>();
            menu = &object.addComponent<MenuScript>();
            menu->btnaudio = testClip("click", 0.05f);
            menu->playstyle = named("playstyle");
            menu->ratestyle = named("ratestyle");
            menu->morestyle = named("morestyle");
            menu->yesstyle = named("yesstyle");
            menu->nostyle = named("nostyle");
            menu->logo = makeTexture("logo", 542, 300);
            menu->exitbg = makeTexture("exitbg", 562, 350);
        });
    }
    /// Opens the menu and lets every button slide in.
    void settledMenu() {
        // Three seconds leave a margin: the slide-in test finds the logo and the buttons at rest
        // after 2.5 s.
        openMenu();
        seconds(3.0);
    }

    // Points into the loaded stage, which owns the component, so don't use it once a test has
    // moved to another scene.
    MenuScript* menu = nullptr;
};

// A first run has neither setting; each is seeded on its own and a stored value is kept.
struct SoundSeedCase {
    const char* name;
    // Zero in either "before" field means that the setting is not written, as on a first run.
    int musicBefore;
    int fxBefore;
    int musicAfter;
    int fxAfter;
};
void PrintTo(const SoundSeedCase& c, std::ostream* os) {
    *os << c.name << " (Music " << c.musicBefore << ", FX " << c.fxBefore << ")";
}

class MenuSoundSeed : public MenuScriptTest, public ::testing::WithParamInterface<SoundSeedCase> {};

// The settings are stored before the menu opens, because the seeding has happened by the end of
// its first frame.
TEST_P(MenuSoundSeed, WritesOneForEachSettingThatReadsZero) {
    const SoundSeedCase& c = GetParam();
    if (c.musicBefore) engine.prefs().setInt("Music", c.musicBefore);
    if (c.fxBefore) engine.prefs().setInt("FX", c.fxBefore);
    openMenu();
    frames(1);
    EXPECT_EQ(engine.prefs().getInt("Music"), c.musicAfter);
    EXPECT_EQ(engine.prefs().getInt("FX"), c.fxAfter);
}

// The two mixed rows show that the settings are independent: Music 2 survives while a missing FX
// becomes 1, and the other way round.
INSTANTIATE_TEST_SUITE_P(Menu, MenuSoundSeed,
                         ::testing::Values(SoundSeedCase{"FirstRun", 0, 0, 1, 1},
                                           SoundSeedCase{"MusicStopped", 2, 0, 2, 1},
                                           SoundSeedCase{"EffectsOff", 0, 2, 1, 2},
                                           SoundSeedCase{"BothSet", 1, 1, 1, 1}),
                         [](const ::testing::TestParamInfo<SoundSeedCase>& info) { return std::string(info.param.name); });

TEST_F(MenuScriptTest, WakingRestoresTheTimeScaleAPausedLevelLeft) {
    engine.setTimeScale(0.0f);
    openMenu();
    // Checked before any frame runs, so the reset has to happen while the scene loads.
    EXPECT_FLOAT_EQ(engine.time().timeScale, 1.0f);
    seconds(0.5);
    // The logo starts at -300 and moves with game time, so it would stay there if the scale were
    // still 0.
    EXPECT_GT(menu->logoanimation, -300.0f) << "the menu moves";
    EXPECT_FALSE(menu->exitdialogue);
}

TEST_F(MenuScriptTest, LogoAndPlaySlideTogetherThenRateThenMore) {
    openMenu();
    seconds(0.5);
    // The logo moves 300 units a second, so half a second brings it to -150. The tolerance of 6 is
    // a little over one frame's 5 units.
    EXPECT_NEAR(menu->logoanimation, -300.0f + 300.0f * 0.5f, 6.0f);
    // Play moves 400 units a second, about 6.7 a frame, hence the wider tolerance of 8.
    EXPECT_NEAR(menu->Buttonplay, 400.0f * 0.5f, 8.0f);
    EXPECT_FLOAT_EQ(menu->Buttonrate, 0.0f) << "rate waits for play to arrive";
    seconds(0.5);  // play arrives at about 0.86 s
    EXPECT_FLOAT_EQ(menu->Buttonplay, 342.0f);
    EXPECT_TRUE(menu->btnratestate);
    EXPECT_GT(menu->Buttonrate, 0.0f);
    EXPECT_FLOAT_EQ(menu->Buttonmore, 0.0f) << "more waits for rate to arrive";
    // Brings the total to 2.5 s, long enough for rate and then more to slide in one after the
    // other.
    seconds(1.5);
    EXPECT_FLOAT_EQ(menu->logoanimation, 10.0f);
    EXPECT_FLOAT_EQ(menu->Buttonrate, 278.0f);
    EXPECT_FLOAT_EQ(menu->Buttonmore, 278.0f);
}

TEST_F(MenuScriptTest, AValuePassesItsEndForOneFrameBeforeItIsSetToIt) {
    openMenu();
    // Long frames: 0 → 120 → 240 → 360 (past 342) → 342.
    for (int i = 0; i < 3; ++i) engine.frame(0.3f);
    EXPECT_FLOAT_EQ(menu->Buttonplay, 360.0f);
    // At 360 the button has passed its end but does not count as arrived; the next frame sets it
    // to 342 and raises the flag that lets rate start.
    EXPECT_FALSE(menu->btnratestate);
    engine.frame(0.3f);
    EXPECT_FLOAT_EQ(menu->Buttonplay, 342.0f);
    EXPECT_TRUE(menu->btnratestate);
}

TEST_F(MenuScriptTest, PlayWithEffectsOnClicksLogsAndLeavesForTheAnimalChoiceASecondLater) {
    engine.prefs().setInt("FX", 1);
    settledMenu();
    press(kPlay);
    EXPECT_TRUE(logged("audio playstyle"));
    EXPECT_EQ(played("click"), 1);
    // Adds 54 frames to the two of press(), so at most 56 have passed since the click, short of
    // the 60 that make a second. The 12 frames that follow take the count past it.
    seconds(0.9);
    EXPECT_EQ(sceneName(), kStage) << "the click is heard first";
    // The busy indicator comes with the scene change and not with the click.
    EXPECT_FALSE(engine.app().busyIndicatorShown());
    seconds(0.2);
    EXPECT_EQ(sceneName(), "NewAnimal");
    EXPECT_TRUE(engine.app().busyIndicatorShown());
    EXPECT_EQ(engine.app().busyIndicatorStyle(), BusyIndicatorStyle::large);
}

// With no click to wait for there is no delay, so the two frames of press() are enough to reach
// the next scene.
TEST_F(MenuScriptTest, PlayWithEffectsOffLeavesInTheSamePassWithoutSound) {
    engine.prefs().setInt("FX", 2);
    settledMenu();
    press(kPlay);
    EXPECT_EQ(sceneName(), "NewAnimal");
    EXPECT_EQ(played("click"), 0);
    EXPECT_FALSE(logged("audio playstyle"));
    EXPECT_EQ(engine.app().busyIndicatorStyle(), BusyIndicatorStyle::large);
}

TEST_F(MenuScriptTest, PlayIsLiveWhileItSlidesIn) {
    engine.prefs().setInt("FX", 2);
    openMenu();
    seconds(0.5);  // about 200 of its 342 units are on screen
    // Play's left edge is near 1024 - 200 = 824 by now, and the tap lands at x 974, well inside
    // the part already on screen.
    press({W - 100, H / 2 + 40, 100, 119});
    EXPECT_EQ(sceneName(), "NewAnimal");
}

// Rate and more each click and open their own store link.
struct StoreButtonCase {
    const char* name;
    Rect rect;
    // Chooses which of the menu's two links the button is expected to open.
    bool developerPage;
};
void PrintTo(const StoreButtonCase& c, std::ostream* os) { *os << c.name; }

class MenuStoreButtons : public MenuScriptTest, public ::testing::WithParamInterface<StoreButtonCase> {};

TEST_P(MenuStoreButtons, ClickAndOpenTheirLinkAndStay) {
    engine.prefs().setInt("FX", 1);
    settledMenu();
    press(GetParam().rect);
    // Stops the test here when no link was opened, since the next line indexes the list.
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0], GetParam().developerPage ? menu->developerPage : menu->gameStorePage);
    EXPECT_EQ(played("click"), 1);
    EXPECT_EQ(sceneName(), kStage);
}

INSTANTIATE_TEST_SUITE_P(Menu, MenuStoreButtons,
                         ::testing::Values(StoreButtonCase{"Rate", kRate, false}, StoreButtonCase{"More", kMore, true}),
                         [](const ::testing::TestParamInfo<StoreButtonCase>& info) { return std::string(info.param.name); });

TEST_F(MenuScriptTest, StoreLinksComeFromTheGameSettingsAndAreHttps) {
    openMenu();
    EXPECT_EQ(menu->gameStorePage, settings::gameStorePage);
    EXPECT_EQ(menu->developerPage, settings::developerPage);
    EXPECT_TRUE(isSafeHttpsLink(menu->gameStorePage));
    EXPECT_TRUE(isSafeHttpsLink(menu->developerPage));
    EXPECT_NE(menu->gameStorePage, menu->developerPage);
}

TEST_F(MenuScriptTest, TheBackKeyOpensTheExitDialogueInPlaceOfTheButtons) {
    settledMenu();
    key(Key::escape);
    EXPECT_TRUE(menu->exitdialogue);
    // The flag is set during the frame that key() runs; another frame is drawn before the draw
    // list is read.
    frames(1);
    EXPECT_TRUE(drawnTexture("exitbg"));
    EXPECT_TRUE(drawnTexture("logo"));
    EXPECT_TRUE(drawnStyle("yesstyle"));
    EXPECT_TRUE(drawnStyle("nostyle"));
    EXPECT_FALSE(drawnStyle("playstyle"));
    EXPECT_FALSE(drawnStyle("ratestyle"));
    EXPECT_FALSE(drawnStyle("morestyle"));
}

// Yes leads to the store and leaves the application running, so the dialogue is still there
// afterwards.
TEST_F(MenuScriptTest, YesOpensTheStorePageAndTheDialogueStays) {
    settledMenu();
    key(Key::escape);
    press(kYes);
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0], menu->gameStorePage);
    EXPECT_TRUE(menu->exitdialogue);
    EXPECT_FALSE(engine.app().quitRequested());
}

// No is the answer that quits, so swapping the two handlers would break both this test and the one
// above.
TEST_F(MenuScriptTest, NoQuitsTheApplication) {
    settledMenu();
    key(Key::escape);
    press(kNo);
    EXPECT_TRUE(engine.app().quitRequested());
    EXPECT_TRUE(opened.empty());
}

// A second press of the back key neither closes the dialogue nor counts as a quit.
TEST_F(MenuScriptTest, TheBackKeyWhileTheDialogueIsOpenChangesNothing) {
    settledMenu();
    key(Key::escape);
    key(Key::escape);
    EXPECT_TRUE(menu->exitdialogue);
    EXPECT_FALSE(engine.app().quitRequested());
    // The tap lands at (853, 483.5), above both dialogue buttons, which begin at y 534.
    press(kPlay);  // where play was: under the dialogue nothing answers there
    EXPECT_EQ(sceneName(), kStage);
}

}  // namespace
}  // namespace tl
