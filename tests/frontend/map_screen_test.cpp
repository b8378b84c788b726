// The 25-level map: markers and background by progress, the popups, buying with cash and launching a level.
#include <memory>
#include <ostream>
#include <set>
#include <string>

#include "core/level_counters.hpp"
#include "core/match_state.hpp"
#include "core/mission_catalogue.hpp"
#include "core/pref_keys.hpp"
#include "frontend/frontend_fixture.hpp"
#include "frontend/map_screen.hpp"
#include "platform/audio/audio_source.hpp"

namespace tl::testing {
namespace {

// Opens the level map with chosen progress, cash and effects setting, then taps markers and popup
// buttons. The screen moves from the grid to a level's description, and from there to a launch, a
// success popup that closes by itself, or a warning about cash. Checks read the component's public
// fields, the preferences, the static match state and the latest draw list. Where a popup changes
// what is drawn, an extra frame is needed, because the pass that took the tap may have drawn the
// old view already.
constexpr float W = SelectLevelScript::kDesignWidth;
constexpr float H = SelectLevelScript::kDesignHeight;

GuiStyle named(const std::string& name) {
    GuiStyle style;
    style.name = name;
    return style;
}

// Time limits that differ from the default ones, so a launch shows it reads the scene's.
int sceneTime(int level) { return 100 + level; }

// Fills the map with named styles and textures and its own time limits, so the tests can tell
// which background, marker or button was drawn.
void buildMap(Scene& scene) {
    SceneObject& holder = scene.createObject("LevelMap");
    holder.addComponent<AudioSource>();
    auto& map = holder.addComponent<SelectLevelScript>();
    map.btnaudio = std::make_shared<AudioClip>(AudioClip{"click", 22050, {0.0f}});
    // Pushed in level order, so index 0 belongs to level 1; level 3 gets 103.
    for (int level = 1; level <= kMapLevelCount; ++level) map.LevelTime.push_back(sceneTime(level));
    map.map1 = makeTexture("map1", 1024, 768);
    map.map2 = makeTexture("map2", 1024, 768);
    map.map3 = makeTexture("map3", 1024, 768);
    map.map4 = makeTexture("map4", 1024, 768);
    map.menustyle = named("menustyle");
    map.closestyle = named("closestyle");
    map.playstyle = named("playstyle");
    map.buytyle = named("buytyle");
    map.Labelstyle = named("Labelstyle");
    for (int level = 1; level <= kMapLevelCount; ++level) {
        map.levelstyle[static_cast<size_t>(level - 1)] = named("levelstyle" + std::to_string(level));
    }
}

class MapTest : public FrontendFixture {
protected:
    // The three values are stored before the load, as the map reads its progress only when it
    // opens. Effects are on unless a test turns them off, which also decides whether Back leaves
    // at once.
    void openMap(int lastLevel, int cash = 0, bool effects = true) {
        engine.prefs().setInt(keys::lastLevel, lastLevel);
        engine.prefs().setInt(keys::earnings, cash);
        engine.prefs().setInt(keys::fx, effects ? 1 : 0);
        open("LevelMap", 12, buildMap);
    }
    // Valid only while the map's scene is loaded; after a launch or a way out there is no such
    // component to dereference.
    SelectLevelScript& map() { return *engine.scene().findComponent<SelectLevelScript>(); }
    void pressMarker(int level) { press(SelectLevelScript::markerRect(level), W, H); }
    // Buy and Play share this place, so which one a tap hits depends on whether the level is
    // already unlocked. Tests check the drawn style first where it matters.
    void pressAction() { press(SelectLevelScript::kActionButton, W, H); }
    // The same place serves both views: it closes a description and leaves the map from the grid.
    void pressBack() { press(SelectLevelScript::kBackButton, W, H); }
    // Returns the levels themselves and not a count, so a gap or a wrong marker shows up in the
    // comparison with upTo().
    std::set<int> markersShown() {
        std::set<int> shown;
        for (int level = 1; level <= kMapLevelCount; ++level) {
            if (styleDrawn("levelstyle" + std::to_string(level))) shown.insert(level);
        }
        return shown;
    }
    int cash() { return engine.prefs().getInt(keys::earnings); }
};

// The levels 1 to last, the shape that progress gives the markers.
std::set<int> upTo(int last) {
    std::set<int> levels;
    for (int level = 1; level <= last; ++level) levels.insert(level);
    return levels;
}

// Stored progress with the highest marker and the background it should give. Progress n shows
// markers 1 to n - 1, but at least 1 and at most 25: 0 gives 1, 7 gives 6 and 40 gives 25. The
// background changes at 7, 17 and 22, so the cases sit on both sides of those steps.
struct MarkerCase {
    int lastLevel;
    int markers;
    const char* background;
};
void PrintTo(const MarkerCase& c, std::ostream* os) {
    *os << "LastLevel " << c.lastLevel << ": markers 1-" << c.markers << " on " << c.background;
}

class MapMarkerTest : public MapTest, public ::testing::WithParamInterface<MarkerCase> {};

TEST_P(MapMarkerTest, ProgressShowsTheMarkersBelowItAndPicksTheMap) {
    const MarkerCase& c = GetParam();
    openMap(c.lastLevel);
    EXPECT_EQ(markersShown(), upTo(c.markers));
    // The background is found by its texture name, so the test does not depend on where it is
    // drawn.
    EXPECT_FALSE(drawn().findTexture(c.background).empty());
    EXPECT_TRUE(textDrawn("Select Level"));
    EXPECT_TRUE(styleDrawn("menustyle"));
}

INSTANTIATE_TEST_SUITE_P(Progress, MapMarkerTest,
                         ::testing::Values(MarkerCase{0, 1, "map1"}, MarkerCase{3, 2, "map1"},
                                           MarkerCase{5, 4, "map1"}, MarkerCase{6, 5, "map1"},
                                           MarkerCase{7, 6, "map2"}, MarkerCase{16, 15, "map2"},
                                           MarkerCase{17, 16, "map3"}, MarkerCase{21, 20, "map3"},
                                           MarkerCase{22, 21, "map4"}, MarkerCase{26, 25, "map4"},
                                           MarkerCase{40, 25, "map4"}),
                         [](const ::testing::TestParamInfo<MarkerCase>& info) {
                             return "LastLevel" + std::to_string(info.param.lastLevel);
                         });

TEST_F(MapTest, AMarkerOpensItsDescriptionInTheSamePass) {
    openMap(10, 5000);
    // The next checks read the releasing pass, in which the grid and the new description were both
    // drawn.
    pressMarker(7);
    EXPECT_TRUE(map().leveldes);
    EXPECT_EQ(map().levelchoose, 7);
    EXPECT_TRUE(textDrawn("Level 7"));
    EXPECT_TRUE(textDrawn("Hunt Two Wolf's by Sniper Gun."));
    EXPECT_TRUE(textDrawn("Reward : 1200."));
    EXPECT_TRUE(textDrawn("$ 1200"));
    // The limit is 107 here, taken from the scene's list; the text puts it after the colon as it
    // is, without turning it into minutes.
    EXPECT_TRUE(textDrawn("00 : " + std::to_string(sceneTime(7))));
    EXPECT_TRUE(textDrawn(" 2200")) << "the Buy button shows the price";
    EXPECT_TRUE(styleDrawn("levelstyle1")) << "the grid drew before the press in that pass";
    frames(1);
    EXPECT_TRUE(textDrawn("Level 7"));
    EXPECT_FALSE(styleDrawn("levelstyle1")) << "the grid is gone";
}

// The cases sit at the two borders: 2 is wide and 3 narrow, 18 narrow and 19 wide.
TEST_F(MapTest, TheSecondDescriptionLineIsWideForTheFirstAndLastLevels) {
    struct Case {
        int level;
        float width;
    };
    openMap(26, 0);
    for (const Case c : {Case{1, 740}, Case{2, 740}, Case{3, 600}, Case{18, 600}, Case{19, 740}, Case{25, 740}}) {
        // The popup is set through its fields instead of a tap, so one open map can serve six
        // levels; the frame that follows draws it.
        map().leveldes = true;
        map().levelchoose = c.level;
        frames(1);
        const auto line = drawn().findText("Complete in time to get more reward.");
        ASSERT_EQ(line.size(), 1u) << c.level;
        EXPECT_FLOAT_EQ(line[0].rect.width, c.width) << c.level;
    }
}

// No purchase is stored for level 1, yet it must offer Play and not Buy.
TEST_F(MapTest, LevelOneAlwaysPlaysEvenOnAFreshInstall) {
    openMap(0);
    pressMarker(1);
    EXPECT_TRUE(styleDrawn("playstyle"));
    EXPECT_FALSE(styleDrawn("buytyle"));
}

TEST_F(MapTest, BuyingLevelThreeTakesItsPriceAndStoresThePurchase) {
    openMap(5, 5000);
    pressMarker(3);
    ASSERT_TRUE(styleDrawn("buytyle"));
    // 5000 less the price of 1200 leaves 3800, which must appear both in the preferences and in
    // the map's own coin field.
    pressAction();
    EXPECT_EQ(cash(), 5000 - 1200);
    EXPECT_EQ(engine.prefs().getInt("Level3"), 1);
    EXPECT_EQ(map().coin, 3800);
    EXPECT_TRUE(map().buypopup);
    EXPECT_TRUE(textDrawn("Level unlocked successfully."));
    frames(1);
    EXPECT_FALSE(textDrawn("Level 3")) << "the description hides behind the success popup";
    // The popup lasts about two seconds: after 114 more frames it is still up, and 12 further ones
    // take it past the end.
    seconds(1.9);
    EXPECT_TRUE(map().buypopup);
    seconds(0.2);
    EXPECT_FALSE(map().buypopup);
    EXPECT_TRUE(textDrawn("Level 3")) << "the same level's description returns";
    EXPECT_TRUE(styleDrawn("playstyle")) << "now with its Play button";
    // Closing it at once keeps it closed.
    pressBack();
    // Longer than the popup's two seconds, so a timer left over from the purchase would have
    // reopened the description by now.
    seconds(2.5);
    EXPECT_FALSE(map().leveldes);
    EXPECT_TRUE(styleDrawn("levelstyle3"));
}

// Cash against a price of 1000. Exactly 1000 is refused and 1001 is accepted, leaving 1. The gun
// shop differs, since there cash equal to the price is enough.
struct CashCase {
    int cash;
    bool bought;
};
void PrintTo(const CashCase& c, std::ostream* os) { *os << c.cash << " cash for level 2's 1000"; }

class MapPurchaseTest : public MapTest, public ::testing::WithParamInterface<CashCase> {};

TEST_P(MapPurchaseTest, TheCashMustExceedThePrice) {
    const CashCase& c = GetParam();
    openMap(5, c.cash);
    pressMarker(2);
    pressAction();
    EXPECT_EQ(engine.prefs().getInt("Level2"), c.bought ? 1 : 0);
    EXPECT_EQ(cash(), c.bought ? c.cash - 1000 : c.cash);
    // The warning and the success popup exclude each other, so both flags are checked in each
    // case.
    EXPECT_EQ(map().coinbox, !c.bought);
    EXPECT_EQ(map().buypopup, c.bought);
    EXPECT_EQ(textDrawn("You have insufficent cash."), !c.bought);
}

INSTANTIATE_TEST_SUITE_P(Cash, MapPurchaseTest,
                         ::testing::Values(CashCase{0, false}, CashCase{999, false}, CashCase{1000, false},
                                           CashCase{1001, true}, CashCase{20000, true}),
                         [](const ::testing::TestParamInfo<CashCase>& info) {
                             return "Cash" + std::to_string(info.param.cash);
                         });

TEST_F(MapTest, TooLittleCashChangesNothingAndTheWarningLeadsBackToTheGrid) {
    // 1100 is short of level 3's price of 1200.
    openMap(5, 1100);
    pressMarker(3);
    pressAction();
    EXPECT_EQ(cash(), 1100);
    EXPECT_EQ(engine.prefs().getInt("Level3"), 0);
    EXPECT_EQ(sceneName(), "LevelMap");
    frames(1);
    EXPECT_FALSE(textDrawn("Level 3")) << "the warning replaces the description";
    EXPECT_TRUE(textDrawn("You have insufficent cash."));
    press(SelectLevelScript::kCloseButton, W, H);
    // Closing the warning also gives up the level, so this pass draws the grid and not the
    // description.
    frames(1);
    EXPECT_FALSE(map().coinbox);
    EXPECT_FALSE(map().leveldes);
    EXPECT_TRUE(styleDrawn("levelstyle3"));
}

TEST_F(MapTest, PlayWritesTheFlagGroupAndTheMatchStateAndLoadsTheScene) {
    // Level3 marks the purchase and so brings up Play. The two night flags and adcount are raised
    // so that their later zeros can only come from the launch or the opening.
    engine.prefs().setInt("Level3", 1);
    engine.prefs().setInt("Staglevel1Night", 1);
    engine.prefs().setInt("Ducklevel1Night", 1);
    GUI_ControllerState::adcount = 4;
    openMap(5, 100);
    pressMarker(3);
    ASSERT_TRUE(styleDrawn("playstyle"));
    press(SelectLevelScript::kActionButton, W, H);
    EXPECT_EQ(engine.prefs().getInt("DuckLevel1"), 1);
    EXPECT_EQ(engine.prefs().getInt("Staglevel1Night"), 0);
    EXPECT_EQ(engine.prefs().getInt("Ducklevel1Night"), 0);
    EXPECT_EQ(GUI_ControllerState::adcount, 0);
    // 103, the scene's own limit for level 3.
    EXPECT_EQ(GUI_ControllerState::time_Limit, sceneTime(3));
    EXPECT_EQ(GUI_ControllerState::Reward, 600);
    EXPECT_EQ(GUI_ControllerState::hint, "Hunt One Flying Duck by sniper gun.");
    EXPECT_EQ(DragonCounterState::totalanimals, 1);
    EXPECT_EQ(GUI_ControllerState::maplevel, 3) << "so a win raises the map's progress";
    EXPECT_EQ(engine.app().busyIndicatorStyle(), BusyIndicatorStyle::large);
    EXPECT_EQ(played("click"), 0) << "a launch plays no click";
    // There is no delay to wait out, unlike in the animal lists, so the component is gone by now
    // and map() must not be called.
    EXPECT_EQ(sceneName(), "Level3") << "loaded at the end of the pressing frame";
    EXPECT_EQ(cash(), 100);
}

// The night flag is the contrast: it survives the opening, and only a launch rewrites it.
TEST_F(MapTest, OpeningTheMapClearsTheAnimalListsLevelFlags) {
    engine.prefs().setInt("Staglevel1", 1);
    engine.prefs().setInt("Wolflevel7", 1);
    engine.prefs().setInt("RabbitLevel3", 1);
    engine.prefs().setInt("Ducklevel1Night", 1);
    openMap(5, 100);
    EXPECT_EQ(engine.prefs().getInt("Staglevel1"), 0);
    EXPECT_EQ(engine.prefs().getInt("Wolflevel7"), 0);
    EXPECT_EQ(engine.prefs().getInt("RabbitLevel3"), 0);
    EXPECT_EQ(engine.prefs().getInt("Ducklevel1Night"), 1) << "the map's own flags wait for a Play button";
}

TEST_F(MapTest, LevelEightStartsTheSmallBusyIndicator) {
    engine.prefs().setInt("Level8", 1);
    openMap(10);
    pressMarker(8);
    press(SelectLevelScript::kActionButton, W, H);
    // Level 3 starts the large indicator, so the style depends on the level.
    EXPECT_EQ(engine.app().busyIndicatorStyle(), BusyIndicatorStyle::small);
    EXPECT_EQ(sceneName(), "Level8");
    // Staglevel1 belongs to the flags cleared on opening, so the 1 was written by the launch.
    EXPECT_EQ(engine.prefs().getInt("Staglevel1"), 1);
}

TEST_F(MapTest, TheBackButtonWithEffectsClicksAndLeavesASecondLater) {
    openMap(0, 0, true);
    pressBack();
    EXPECT_EQ(played("click"), 1);
    // The indicator waits as well: it is off after the tap and is found in its large style once
    // the menu has loaded.
    EXPECT_FALSE(engine.app().busyIndicatorShown());
    seconds(0.95);
    EXPECT_EQ(sceneName(), "LevelMap");
    seconds(0.1);
    EXPECT_EQ(sceneName(), "Newmenu");
    EXPECT_EQ(engine.app().busyIndicatorStyle(), BusyIndicatorStyle::large);
}

// Without a click to wait for, the menu loads within the frames of the tap itself.
TEST_F(MapTest, TheBackButtonWithoutEffectsLeavesAtOnce) {
    openMap(0, 0, false);
    pressBack();
    EXPECT_EQ(played("click"), 0);
    EXPECT_EQ(sceneName(), "Newmenu");
    EXPECT_EQ(engine.app().busyIndicatorStyle(), BusyIndicatorStyle::large);
}

TEST_F(MapTest, TheDescriptionsBackButtonReturnsToTheGrid) {
    openMap(5);
    pressMarker(4);
    pressBack();
    frames(1);
    EXPECT_FALSE(map().leveldes);
    EXPECT_EQ(sceneName(), "LevelMap");
    // Progress 5 gives markers 1 to 4, so the grid is back complete.
    EXPECT_EQ(markersShown(), upTo(4));
}

TEST_F(MapTest, TheBackKeyClosesThePopupThenLeaves) {
    // Effects are off so that the second key press leaves at once; with them on the menu would
    // come a second later.
    openMap(5, 0, false);
    pressMarker(2);
    engine.input().keyDown(Key::escape);
    frames(1);
    EXPECT_FALSE(map().leveldes);
    EXPECT_EQ(sceneName(), "LevelMap");
    // Sent again with no release in between, and it must still count as a new press.
    engine.input().keyDown(Key::escape);
    frames(1);
    EXPECT_EQ(sceneName(), "Newmenu");
}

TEST_F(MapTest, ProgressIsReadOnceWhenTheMapOpens) {
    openMap(3);
    // 26 would show all 25 markers if the map read it again; it must keep the two it got from
    // progress 3.
    engine.prefs().setInt(keys::lastLevel, 26);
    frames(1);
    EXPECT_EQ(markersShown(), upTo(2));
}

}  // namespace
}  // namespace tl::testing
