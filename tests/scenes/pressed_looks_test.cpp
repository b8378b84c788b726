// Every picture button on the menus, the shop, the level lists and the level HUD shows a pressed look while
// a finger holds it: a different picture, the held look the build makes from the button's own UI art; and
// every nine-sliced background there keeps its corners round, its borders fitting its rect.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "core/level_counters.hpp"
#include "core/match_state.hpp"
#include "platform/scene/engine.hpp"
#include "platform/state/shared_state.hpp"
#include "scenes/scene_catalog.hpp"

namespace tl {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

struct Stage {
    const char* name;
    const char* scene;
    int frames;
    /// Buttons (by style name) tapped in turn to reach the screen, each followed by 40 frames.
    std::vector<const char*> taps;
    bool escape = false;
    /// A level's pref flag; a level stage also gets a mission to play, so a started run stays live.
    const char* flag = nullptr;
};
void PrintTo(const Stage& s, std::ostream* os) { *os << s.name; }

const Stage kStages[] = {
    {"Menu", "Newmenu", 180, {}},
    {"ExitDialogue", "Newmenu", 180, {}, true},
    {"AnimalChoice", "NewAnimal", 2, {}},
    {"AnimalChoiceNext", "NewAnimal", 2, {"RightArrowStyle"}},
    {"LevelSelection", "LevelSelection", 60, {}},
    {"GunShop", "GunSelection", 60, {}},
    {"GunShopNext", "GunSelection", 60, {"nextbtn"}},
    {"LevelMap", "LevelMap", 60, {}},
    {"LevelMapEntry", "LevelMap", 60, {"levelstyle1"}},
    {"Settings", "Settings", 60, {}},
    {"LevelStart", "Level2", 2, {}, false, "RabbitLevel3"},
    {"NightLevelPlaying", "Level2", 2, {"startstyle"}, false, "RabbitLevel3"},
    {"LevelPaused", "Level2", 2, {"startstyle", "pausebtn"}, false, "RabbitLevel3"},
};

std::vector<DrawCommand> pictureButtons(Engine& engine) {
    std::vector<DrawCommand> found;
    for (const DrawCommand& c : engine.gui().drawList().inRenderOrder()) {
        if (c.kind == DrawKind::button && c.texture) found.push_back(c);
    }
    return found;
}

Vec2 centre(const Rect& r) { return {r.x + r.width / 2, r.y + r.height / 2}; }

void frames(Engine& engine, int count) {
    for (int i = 0; i < count; ++i) engine.frame(kFrame);
}

/// A fresh game showing the stage's screen, nothing held.
std::unique_ptr<Engine> reach(const Stage& stage) {
    SharedStateRegistry::instance().resetAll();
    auto engine = std::make_unique<Engine>();
    engine->input().setScreenSize(1024, 768);
    registerScenes(engine->scenes());
    if (stage.flag) {
        engine->prefs().setInt(stage.flag, 1);
        GUI_ControllerState::time_Limit = 60;
        DragonCounterState::totalanimals = 50;
    }
    EXPECT_TRUE(engine->loadSceneNow(stage.scene));
    frames(*engine, stage.frames);
    if (stage.escape) {
        engine->input().keyDown(Key::escape);
        frames(*engine, 2);
    }
    for (const char* tap : stage.taps) {
        bool tapped = false;
        for (const DrawCommand& c : pictureButtons(*engine)) {
            if (c.styleName != tap) continue;
            engine->input().pointerDown(1, centre(c.rect));
            frames(*engine, 1);
            engine->input().pointerUp(1, centre(c.rect));
            frames(*engine, 40);
            tapped = true;
            break;
        }
        EXPECT_TRUE(tapped) << "no button " << tap << " to reach " << stage.name;
    }
    return engine;
}

std::string describe(const DrawCommand& c) {
    return c.styleName + " (" + c.texture->name + ") at (" + std::to_string(c.rect.x) + ", " +
           std::to_string(c.rect.y) + ")";
}

class PressedLooks : public ::testing::TestWithParam<Stage> {
protected:
    void TearDown() override { SharedStateRegistry::instance().resetAll(); }
};

TEST_P(PressedLooks, AHeldButtonShowsThePressedLookOfItsOwnPicture) {
    const Stage& stage = GetParam();
    const std::vector<DrawCommand> shown = pictureButtons(*reach(stage));
    ASSERT_FALSE(shown.empty()) << stage.name << " shows no picture button";
    const std::filesystem::path art = TIMBERLINE_UI_ART_DIR;
    for (size_t i = 0; i < shown.size(); ++i) {
        const DrawCommand& button = shown[i];
        EXPECT_FALSE(button.active) << describe(button) << " looks held with no finger down";
        const std::string& normal = button.texture->name;
        ASSERT_EQ(normal.rfind("ui/", 0), 0u) << describe(button) << " is not UI art";
        EXPECT_TRUE(std::filesystem::exists(art / (normal.substr(3) + ".svg")))
            << describe(button) << ": no assets/ui/" << normal.substr(3) << ".svg to rasterize";

        // A finger goes down on the button and stays there.
        const auto engine = reach(stage);
        engine->input().pointerDown(1, centre(button.rect));
        frames(*engine, 1);
        bool seen = false;
        for (const DrawCommand& held : pictureButtons(*engine)) {
            if (held.styleName != button.styleName || !(held.rect == button.rect)) continue;
            seen = true;
            EXPECT_TRUE(held.active) << describe(button) << " does not look held";
            EXPECT_EQ(held.texture->name, normal + "_pressed") << describe(button);
            EXPECT_EQ(held.texture->width, button.texture->width) << describe(button);
            EXPECT_EQ(held.texture->height, button.texture->height) << describe(button);
        }
        EXPECT_TRUE(seen) << describe(button) << " is gone while held";
    }
}

// Borders that do not fit are squeezed along the short side only, and a rounded button turns into a
// pinched lens: the settings' row-high switches once wore the menus' big-button corners.
TEST_P(PressedLooks, NineSlicedBackgroundsFitTheirRects) {
    const Stage& stage = GetParam();
    const auto engine = reach(stage);
    for (const DrawCommand& c : engine->gui().drawList().inRenderOrder()) {
        const Borders& b = c.border;
        if (!c.texture || (b.left == 0 && b.right == 0 && b.top == 0 && b.bottom == 0)) continue;
        const std::string what = c.styleName + " (" + c.texture->name + ") at (" + std::to_string(c.rect.x) + ", " +
                                 std::to_string(c.rect.y) + ")";
        EXPECT_LE(static_cast<float>(b.left + b.right) * c.scale.x, c.rect.width + 0.01f) << what;
        EXPECT_LE(static_cast<float>(b.top + b.bottom) * c.scale.y, c.rect.height + 0.01f) << what;
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, PressedLooks, ::testing::ValuesIn(kStages),
                         [](const ::testing::TestParamInfo<Stage>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tl
