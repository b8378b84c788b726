// The menu screens at phone, laptop and design sizes: every button on screen and none under another; scene names the menus only mention.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <tuple>
#include <vector>

#include "frontend/carousel_gui.hpp"
#include "frontend/menu_script.hpp"
#include "platform/scene/engine.hpp"
#include "platform/state/shared_state.hpp"
#include "scenes/scene_catalog.hpp"

namespace tl {
namespace {

// Loads each menu scene at three screen sizes, brings it into the wanted state with real key and
// pointer input, and then measures the buttons found in the last frame's draw list. The screen
// size has to be set before the scene loads, and enough frames must pass for the state to be
// reached before anything is measured. A second group of tests asks for scene names the catalogue
// does not hold and expects a warning and an unchanged menu. The last test checks two scenes by
// their build index. Shared state is reset around every test, as the scenes leave values in it.
constexpr float kFrame = 1.0f / 60.0f;

// These are states to reach, not scenes: five of them are spread over two scenes, and show knows
// the way to each.
enum class Screen { menu, exitDialogue, carouselStag, carouselWolf, carouselDuck };

struct ScreenCase {
    const char* name;
    Screen screen;
    const char* scene;
    /// Buttons the screen shows, screen-layer controls included.
    size_t buttons;
};
struct SizeCase {
    const char* name;
    int width;
    int height;
};
// The test framework finds these overloads by argument type and prints the short name in place of
// the raw bytes of the struct.
void PrintTo(const ScreenCase& c, std::ostream* os) { *os << c.name; }
void PrintTo(const SizeCase& c, std::ostream* os) { *os << c.width << "x" << c.height; }

// The button counts are exact. A button that failed to appear would otherwise pass the layout
// checks unseen, as nothing would be there to measure.
constexpr ScreenCase kScreens[] = {
    {"Menu", Screen::menu, "Newmenu", 7},
    {"ExitDialogue", Screen::exitDialogue, "Newmenu", 3},
    {"CarouselStag", Screen::carouselStag, "NewAnimal", 3},
    {"CarouselWolf", Screen::carouselWolf, "NewAnimal", 4},
    {"CarouselDuck", Screen::carouselDuck, "NewAnimal", 3},
};
// The shapes are 4:3, 16:9 and 20:9, so a layout that only fits the design shape fails on the
// wider ones.
constexpr SizeCase kSizes[] = {{"Design1024x768", 1024, 768}, {"Laptop1280x720", 1280, 720}, {"Phone2400x1080", 2400, 1080}};

// The comparisons are strict, so two buttons that share an edge do not overlap: one ending at x =
// 100 and one starting there are fine.
bool overlap(const Rect& a, const Rect& b) {
    return a.x < b.xMax() && b.x < a.xMax() && a.y < b.yMax() && b.y < a.yMax();
}

// Falls back from the style name to the texture name and then to "?", because a screen-layer
// control may have no style.
std::string describe(const DrawCommand& c) {
    return (c.styleName.empty() ? (c.texture ? c.texture->name : std::string("?")) : c.styleName) + " at (" +
           std::to_string(c.rect.x) + ", " + std::to_string(c.rect.y) + ", " + std::to_string(c.rect.width) + ", " +
           std::to_string(c.rect.height) + ")";
}

class FrontEndLayout : public ::testing::TestWithParam<std::tuple<ScreenCase, SizeCase>> {
protected:
    // The scenes are registered but none is loaded here, since the size of the screen comes from
    // the test's parameter and must be known first.
    void SetUp() override {
        SharedStateRegistry::instance().resetAll();
        registerScenes(engine.scenes());
    }
    void TearDown() override { SharedStateRegistry::instance().resetAll(); }

    void frames(int count) {
        for (int i = 0; i < count; ++i) engine.frame(kFrame);
    }
    /// Presses the carousel's right arrow, a rect of its 1024 × 768 design space.
    void stepRight() {
        // Width and height are scaled separately. On the 2400 × 1080 screen the design point
        // (950.5, 384) becomes about (2227.7, 540).
        const Vec2 centre{(1024.0f - 100 + 26.5f) * engine.input().screenWidth() / 1024.0f,
                          384.0f * engine.input().screenHeight() / 768.0f};
        engine.input().pointerDown(1, centre);
        frames(1);
        engine.input().pointerUp(1, centre);
        frames(1);
    }
    // Expects a freshly loaded scene, as the steps are counted from its first frame.
    void show(Screen screen) {
        switch (screen) {
            case Screen::menu: frames(180); break;  // every button has slid in
            case Screen::exitDialogue:
                frames(180);
                // The menu is given its full three seconds before the key goes down, and two more
                // frames follow for the dialogue to replace the menu's buttons.
                engine.input().keyDown(Key::escape);
                frames(2);
                break;
            case Screen::carouselStag: frames(2); break;
            case Screen::carouselWolf:
                // The carousel needs a frame of its own before it can take a press on its arrow.
                frames(1);
                // The number of steps picks the animal: none for the stag, two for the wolf, five
                // for the duck. A change in the order of the carousel has to be followed here.
                stepRight();
                stepRight();
                frames(1);
                break;
            case Screen::carouselDuck:
                frames(1);
                for (int i = 0; i < 5; ++i) stepRight();
                frames(1);
                break;
        }
    }
    /// GUI buttons and screen-layer controls of the last frame.
    std::vector<DrawCommand> buttons() {
        // Other kinds of drawing, such as backgrounds, are left out, because buttons lie over them
        // on purpose and would be reported as overlapping.
        std::vector<DrawCommand> found;
        for (const DrawCommand& c : engine.gui().drawList().inRenderOrder()) {
            if (c.kind == DrawKind::button || c.kind == DrawKind::screenTexture) found.push_back(c);
        }
        return found;
    }

    Engine engine;
};

TEST_P(FrontEndLayout, EveryButtonIsOnScreenAndNoneLiesUnderAnother) {
    const auto& [screen, size] = GetParam();
    engine.input().setScreenSize(size.width, size.height);
    ASSERT_TRUE(engine.loadSceneNow(screen.scene));
    show(screen.screen);
    // The input sent by show must not have led away to another scene, or the wrong buttons would
    // be measured.
    ASSERT_EQ(engine.scene().name(), screen.scene);

    const std::vector<DrawCommand> shown = buttons();
    // Stops the test on a wrong count, since the checks that follow only make sense for the full
    // set.
    ASSERT_EQ(shown.size(), screen.buttons);
    const float w = static_cast<float>(size.width);
    const float h = static_cast<float>(size.height);
    // Scaling from the design size leaves small rounding errors, so an edge may pass the border by
    // a hundredth of a pixel.
    constexpr float slack = 0.01f;
    for (const DrawCommand& b : shown) {
        EXPECT_GT(b.rect.width, 0.0f) << describe(b);
        EXPECT_GT(b.rect.height, 0.0f) << describe(b);
        EXPECT_GE(b.rect.x, -slack) << describe(b) << " leaves the screen on the left";
        EXPECT_GE(b.rect.y, -slack) << describe(b) << " leaves the screen at the top";
        EXPECT_LE(b.rect.xMax(), w + slack) << describe(b) << " leaves the screen on the right";
        EXPECT_LE(b.rect.yMax(), h + slack) << describe(b) << " leaves the screen at the bottom";
        // Big enough for a finger on a phone held sideways.
        EXPECT_GE(std::min(b.rect.width, b.rect.height), 48.0f) << describe(b);
    }
    // Starting j after i looks at each pair once and never sets a button against itself; the
    // menu's 7 buttons make 21 pairs.
    for (size_t i = 0; i < shown.size(); ++i) {
        for (size_t j = i + 1; j < shown.size(); ++j) {
            EXPECT_FALSE(overlap(shown[i].rect, shown[j].rect)) << describe(shown[i]) << " overlaps " << describe(shown[j]);
        }
    }
}

// Five screens times three sizes give fifteen tests.
INSTANTIATE_TEST_SUITE_P(Scenes, FrontEndLayout, ::testing::Combine(::testing::ValuesIn(kScreens), ::testing::ValuesIn(kSizes)),
                         [](const ::testing::TestParamInfo<std::tuple<ScreenCase, SizeCase>>& info) {
                             // Test names may hold only letters, digits and underscores, so the
                             // parts are joined as in "Menu_Design1024x768".
                             return std::string(std::get<0>(info.param).name) + "_" + std::get<1>(info.param).name;
                         });

// Scenes that only minor widgets name are not part of this game: asking for one logs a line and nothing loads.
class UnregisteredScene : public ::testing::TestWithParam<const char*> {};

TEST_P(UnregisteredScene, LogsAClearLineAndTheMenuStays) {
    // There is no fixture code to do it here, so the test resets the shared state itself at both
    // ends.
    SharedStateRegistry::instance().resetAll();
    Engine engine;
    registerScenes(engine.scenes());
    ASSERT_TRUE(engine.loadSceneNow("Newmenu"));
    EXPECT_FALSE(engine.hasScene(GetParam()));
    engine.frame(kFrame);
    // Unlike loadSceneNow above, the request is followed by a frame before anything is checked, so
    // a load put off until then would show up.
    engine.loadScene(GetParam());
    engine.frame(kFrame);
    EXPECT_EQ(engine.scene().name(), "Newmenu");
    EXPECT_NE(engine.scene().findComponent<MenuScript>(), nullptr) << "the menu was not rebuilt either";
    // The whole text is compared, so rewording the engine's warning means changing it here too.
    const std::string expected = std::string("scene \"") + GetParam() + "\" is not registered; nothing loads";
    bool found = false;
    // Searches the whole log, as other lines may stand before or after the warning; the level has
    // to match as well as the text.
    for (const LogLine& line : engine.log().lines()) found = found || (line.level == LogLevel::warning && line.text == expected);
    EXPECT_TRUE(found) << expected;
    SharedStateRegistry::instance().resetAll();
}

// "Menu" is close to the registered "Newmenu" but must not be taken for it.
INSTANTIATE_TEST_SUITE_P(Scenes, UnregisteredScene, ::testing::Values("Menu", "Levels", "mainmenu", "Game"),
                         [](const ::testing::TestParamInfo<const char*>& info) { return std::string(info.param); });

TEST(SceneCatalog, TheMenuAndTheAnimalChoiceHaveTheirBuildIndices) {
    SharedStateRegistry::instance().resetAll();
    Engine engine;
    registerScenes(engine.scenes());
    // Loads by number instead of by name; index 0 has to be the menu.
    ASSERT_TRUE(engine.loadSceneNow(0));
    EXPECT_EQ(engine.scene().name(), "Newmenu");
    EXPECT_NE(engine.scene().findComponent<MenuScript>(), nullptr);
    // The second load goes through the same engine, so the menu also has to give way to the new
    // scene.
    ASSERT_TRUE(engine.loadSceneNow(9));
    EXPECT_EQ(engine.scene().name(), "NewAnimal");
    EXPECT_NE(engine.scene().findComponent<TestAnimalSel>(), nullptr);
    SharedStateRegistry::instance().resetAll();
}

}  // namespace
}  // namespace tl
