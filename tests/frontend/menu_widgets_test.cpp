// The menu widgets: play and weapon leave after their transition delay, quit, the store links, the older menu handler, scene controls.
#include <gtest/gtest.h>

#include <ostream>

#include "frontend/menu_fixture.hpp"
#include "frontend/menu_more_button.hpp"
#include "frontend/menu_transition.hpp"
#include "frontend/menu_notify.hpp"
#include "frontend/menu_play_button.hpp"
#include "frontend/menu_quit_button.hpp"
#include "frontend/menu_rate_button.hpp"
#include "frontend/menu_weapon_button.hpp"
#include "frontend/ui_scene_button.hpp"
#include "frontend/ui_transition.hpp"
#include "platform/animation/animator.hpp"

namespace tl {
namespace {

using testing::MenuFixture;

class MenuWidgetTest : public MenuFixture {
protected:
    /// A stage with a transition animator and the widget `T`.
    template <class T>
    T& stageWidget() {
        // Filled in by the build callback, which runs before stage() returns. The scene owns the
        // component, so the returned reference lasts as long as the stage is loaded.
        T* made = nullptr;
        stage([&](Scene& scene) {
            animator = &scene.createObject("Transition").addComponent<Animator>();
            // Gives the animator the curtain's states, including the closed one that the tests
            // look for after a press.
            addCurtainStates(*animator);
            made = &scene.createObject("Widget").addComponent<T>();
        });
        // One frame lets the widget's start code run before the caller uses it; the effects test
        // for PlayButton relies on this.
        frames(1);
        return *made;
    }

    // Staged for every widget but not linked to it: a test that wants a transition assigns this
    // itself.
    Animator* animator = nullptr;
};

// Play leads to the animal choice, weapon to the gun shop, each 1.5 s after the press.
struct LeaveCase {
    const char* name;
    const char* scene;
    // Picks the widget: true for PlayButton, false for WeaponButton.
    bool play;
};
void PrintTo(const LeaveCase& c, std::ostream* os) { *os << c.name << " to " << c.scene; }

// Runs the same tests on two widget types that name their press method differently. Only the
// pointer for the current case is set and the other stays null, so every access goes through the
// `play` flag.
class TransitionWidgets : public MenuWidgetTest, public ::testing::WithParamInterface<LeaveCase> {
protected:
    void pressWidget() {
        if (GetParam().play) {
            play->PlayGame();
        } else {
            weapon->WeaponBtn();
        }
    }
    // Without a transition the animator still exists in the scene, but the widget's own pointer is
    // left as it was constructed.
    void stageIt(bool withTransition) {
        if (GetParam().play) {
            play = &stageWidget<PlayButton>();
            if (withTransition) play->transition = animator;
        } else {
            weapon = &stageWidget<WeaponButton>();
            if (withTransition) weapon->transition = animator;
        }
    }
    PlayButton* play = nullptr;
    WeaponButton* weapon = nullptr;
};

TEST_P(TransitionWidgets, CloseTheTransitionAndLoadTheirSceneOneAndAHalfSecondsLater) {
    stageIt(true);
    pressWidget();
    // The trigger set by the press takes effect when the animator next updates, so a frame has to
    // pass before the state is read.
    frames(1);
    EXPECT_EQ(animator->currentState(), TransitionCurtain::kClosedState) << "\"end\" played the closing transition";
    // 84 frames after the first make 85, about 1.42 s, so the 1.5 s delay is still running. The 9
    // frames of the next step make 94, about 1.57 s, and the scene has changed.
    seconds(1.4);
    EXPECT_EQ(sceneName(), kStage);
    seconds(0.15);
    EXPECT_EQ(sceneName(), GetParam().scene);
}

// The delay does not depend on the animator: 93 frames, or 1.55 s, are enough with no transition
// assigned.
TEST_P(TransitionWidgets, LeaveOnTimeWithoutATransition) {
    stageIt(false);
    pressWidget();
    seconds(1.55);
    EXPECT_EQ(sceneName(), GetParam().scene);
}

// The presses at 0 s and 1 s are due at 1.5 s and 2.5 s, and the check comes at 1.55 s. If the
// second press restarted the delay, the stage would still be loaded.
TEST_P(TransitionWidgets, ThePressThatCountsIsTheFirst) {
    stageIt(true);
    pressWidget();
    seconds(1.0);
    pressWidget();  // a second load is scheduled; the first one already leaves the stage
    seconds(0.55);
    EXPECT_EQ(sceneName(), GetParam().scene);
}

// Both target names are registered in MenuFixture::SetUp; a load of an unregistered scene is only
// logged and leaves the stage in place.
INSTANTIATE_TEST_SUITE_P(Menu, TransitionWidgets,
                         ::testing::Values(LeaveCase{"Play", "NewAnimal", true},
                                           LeaveCase{"Weapon", "GunSelection", false}),
                         [](const ::testing::TestParamInfo<LeaveCase>& info) { return std::string(info.param.name); });

// Nothing is pressed here: the frame inside stageWidget() is enough to replace a stored 2 with 1
// and to restore the time scale.
TEST_F(MenuWidgetTest, APlayButtonSwitchesEffectsOnAndTheGameOnWhenItsSceneStarts) {
    engine.prefs().setInt("FX", 2);
    engine.setTimeScale(0.0f);
    stageWidget<PlayButton>();
    EXPECT_EQ(engine.prefs().getInt("FX"), 1);
    EXPECT_FLOAT_EQ(engine.time().timeScale, 1.0f);
}

TEST_F(MenuWidgetTest, QuitEndsTheApplication) {
    stageWidget<QuitButton>().QuitGame();
    // Quitting is recorded as a request, so the test process carries on and can read it.
    EXPECT_TRUE(engine.app().quitRequested());
}

TEST_F(MenuWidgetTest, MoreAndRateOpenTheirOwnHttpsLinks) {
    MoreButton* more = nullptr;
    RateButton* rate = nullptr;
    stage([&](Scene& scene) {
        more = &scene.createObject("More").addComponent<MoreButton>();
        rate = &scene.createObject("Rate").addComponent<RateButton>();
    });
    more->MoreBtn();
    rate->RateBtn();
    // Checks the count before indexing; the links are kept in the order of the calls, more first
    // and then rate.
    ASSERT_EQ(opened.size(), 2u);
    EXPECT_EQ(opened[0], settings::developerPage);
    EXPECT_EQ(opened[1], settings::rateWidgetPage);
    EXPECT_NE(settings::rateWidgetPage, settings::gameStorePage) << "the widget's rate link is its own setting";
}

TEST_F(MenuWidgetTest, ALinkThatIsNotHttpsIsRefusedWithALogLine) {
    auto& more = stageWidget<MoreButton>();
    // Fails on its scheme, and the log line checked below quotes it in full.
    more.link = "http://timberline.example/more";
    more.MoreBtn();
    // Begins with https but carries a quote, spaces and a semicolon after the path; it is refused
    // too, so the scheme alone is not enough.
    more.link = "https://timberline.example/more\"; rm -rf ~";
    more.MoreBtn();
    EXPECT_TRUE(opened.empty());
    EXPECT_TRUE(logged("refused to open link \"http://timberline.example/more\""));
}

// The older handler names scenes this game does not register: the request is logged and nothing loads.
TEST_F(MenuWidgetTest, MenuNotifyAsksForScenesThatAreNotThereAndStays) {
    auto& notify = stageWidget<OnMenuNotify>();
    // Set after the widget has started, so the 1 read below has to come from PlayGame().
    engine.setTimeScale(0.0f);
    notify.PlayGame();
    EXPECT_FLOAT_EQ(engine.time().timeScale, 1.0f);
    notify.dispMenu();
    // Gives a requested load time to happen, so that staying on the stage means something.
    frames(2);
    EXPECT_EQ(sceneName(), kStage);
    EXPECT_TRUE(logged("PlayGame"));
    EXPECT_TRUE(logged("dispMenu"));
    EXPECT_TRUE(logged("scene \"Levels\" is not registered; nothing loads"));
    EXPECT_TRUE(logged("scene \"mainmenu\" is not registered; nothing loads"));
}

TEST_F(MenuWidgetTest, MenuNotifyQuitsOnTheBackKey) {
    stageWidget<OnMenuNotify>();
    // Idle frames first, to show that the quit comes from the key and not from merely running.
    frames(3);
    EXPECT_FALSE(engine.app().quitRequested());
    key(Key::escape);
    EXPECT_TRUE(engine.app().quitRequested());
}

// The three sound operations are called first and must leave the quit request unset, so the one
// seen at the end belongs to ExitGame().
TEST_F(MenuWidgetTest, MenuNotifyExitGameQuitsAndItsSoundOperationsDoNothing) {
    auto& notify = stageWidget<OnMenuNotify>();
    notify.onMusicClick();
    notify.onSoundClick();
    notify.playAnimSound();
    EXPECT_FALSE(engine.app().quitRequested());
    notify.ExitGame();
    EXPECT_TRUE(engine.app().quitRequested());
}

class SceneButtonTest : public MenuFixture {
protected:
    void stageButton() {
        stage([this](Scene& scene) {
            button = &scene.createObject("Control").addComponent<SceneButton>();
            // Given in the 1024 by 768 design space, not in screen pixels.
            button->rect = {0, 544, 278, 102};
            button->style.name = "control";
            // Counts calls in the fixture, so a test can tell one press from none or several.
            button->onPress = [this] { ++presses; };
        });
    }
    SceneButton* button = nullptr;
    int presses = 0;
};

TEST_F(SceneButtonTest, CallsItsOperationWhenPressedAtAnyScreenSize) {
    // An aspect ratio other than 4:3 makes the two scales differ: 2400 / 1024 = 2.34375 across and
    // 1080 / 768 = 1.40625 down. The 278 units of width become 651.5625 pixels.
    setScreen(2400, 1080);
    stageButton();
    frames(1);
    const auto drawn = engine.gui().drawList().findStyle("control");
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_FLOAT_EQ(drawn[0].rect.width, 278.0f * 2400.0f / 1024.0f);
    press(button->rect);
    EXPECT_EQ(presses, 1);
}

TEST_F(SceneButtonTest, AHiddenControlIsNeitherDrawnNorPressed) {
    stageButton();
    // Assigned after loading but before the first frame, so the control is hidden during both
    // frames of press().
    button->shownWhen = [] { return false; };
    press(button->rect);
    EXPECT_EQ(presses, 0);
    EXPECT_FALSE(drawnStyle("control"));
}

// Follows the darkness from none, through half, to full, with the animator's trigger as the
// starting point of the fade.
TEST_F(MenuWidgetTest, TheCurtainDarkensOverItsFadeOnceTheTransitionEnds) {
    TransitionCurtain* curtain = nullptr;
    stage([&](Scene& scene) {
        animator = &scene.createObject("Transition").addComponent<Animator>();
        addCurtainStates(*animator);
        curtain = &scene.createObject("Curtain").addComponent<TransitionCurtain>();
        curtain->transition = animator;
        curtain->curtain = makeTexture("ui/solid", 8, 8);
        curtain->fadeSeconds = 1.5f;
    });
    // Time passes before the trigger to show that the fade does not count from the loading of the
    // scene.
    seconds(0.5);
    EXPECT_FLOAT_EQ(curtain->darkness(), 0.0f);
    EXPECT_FALSE(drawnTexture("ui/solid"));
    animator->setTrigger(kTransitionEndTrigger);
    // Half of the 1.5 s fade gives 0.5. Each frame adds about 0.011, so the tolerance of 0.05
    // allows for a few frames of delay in the transition.
    seconds(0.75);
    EXPECT_NEAR(curtain->darkness(), 0.5f, 0.05f);
    const auto drawn = engine.gui().drawList().findTexture("ui/solid");
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_EQ(drawn[0].rect, (Rect{0, 0, 1024, 768})) << "the whole screen";
    // Now 1.75 s past the trigger, where 1.75 / 1.5 would be about 1.17; the darkness stops at 1.
    seconds(1.0);
    EXPECT_FLOAT_EQ(curtain->darkness(), 1.0f);
}

}  // namespace
}  // namespace tl
