// The level list scene: the dispatcher's choice and flag clearing, open and locked levels, launches and the way back.
#include <memory>
#include <ostream>
#include <string>

#include "core/animal.hpp"
#include "core/level_counters.hpp"
#include "core/match_state.hpp"
#include "core/pref_keys.hpp"
#include "frontend/frontend_fixture.hpp"
#include "frontend/level_list_animal_screens.hpp"
#include "frontend/level_list_dispatcher.hpp"
#include "platform/audio/audio_source.hpp"

namespace tl::testing {
namespace {

// Builds the level list scene, a dispatcher with six animal lists of which the stag's starts
// active, and drives it by taps and the back key. The stored animal number and the completion
// counters go in before the scene opens, because the dispatcher and the lists read them on
// starting. A launch is then checked by what it leaves behind: the level flags in the preferences,
// the static match state, the busy indicator, the clicks and the scene that loads after a delay.
// The delays are bracketed, with one check just before the load and one just after.
constexpr float W = LevelListScreen::kDesignWidth;
constexpr float H = LevelListScreen::kDesignHeight;
// The order is that of the animal numbers, stag 0 to duck 5. shown() indexes this array with the
// stored number, so both must change together.
const char* const kHolders[kAnimalCount] = {"StagLevels", "RabbitLevels", "WolfLevels",
                                            "BoarLevels", "EagleLevels",  "DuckLevels"};

AudioClipRef clip(const std::string& name) { return std::make_shared<AudioClip>(AudioClip{name, 22050, {0.0f}}); }

// Only the name matters, as the tests search the draw list by it.
GuiStyle named(const std::string& name) {
    GuiStyle style;
    style.name = name;
    return style;
}

// Creates one animal's holder with its sound source and screen. The lists share their field names,
// so one template fills them alike. The returned reference is to an object the scene owns.
template <class Screen>
SceneObject& addList(Scene& scene, const char* name, bool active) {
    SceneObject& holder = scene.createObject(name);
    holder.addComponent<AudioSource>();
    auto& screen = holder.addComponent<Screen>();
    screen.btnaudio = clip("click");
    screen.menustyle = named("menustyle");
    screen.lockedstyle = named("lockedstyle");
    for (int level = 1; level <= kLevelsPerAnimal; ++level) {
        // Levels count from 1 and the array from 0, so level 1 goes to slot 0.
        screen.levelstyle[static_cast<size_t>(level - 1)] = named("levelstyle" + std::to_string(level));
    }
    // Switched on or off last, once the screen has its styles and its clip.
    holder.setActive(active);
    return holder;
}

// The level list scene as the game builds it, without the hills behind.
void buildLists(Scene& scene) {
    auto& choice = scene.createObject("LevelsChoice").addComponent<LevelsChoice>();
    // The stag's list is the one left active. A stored number outside the six changes nothing, so
    // this choice decides what such a visit shows.
    choice.staglevel = &addList<StagLevelSelection>(scene, kHolders[0], true);
    choice.rabbitlevel = &addList<RabbitLevelSelection>(scene, kHolders[1], false);
    choice.wolflevel = &addList<WolfLevelSelection>(scene, kHolders[2], false);
    choice.boarlevel = &addList<BoarLevelSelection>(scene, kHolders[3], false);
    choice.eaglelevel = &addList<EagleLevelSelection>(scene, kHolders[4], false);
    choice.ducklevel = &addList<DuckLevelSelection>(scene, kHolders[5], false);
}

class LevelListTest : public FrontendFixture {
protected:
    void SetUp() override {
        FrontendFixture::SetUp();
        // Effects are on by default here, which the click counts rely on; a test about silence
        // overwrites the value before opening.
        engine.prefs().setInt(keys::fx, 1);
    }
    // The animal is stored before the load, since the dispatcher makes its choice when the scene
    // is entered.
    void openFor(int selectedAnimal, int width = 1024, int height = 768) {
        engine.prefs().setInt(keys::selectedAnimal, selectedAnimal);
        open("LevelSelection", 10, buildLists, width, height);
    }
    // Taps the button's place whether the level is open or locked.
    void pressLevel(int level) { press(LevelListScreen::levelButtonRect(level), W, H); }
    void pressBack() { press(LevelListScreen::kBackButton, W, H); }
    // Takes an animal number from 0 to 5. Hidden lists are inactive objects, hence the lookup that
    // includes them.
    bool shown(int animal) { return engine.scene().findIncludingInactive(kHolders[animal])->activeSelf(); }
    // Counts open levels by their own style, since a locked one is drawn with the shared locked
    // style. The six lists use the same style names, so the count is right only while a single
    // list draws.
    int openLevels() {
        int open = 0;
        for (int level = 1; level <= kLevelsPerAnimal; ++level) open += styleDrawn("levelstyle" + std::to_string(level));
        return open;
    }
};

class LevelListChoiceTest : public LevelListTest, public ::testing::WithParamInterface<int> {};

TEST_P(LevelListChoiceTest, TheStoredAnimalsListIsTheOnlyOneShown) {
    const int stored = GetParam();
    openFor(stored);
    // A value outside the six leaves the lists as the scene has them: the stag's.
    const int expected = animalFromIndex(stored) ? stored : 0;
    for (int animal = 0; animal < kAnimalCount; ++animal) EXPECT_EQ(shown(animal), animal == expected) << animal;
    EXPECT_TRUE(styleDrawn("menustyle"));
    // The six lists share this style name, so a second active list would show up here as a second
    // match.
    EXPECT_EQ(drawn().findStyle("menustyle").size(), 1u) << "one list draws";
}

INSTANTIATE_TEST_SUITE_P(Stored, LevelListChoiceTest, ::testing::Values(0, 1, 2, 3, 4, 5, 6, -1, 99),
                         [](const ::testing::TestParamInfo<int>& info) {
                             const auto animal = animalFromIndex(info.param);
                             if (animal) return std::string(animalName(*animal));
                             const int v = info.param;
                             // A minus sign is not allowed in a GoogleTest name, so -1 becomes
                             // OutsideMinus1 and 99 becomes Outside99.
                             return (v < 0 ? "OutsideMinus" : "Outside") + std::to_string(v < 0 ? -v : v);
                         });

// Six animals with eight levels give the 48 flags. They are raised first, so a 0 afterwards was
// written by entering the scene.
TEST_F(LevelListTest, EnteringTheSceneWritesZeroToAll48Flags) {
    for (Animal animal : kAllAnimals) {
        for (int level = 1; level <= kLevelsPerAnimal; ++level) engine.prefs().setInt(keys::animalLevelFlag(animal, level), 1);
    }
    engine.prefs().setInt("DuckLevel1", 1);
    // 9 is no animal, which shows that the clearing does not depend on a valid choice.
    openFor(9);
    for (Animal animal : kAllAnimals) {
        for (int level = 1; level <= kLevelsPerAnimal; ++level) {
            EXPECT_EQ(engine.prefs().getInt(keys::animalLevelFlag(animal, level)), 0) << keys::animalLevelFlag(animal, level);
        }
    }
    EXPECT_EQ(engine.prefs().getInt("DuckLevel1"), 1) << "the map's flag of another case is another key";
}

// A stored completion counter and the number of levels it should open. The result stays within 1
// to 8: counter 0 still opens level 1, 4 opens four, and 12 opens no more than eight.
struct OpenCase {
    Animal animal;
    int counter;
    int open;
};
void PrintTo(const OpenCase& c, std::ostream* os) {
    *os << animalName(c.animal) << " with counter " << c.counter << ": " << c.open << " open";
}

class LevelListOpenTest : public LevelListTest, public ::testing::WithParamInterface<OpenCase> {};

TEST_P(LevelListOpenTest, TheCompletionCounterOpensLevelsUpToItself) {
    const OpenCase& c = GetParam();
    engine.prefs().setInt(keys::completionKey(c.animal), c.counter);
    openFor(animalIndex(c.animal));
    EXPECT_EQ(openLevels(), c.open);
    // Open and locked buttons must add up to eight, so counter 4 leaves four locked ones.
    EXPECT_EQ(static_cast<int>(drawn().findStyle("lockedstyle").size()), kLevelsPerAnimal - c.open);
    for (int level = 1; level <= c.open; ++level) EXPECT_TRUE(textDrawn(std::to_string(level))) << level;
}

INSTANTIATE_TEST_SUITE_P(Counters, LevelListOpenTest,
                         ::testing::Values(OpenCase{Animal::stag, 0, 1}, OpenCase{Animal::wolf, 1, 1},
                                           OpenCase{Animal::rabbit, 4, 4}, OpenCase{Animal::boar, 8, 8},
                                           OpenCase{Animal::eagle, 9, 8}, OpenCase{Animal::duck, 12, 8}),
                         [](const ::testing::TestParamInfo<OpenCase>& info) {
                             return std::string(animalName(info.param.animal)) + "Counter" +
                                    std::to_string(info.param.counter);
                         });

TEST_F(LevelListTest, TheWolfsFirstLevelLaunchesItsMissionHalfASecondLater) {
    // Marker values set before the scene opens: Reward and adcount must come through the launch
    // unchanged, while maplevel must drop to 0.
    GUI_ControllerState::Reward = 777;
    GUI_ControllerState::adcount = 3;
    GUI_ControllerState::maplevel = 5;
    openFor(animalIndex(Animal::wolf));
    pressLevel(1);
    EXPECT_EQ(engine.prefs().getInt("Wolflevel1"), 1);
    for (int level = 2; level <= kLevelsPerAnimal; ++level) EXPECT_EQ(engine.prefs().getInt("Wolflevel" + std::to_string(level)), 0);
    EXPECT_EQ(GUI_ControllerState::hint, "Hunt Two Wolf's by sniper gun.");
    EXPECT_EQ(GUI_ControllerState::time_Limit, 23);
    EXPECT_EQ(DragonCounterState::totalanimals, 2);
    EXPECT_EQ(GUI_ControllerState::maplevel, 0) << "the map's progress is not the animal lists'";
    EXPECT_EQ(GUI_ControllerState::Reward, 777);
    EXPECT_EQ(GUI_ControllerState::adcount, 3);
    EXPECT_TRUE(engine.app().busyIndicatorShown());
    EXPECT_EQ(engine.app().busyIndicatorStyle(), BusyIndicatorStyle::small);
    EXPECT_EQ(played("click"), 2) << "once for effects on, once by the launch routine";
    EXPECT_EQ(sceneName(), "LevelSelection");
    // 27 frames, still inside the half second; the 6 frames after it pass the 30th.
    seconds(0.45);
    EXPECT_EQ(sceneName(), "LevelSelection");
    seconds(0.1);
    EXPECT_EQ(sceneName(), "Level4");
}

// No counter is stored, so only level 1 is open. The wait of 1.5 s outlasts both the half-second
// and the one-second launches, so a late load would be noticed.
TEST_F(LevelListTest, ALockedLevelAnswersNothing) {
    openFor(animalIndex(Animal::wolf));
    pressLevel(2);
    seconds(1.5);
    EXPECT_EQ(engine.prefs().getInt("Wolflevel2"), 0);
    EXPECT_FALSE(engine.app().busyIndicatorShown());
    EXPECT_EQ(sceneName(), "LevelSelection");
}

TEST_F(LevelListTest, BoarLevelThreeClearsTheNightWolvesAndLoadsLevelOne) {
    engine.prefs().setInt(keys::completionKey(Animal::boar), 3);
    openFor(animalIndex(Animal::boar));
    // Raised only after the scene is open, because entering it would have cleared them. Wolflevel1
    // is the control: this launch must leave it at 1.
    for (const char* wolf : {"Wolflevel3", "Wolflevel4", "Wolflevel6", "Wolflevel8", "Wolflevel1"}) {
        engine.prefs().setInt(wolf, 1);
    }
    pressLevel(3);
    EXPECT_EQ(engine.prefs().getInt("Boarlevel3"), 1);
    for (const char* wolf : {"Wolflevel3", "Wolflevel4", "Wolflevel6", "Wolflevel8"}) {
        EXPECT_EQ(engine.prefs().getInt(wolf), 0) << wolf;
    }
    EXPECT_EQ(engine.prefs().getInt("Wolflevel1"), 1) << "not a flag of this level";
    seconds(0.55);
    EXPECT_EQ(sceneName(), "Level1");
}

// This launch waits a full second, where the wolf's first level waits half of one: 54 frames are
// still too few, 63 are enough.
TEST_F(LevelListTest, DuckLevelEightAsksForTenDucksInAMinuteAndLoadsASecondLater) {
    engine.prefs().setInt(keys::completionKey(Animal::duck), 8);
    openFor(animalIndex(Animal::duck));
    pressLevel(8);
    EXPECT_EQ(DragonCounterState::totalanimals, 10);
    EXPECT_EQ(GUI_ControllerState::time_Limit, 60);
    seconds(0.9);
    EXPECT_EQ(sceneName(), "LevelSelection");
    seconds(0.15);
    EXPECT_EQ(sceneName(), "Level3");
}

TEST_F(LevelListTest, StagLevelSixOpensLevelSevenAtOnce) {
    engine.prefs().setInt(keys::completionKey(Animal::stag), 6);
    openFor(animalIndex(Animal::stag));
    // The tap itself raises the stored counter from 6 to 7, without waiting for the mission to
    // load or be won.
    pressLevel(6);
    EXPECT_EQ(engine.prefs().getInt("StagLevelCompleted"), 7);
    EXPECT_FALSE(styleDrawn("levelstyle7")) << "the list on show keeps the counter it read when it started";
}

TEST_F(LevelListTest, StagLevelSixNeverLowersTheCounter) {
    // 9 is already above the 7 that this level would write, so the stored value has to stay.
    engine.prefs().setInt(keys::completionKey(Animal::stag), 9);
    openFor(animalIndex(Animal::stag));
    pressLevel(6);
    EXPECT_EQ(engine.prefs().getInt("StagLevelCompleted"), 9);
}

// One way out of a list. The delay is the time in seconds from the tap to the animals scene, and
// it differs between animals: half a second for the rabbit, a whole one for the stag.
struct BackCase {
    Animal animal;
    bool effects;
    float delay;
};
void PrintTo(const BackCase& c, std::ostream* os) {
    *os << animalName(c.animal) << (c.effects ? " with effects" : " without effects") << ", " << c.delay << " s";
}

class LevelListBackTest : public LevelListTest, public ::testing::WithParamInterface<BackCase> {};

TEST_P(LevelListBackTest, TheBackButtonClicksAndLoadsTheAnimalsAfterItsDelay) {
    const BackCase& c = GetParam();
    engine.prefs().setInt(keys::fx, c.effects ? 1 : 0);
    openFor(animalIndex(c.animal));
    pressBack();
    EXPECT_EQ(played("click"), 1) << "the back routine clicks whatever FX holds";
    // With effects on, the indicator is still off right after the tap and appears only by the time
    // the scene has changed.
    EXPECT_EQ(engine.app().busyIndicatorShown(), !c.effects) << "without effects the indicator starts at once";
    // Stops 0.05 s short of the delay, and the next wait goes 0.05 s beyond it: 57 then 63 frames
    // for one second, 27 then 33 for half.
    seconds(c.delay - 0.05);
    EXPECT_EQ(sceneName(), "LevelSelection");
    seconds(0.1);
    EXPECT_EQ(sceneName(), "NewAnimal");
    EXPECT_TRUE(engine.app().busyIndicatorShown());
    EXPECT_EQ(engine.app().busyIndicatorStyle(), BusyIndicatorStyle::small);
}

INSTANTIATE_TEST_SUITE_P(Delays, LevelListBackTest,
                         ::testing::Values(BackCase{Animal::stag, true, 1.0f}, BackCase{Animal::stag, false, 1.0f},
                                           BackCase{Animal::rabbit, true, 0.5f}, BackCase{Animal::duck, false, 1.0f}),
                         [](const ::testing::TestParamInfo<BackCase>& info) {
                             // The stag is listed twice, so the effects setting is needed to keep
                             // the names apart.
                             return std::string(animalName(info.param.animal)) +
                                    (info.param.effects ? "EffectsOn" : "EffectsOff");
                         });

TEST_F(LevelListTest, TheBackKeyLeavesLikeTheBackButton) {
    openFor(animalIndex(Animal::eagle));
    engine.input().keyDown(Key::escape);
    frames(1);
    // 66 frames, longer than either delay the Back button has in the cases above.
    seconds(1.1);
    EXPECT_EQ(sceneName(), "NewAnimal");
}

TEST_F(LevelListTest, ButtonsScaleWithTheScreen) {
    // Twice the default 1024 × 768 in both directions, so positions and sizes must double.
    openFor(animalIndex(Animal::wolf), 2048, 1536);
    const auto level1 = drawn().findStyle("levelstyle1");
    ASSERT_EQ(level1.size(), 1u);
    const Rect design = LevelListScreen::levelButtonRect(1);
    EXPECT_FLOAT_EQ(level1[0].rect.x, design.x * 2);
    EXPECT_FLOAT_EQ(level1[0].rect.width, design.width * 2);
    // The fixture scales the tap as well, so this shows that the clickable area has grown with the
    // drawing.
    pressLevel(1);
    EXPECT_EQ(engine.prefs().getInt("Wolflevel1"), 1);
}

}  // namespace
}  // namespace tl::testing
