// The level lists, the map and the gun shop as the game builds them, on three screens: no button off screen or under another.
#include <functional>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>

#include "frontend/gun_shop.hpp"
#include "frontend/map_screen.hpp"
#include "platform/scene/engine.hpp"
#include "platform/state/shared_state.hpp"
#include "scenes/scene_catalog.hpp"

namespace tl::testing {
namespace {

// Opens the level lists, the map and the gun shop in 31 states on three screen sizes, 93 cases in
// all, and inspects the buttons that were actually drawn. A state is described by data: the scene,
// the preferences stored before it loads, and an optional action applied to the running scene. The
// test follows that order, runs two more frames and then takes the buttons from the draw list,
// checking each against the screen edges and each pair for overlap.
struct ScreenSize {
    int width;
    int height;
};
void PrintTo(const ScreenSize& s, std::ostream* os) { *os << s.width << "x" << s.height; }

/// One screen in one state: the scene, what is stored before it opens, what is set once it runs.
struct ScreenState {
    // Part of the test's name, so letters, digits and underscores only. The test also recognises
    // the one state without buttons by it.
    std::string name;
    const char* scene;
    std::vector<std::pair<const char*, int>> prefs;
    // May be empty, in which case the scene is left as it opened.
    std::function<void(Engine&)> then;
};
void PrintTo(const ScreenState& s, std::ostream* os) { *os << s.name; }

// Dereferences the lookup unchecked, so the map scene has to be the loaded one; the same goes for
// the shop below.
SelectLevelScript& map(Engine& engine) { return *engine.scene().findComponent<SelectLevelScript>(); }
Gun_Select& shop(Engine& engine) { return *engine.scene().findComponent<Gun_Select>(); }

// Returns an action to run later. The level is captured by value because this call has long
// returned by then.
std::function<void(Engine&)> describe(int level) {
    return [level](Engine& engine) {
        map(engine).leveldes = true;
        map(engine).levelchoose = level;
    };
}
std::function<void(Engine&)> showRifle(int rifle) {
    return [rifle](Engine& engine) { shop(engine).no = rifle; };
}

std::vector<ScreenState> states() {
    std::vector<ScreenState> all;
    const char* animals[] = {"Stag", "Rabbit", "Wolf", "Boar", "Eagle", "Duck"};
    // Must keep the order of the names above: the same index picks the name, the counter's key and
    // the stored SelectedAnimal.
    const char* counters[] = {"StagLevelCompleted", "RabbitLevelCompleted", "WolfLevelCompleted",
                              "BoarLevelCompleted", "EagleLevelCompleted", "DuckLevelCompleted"};
    for (int animal = 0; animal < 6; ++animal) {
        // Three amounts of progress for each list, giving 18 states with names such as
        // StagListOpenTo4.
        for (int counter : {0, 4, 9}) {
            all.push_back({std::string(animals[animal]) + "ListOpenTo" + std::to_string(counter), "LevelSelection",
                           {{"SelectedAnimal", animal}, {counters[animal], counter}}, {}});
        }
    }
    all.push_back({"MapFreshInstall", "LevelMap", {}, {}});
    all.push_back({"MapAllMarkers", "LevelMap", {{"LastLevel", 26}}, {}});
    all.push_back({"MapDescriptionPlay", "LevelMap", {{"LastLevel", 26}}, describe(1)});
    all.push_back({"MapDescriptionBuy", "LevelMap", {{"LastLevel", 26}}, describe(19)});
    all.push_back({"MapCashWarning", "LevelMap", {{"LastLevel", 26}},
                   [](Engine& engine) { map(engine).coinbox = true; }});
    all.push_back({"MapUnlockSuccess", "LevelMap", {{"LastLevel", 26}},
                   [](Engine& engine) { map(engine).buypopup = true; }});
    for (int rifle = 1; rifle <= 7; ++rifle) {
        all.push_back({"ShopRifle" + std::to_string(rifle), "GunSelection", {{"Gun", 1}, {"Gun3", 1}}, showRifle(rifle)});
    }
    return all;
}

// Rects must intrude by more than a hundredth of a pixel to count, so rounding in the scaling does
// not fail neighbours that touch: one ending at 100.005 and one starting at 100 are still apart.
bool overlap(const Rect& a, const Rect& b) {
    constexpr float kTouching = 0.01f;
    return a.x + kTouching < b.xMax() && b.x + kTouching < a.xMax() && a.y + kTouching < b.yMax() &&
           b.y + kTouching < a.yMax();
}

std::string describeRect(const DrawCommand& c) {
    return c.styleName + " (" + std::to_string(c.rect.x) + ", " + std::to_string(c.rect.y) + ", " +
           std::to_string(c.rect.width) + ", " + std::to_string(c.rect.height) + ")";
}

class ScreenLayoutTest : public ::testing::TestWithParam<std::tuple<ScreenState, ScreenSize>> {
protected:
    void SetUp() override { SharedStateRegistry::instance().resetAll(); }
    void TearDown() override { SharedStateRegistry::instance().resetAll(); }
};

TEST_P(ScreenLayoutTest, EveryButtonIsOnScreenAndClearOfTheOthers) {
    const auto& [state, size] = GetParam();
    Engine engine;
    registerScenes(engine.scenes());
    // Size and preferences are set before the load, so the scene finds them when it starts.
    engine.input().setScreenSize(size.width, size.height);
    for (const auto& [key, value] : state.prefs) engine.prefs().setInt(key, value);
    ASSERT_TRUE(engine.loadSceneNow(state.scene));
    // The scene gets one frame before the action, so its start-up is over and cannot overwrite
    // what the action sets.
    engine.frame(1.0f / 60.0f);
    if (state.then) state.then(engine);
    // Two frames: the state settles in the first, the second draws only what stays.
    engine.frame(1.0f / 60.0f);
    engine.frame(1.0f / 60.0f);

    std::vector<DrawCommand> buttons;
    for (const DrawCommand& c : engine.gui().drawList().inRenderOrder()) {
        if (c.kind == DrawKind::button) buttons.push_back(c);
    }
    // The unlock success has no buttons; every other state has some.
    ASSERT_FALSE(engine.gui().drawList().empty());
    // An empty list would pass the loops below without checking anything.
    if (state.name != "MapUnlockSuccess") {
        ASSERT_FALSE(buttons.empty());
    }
    const float w = static_cast<float>(size.width);
    const float h = static_cast<float>(size.height);
    for (const DrawCommand& b : buttons) {
        // The same hundredth of a pixel is allowed at each edge of the screen.
        EXPECT_GE(b.rect.x, -0.01f) << describeRect(b);
        EXPECT_GE(b.rect.y, -0.01f) << describeRect(b);
        EXPECT_LE(b.rect.xMax(), w + 0.01f) << describeRect(b);
        EXPECT_LE(b.rect.yMax(), h + 0.01f) << describeRect(b);
    }
    for (size_t i = 0; i < buttons.size(); ++i) {
        // Starting at i + 1 visits each pair once and never compares a button with itself.
        for (size_t j = i + 1; j < buttons.size(); ++j) {
            EXPECT_FALSE(overlap(buttons[i].rect, buttons[j].rect))
                << describeRect(buttons[i]) << " and " << describeRect(buttons[j]);
        }
    }
}

// Three shapes from squarest to widest: 4:3, 16:9 and 20:9.
const ScreenSize kSizes[] = {{1024, 768}, {1280, 720}, {2400, 1080}};

using LayoutCase = std::tuple<ScreenState, ScreenSize>;

// Joins both halves of the case, as in MapAllMarkersAt1280x720; the names stay unique as long as
// the state names do.
std::string layoutCaseName(const ::testing::TestParamInfo<LayoutCase>& info) {
    const ScreenSize& size = std::get<1>(info.param);
    return std::get<0>(info.param).name + "At" + std::to_string(size.width) + "x" + std::to_string(size.height);
}

INSTANTIATE_TEST_SUITE_P(Screens, ScreenLayoutTest,
                         ::testing::Combine(::testing::ValuesIn(states()), ::testing::ValuesIn(kSizes)),
                         layoutCaseName);

}  // namespace
}  // namespace tl::testing
