// The animal choice in its three variants: weapon seed, steps, display, step buttons, camera aim, confirm and back.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "frontend/carousel_camera.hpp"
#include "frontend/carousel_gui.hpp"
#include "frontend/carousel_nameplate.hpp"
#include "frontend/carousel_scene_buttons.hpp"
#include "frontend/menu_fixture.hpp"
#include "frontend/ui_transition.hpp"
#include "platform/animation/animator.hpp"
#include "platform/audio/audio_source.hpp"
#include "rig/orbit_camera.hpp"

namespace tl {
namespace {

using testing::MenuFixture;
using testing::testClip;

// Runs one set of animal-choice tests against three carousel classes. stageCarousel builds the
// scene for a variant and runs its first frame; next, previous, confirm and back then go through
// act, which calls the class's method or, for the GUI variant, presses the button's rectangle. The
// shared tests therefore read the same counter, displays, click sounds, prefs and scene name
// whichever class is staged. Behaviour that differs is either a field of VariantCase or has tests
// of its own for the variant concerned.
enum class Variant { sceneButtons, camera, gui };

struct VariantCase {
    const char* name;
    Variant variant;
    /// Seconds from confirming to the level list.
    float confirmDelay;
    // Whether a step is expected to set Cameramove_NewState::target to the chosen animal's spot.
    bool turnsCamera;
};
void PrintTo(const VariantCase& c, std::ostream* os) { *os << c.name; }

// The order matters: CarouselBackAtOnce picks entries 1 and 2 by index, leaving out the
// scene-button variant, which waits a second before going back.
constexpr VariantCase kVariants[] = {
    {"AnimalSecletion", Variant::sceneButtons, 1.0f, false},
    {"newanimalselection", Variant::camera, 0.5f, true},
    {"TestAnimalSel", Variant::gui, 0.5f, true},
};

std::string variantName(const ::testing::TestParamInfo<VariantCase>& info) { return info.param.name; }

// The GUI variant's buttons, design units of 1024 × 768.
constexpr Rect kHunt{1024 - 280, 768 - 80, 200, 62};
// Half the arrow's 71 units is taken from the middle, 384 - 35.5 = 348.5, so both arrows are
// centred vertically.
constexpr Rect kRight{1024 - 100, 768 / 2 - 35.5f, 53, 71};
constexpr Rect kLeft{29, 768 / 2 - 35.5f, 53, 71};
constexpr Rect kBack{30, 768 - 80, 196, 62};

class CarouselTest : public MenuFixture {
protected:
    /// Six displays, six camera targets tagged "0" … "5", the step buttons, a transition, and the variant.
    void stageCarousel(Variant variant) {
        stage([this, variant](Scene& scene) {
            for (int i = 0; i < 6; ++i) {
                SceneObject& spot = scene.createObject("Spot" + std::to_string(i));
                // The tag sits on the parent spot and not on the display, and it is the spot that
                // the camera test expects as the target.
                spot.setTag(std::to_string(i));
                displays[i] = &scene.createObject("Display" + std::to_string(i), &spot.transform());
            }
            nextButton = &scene.createObject("Next");
            previousButton = &scene.createObject("Previous");
            transition = &scene.createObject("Transition").addComponent<Animator>();
            addCurtainStates(*transition);
            SceneObject& object = scene.createObject("Carousel");
            object.addComponent<AudioSource>();
            switch (variant) {
                case Variant::sceneButtons: {
                    auto& made = object.addComponent<AnimalSecletion>();
                    made.transition = transition;
                    made.nextbtn = nextButton;
                    made.prevbtn = previousButton;
                    carousel = &made;
                    break;
                }
                case Variant::camera: carousel = &object.addComponent<newanimalselection>(); break;
                case Variant::gui: {
                    auto& made = object.addComponent<TestAnimalSel>();
                    // Naming the styles lets drawnStyle tell which buttons a frame drew.
                    made.huntbtn.name = "huntbtn";
                    made.RightArrowStyle.name = "RightArrowStyle";
                    made.LeftArrowStyle.name = "LeftArrowStyle";
                    made.backbutton.name = "backbutton";
                    carousel = &made;
                    break;
                }
            }
            carousel->btnClick = testClip("carousel_click", 0.05f);
            // Displays are assigned in counter order, stag 0 to duck 5; the tests use the counter
            // value as the index into displays, so both must change together.
            carousel->stag = displays[0];
            carousel->rabbit = displays[1];
            carousel->wolf = displays[2];
            carousel->boar = displays[3];
            carousel->eagle = displays[4];
            carousel->duck = displays[5];
        });
        // Runs the carousel's start, so the counter and the "Gun" pref can be read as soon as this
        // method returns.
        frames(1);
    }

    // The four operations, whichever way the variant offers them.
    void next(Variant v) { act(v, &AnimalSecletion::NextAnimal, &newanimalselection::NextAnimal, kRight); }
    void previous(Variant v) { act(v, &AnimalSecletion::PreviousAnimal, &newanimalselection::PreviousAnimal, kLeft); }
    void confirm(Variant v) { act(v, &AnimalSecletion::NextLevel, &newanimalselection::NextLevel, kHunt); }
    void back(Variant v) { act(v, &AnimalSecletion::PreviousLevel, &newanimalselection::PreviousLevel, kBack); }

    int activeDisplays() const {
        int count = 0;
        for (SceneObject* d : displays) count += d->activeSelf() ? 1 : 0;
        return count;
    }

    AnimalCarousel* carousel = nullptr;
    SceneObject* displays[6] = {};
    SceneObject* nextButton = nullptr;
    SceneObject* previousButton = nullptr;
    Animator* transition = nullptr;

private:
    // v must be the variant that was staged, since the casts are not checked at run time. The two
    // method variants get a frame after the call; the GUI variant is worked through press, which
    // needs the button to be drawn, so a hidden arrow cannot be stepped.
    void act(Variant v, void (AnimalSecletion::*sceneButtons)(), void (newanimalselection::*camera)(), const Rect& gui) {
        switch (v) {
            case Variant::sceneButtons: (static_cast<AnimalSecletion*>(carousel)->*sceneButtons)(); frames(1); break;
            case Variant::camera: (static_cast<newanimalselection*>(carousel)->*camera)(); frames(1); break;
            case Variant::gui: press(gui); break;
        }
    }
};

class Carousel : public CarouselTest, public ::testing::WithParamInterface<VariantCase> {
protected:
    Variant v() const { return GetParam().variant; }
};

TEST_P(Carousel, StartsOnTheStagAndSeedsWeaponOne) {
    stageCarousel(v());
    EXPECT_EQ(carousel->counter, 0);
    EXPECT_EQ(carousel->counerstring, "0");
    EXPECT_EQ(engine.prefs().getInt("Gun"), 1);
    frames(1);
    EXPECT_TRUE(displays[0]->activeSelf());
    EXPECT_EQ(activeDisplays(), 1);
}

TEST_P(Carousel, AStoredWeaponIsKept) {
    // Stored before staging, because the first frame is where an unset weapon is seeded with 1.
    engine.prefs().setInt("Gun", 5);
    stageCarousel(v());
    EXPECT_EQ(engine.prefs().getInt("Gun"), 5);
}

TEST_P(Carousel, OpensOnTheStagWhateverWasChosenBefore) {
    engine.prefs().setInt("SelectedAnimal", 4);
    stageCarousel(v());
    EXPECT_EQ(carousel->counter, 0);
}

TEST_P(Carousel, FiveStepsReachTheDuckAndASixthDoesNothingSilently) {
    stageCarousel(v());
    for (int i = 1; i <= 5; ++i) {
        next(v());
        EXPECT_EQ(carousel->counter, i);
        EXPECT_EQ(carousel->counerstring, std::to_string(i));
    }
    // One click for each of the five steps; the count must still be 5 after the sixth try, which
    // is what shows that it was silent.
    EXPECT_EQ(played("carousel_click"), 5);
    if (v() != Variant::gui) next(v());  // the GUI variant draws no right arrow on the duck
    EXPECT_EQ(carousel->counter, 5);
    EXPECT_EQ(played("carousel_click"), 5);
    frames(1);
    EXPECT_TRUE(displays[5]->activeSelf());
    EXPECT_EQ(activeDisplays(), 1);
}

TEST_P(Carousel, PreviousStopsAtTheStag) {
    stageCarousel(v());
    next(v());
    previous(v());
    EXPECT_EQ(carousel->counter, 0);
    EXPECT_EQ(played("carousel_click"), 2);
    // On the stag the GUI variant has no left arrow to press, so the extra step is made in the
    // method variants alone.
    if (v() != Variant::gui) previous(v());
    EXPECT_EQ(carousel->counter, 0);
    EXPECT_EQ(played("carousel_click"), 2);
}

TEST_P(Carousel, ConfirmingTheWolfStoresItAndLeavesForTheLevelListAfterItsDelay) {
    stageCarousel(v());
    next(v());
    next(v());
    confirm(v());
    EXPECT_EQ(engine.prefs().getInt("SelectedAnimal"), 2);
    EXPECT_EQ(played("carousel_click"), 3);
    // Stops 0.1 s short of the delay, then 0.15 s more goes 0.05 s past it: for a delay of 1 s the
    // scene is checked at about 0.9 and 1.05 s.
    seconds(GetParam().confirmDelay - 0.1);
    EXPECT_EQ(sceneName(), kStage);
    EXPECT_EQ(carousel->counter, 2) << "still on show during the wait";
    seconds(0.15);
    EXPECT_EQ(sceneName(), "LevelSelection");
    EXPECT_TRUE(engine.app().busyIndicatorShown());
    EXPECT_EQ(engine.app().busyIndicatorStyle(), BusyIndicatorStyle::small);
}

TEST_P(Carousel, ACounterOutsideTheSixAnimalsConfirmsNothing) {
    stageCarousel(v());
    carousel->counter = 7;  // the GUI variant then draws no hunt button: its press meets nothing
    confirm(v());
    // Longer than either confirm delay, 1 s and 0.5 s, so a departure wrongly scheduled would have
    // happened by now.
    seconds(1.5);
    // Nothing was stored, and a missing pref reads as 0. That is also the stag's index, so the
    // scene and click checks below are needed to tell the two apart.
    EXPECT_EQ(engine.prefs().getInt("SelectedAnimal"), 0);
    EXPECT_EQ(sceneName(), kStage);
    EXPECT_EQ(played("carousel_click"), 0);
}

TEST_P(Carousel, StepsAimTheMenuCameraOnlyInTheCameraVariants) {
    stageCarousel(v());
    next(v());
    // target is static and thus shared by all tests in the process; the null case holds only if no
    // aim from an earlier test is left.
    SceneObject* aimed = Cameramove_NewState::target.get();
    if (GetParam().turnsCamera) {
        ASSERT_NE(aimed, nullptr);
        EXPECT_EQ(aimed->tag(), "1") << "the rabbit's spot";
    } else {
        EXPECT_EQ(aimed, nullptr);
    }
}

INSTANTIATE_TEST_SUITE_P(Menu, Carousel, ::testing::ValuesIn(kVariants), variantName);

TEST_F(CarouselTest, TheTransitionVariantClosesBeforeLeaving) {
    stageCarousel(Variant::sceneButtons);
    confirm(Variant::sceneButtons);
    frames(1);
    EXPECT_EQ(transition->currentState(), TransitionCurtain::kClosedState);
}

TEST_F(CarouselTest, BackFromTheTransitionVariantTakesASecond) {
    stageCarousel(Variant::sceneButtons);
    back(Variant::sceneButtons);
    EXPECT_EQ(played("carousel_click"), 1);
    seconds(0.9);
    // At 0.9 s the curtain is already closed but the scene has not changed; the next 0.15 s
    // crosses the one-second wait.
    EXPECT_EQ(sceneName(), kStage);
    EXPECT_EQ(transition->currentState(), TransitionCurtain::kClosedState);
    seconds(0.15);
    EXPECT_EQ(sceneName(), "Newmenu");
    EXPECT_EQ(engine.app().busyIndicatorStyle(), BusyIndicatorStyle::small);
}

class CarouselBackAtOnce : public CarouselTest, public ::testing::WithParamInterface<VariantCase> {};

TEST_P(CarouselBackAtOnce, LeavesForTheMenuInTheSameFrame) {
    stageCarousel(GetParam().variant);
    back(GetParam().variant);
    // back() runs the frame itself, and no time is added, so a departure with a delay would fail
    // here.
    EXPECT_EQ(sceneName(), "Newmenu");
    EXPECT_EQ(played("carousel_click"), 1);
    EXPECT_FALSE(engine.app().busyIndicatorShown());
}

INSTANTIATE_TEST_SUITE_P(Menu, CarouselBackAtOnce, ::testing::Values(kVariants[1], kVariants[2]), variantName);

// The scene-button variant shows the step buttons that can act.
struct StepButtonCase {
    const char* name;
    int steps;
    bool previousShown;
    bool nextShown;
};
void PrintTo(const StepButtonCase& c, std::ostream* os) { *os << c.name << " after " << c.steps << " steps"; }

class StepButtons : public CarouselTest, public ::testing::WithParamInterface<StepButtonCase> {};

TEST_P(StepButtons, HideWhereTheyCannotStep) {
    stageCarousel(Variant::sceneButtons);
    for (int i = 0; i < GetParam().steps; ++i) next(Variant::sceneButtons);
    // Gives the carousel an update after the last step, or with no steps at all, before the
    // buttons are read.
    frames(1);
    EXPECT_EQ(previousButton->activeSelf(), GetParam().previousShown);
    EXPECT_EQ(nextButton->activeSelf(), GetParam().nextShown);
}

INSTANTIATE_TEST_SUITE_P(Menu, StepButtons,
                         ::testing::Values(StepButtonCase{"Stag", 0, false, true}, StepButtonCase{"Rabbit", 1, true, true},
                                           StepButtonCase{"Eagle", 4, true, true}, StepButtonCase{"Duck", 5, true, false}),
                         [](const ::testing::TestParamInfo<StepButtonCase>& info) { return std::string(info.param.name); });

// On the stag the carousel hides the previous button and leaves the next one alone. Stepping back
// from the duck normally passes the eagle, where the next button is shown again; writing the
// counter directly skips that.
TEST_F(CarouselTest, OnTheStagTheNextButtonKeepsTheStateItHad) {
    stageCarousel(Variant::sceneButtons);
    for (int i = 0; i < 5; ++i) next(Variant::sceneButtons);
    frames(1);
    ASSERT_FALSE(nextButton->activeSelf());
    // Straight back to the stag: nothing on the way switches it on again before the stag is reached.
    carousel->counter = 0;
    frames(1);
    EXPECT_FALSE(nextButton->activeSelf());
    EXPECT_FALSE(previousButton->activeSelf());
}

// The GUI variant draws only the arrows that can step, in its design space at any screen size.
struct ArrowCase {
    const char* name;
    int steps;
    bool left;
    bool right;
};
void PrintTo(const ArrowCase& c, std::ostream* os) { *os << c.name; }

class GuiArrows : public CarouselTest, public ::testing::WithParamInterface<ArrowCase> {};

TEST_P(GuiArrows, ShowTheWaysThatAreOpen) {
    // A 16:9 screen, unlike the 4:3 design space, so the presses on design-unit rectangles must be
    // mapped before they reach the arrows.
    setScreen(1280, 720);
    stageCarousel(Variant::gui);
    for (int i = 0; i < GetParam().steps; ++i) next(Variant::gui);
    // The steps themselves depend on presses hitting the right arrow. If one missed, the arrow
    // checks below would be judging another animal, so the test ends here.
    ASSERT_EQ(carousel->counter, GetParam().steps);
    frames(1);
    EXPECT_EQ(drawnStyle("LeftArrowStyle"), GetParam().left);
    EXPECT_EQ(drawnStyle("RightArrowStyle"), GetParam().right);
    EXPECT_TRUE(drawnStyle("huntbtn"));
    EXPECT_TRUE(drawnStyle("backbutton"));
}

INSTANTIATE_TEST_SUITE_P(Menu, GuiArrows,
                         ::testing::Values(ArrowCase{"Stag", 0, false, true}, ArrowCase{"Boar", 3, true, true},
                                           ArrowCase{"Duck", 5, true, false}),
                         [](const ::testing::TestParamInfo<ArrowCase>& info) { return std::string(info.param.name); });

TEST_F(CarouselTest, TheGuiVariantDrawsItsFrameUnderEverything) {
    stageCarousel(Variant::gui);
    auto* gui = static_cast<TestAnimalSel*>(carousel);
    gui->bg = makeTexture("frame", 1024, 768);
    frames(1);
    const auto& commands = engine.gui().drawList().gui;
    ASSERT_FALSE(commands.empty());
    // Commands are drawn in list order, so the first one lies beneath the rest.
    EXPECT_EQ(commands.front().texture->name, "frame");
    EXPECT_EQ(commands.front().rect, (Rect{0, 0, 1024, 768}));
}

TEST(AnimalNameplate, NamesTheSixAnimalsAndNothingElse) {
    EXPECT_EQ(AnimalNameplate::title(0), "STAG");
    EXPECT_EQ(AnimalNameplate::title(2), "WOLF");
    EXPECT_EQ(AnimalNameplate::title(5), "DUCK");
    // Indices past either end, 6 and -1, give an empty title rather than an error.
    EXPECT_EQ(AnimalNameplate::title(6), "");
    EXPECT_EQ(AnimalNameplate::title(-1), "");
}

}  // namespace
}  // namespace tl
