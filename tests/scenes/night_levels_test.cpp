// The night wood and the night field as their levels launch them: night sky up, sun out, and the goggles button
// switching both of the rig's night-vision views.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "core/match_state.hpp"
#include "level/level_setup.hpp"
#include "level/mission_launch.hpp"
#include "level/night_field_setup.hpp"
#include "level/night_wood_setup.hpp"
#include "platform/render/render_settings.hpp"
#include "platform/scene/engine.hpp"
#include "platform/state/shared_state.hpp"
#include "rig/night_vision.hpp"
#include "scenes/scene_catalog.hpp"
#include "support/design_tap.hpp"

namespace tl {
namespace {

// Launches night missions in two scenes and compares what the set-up was given with what the
// renderer and the HUD then show. The scenes use different set-up classes, so each case carries a
// function that pulls the sky and the sun out of its own. The first test checks the lighting right
// after launch; the second starts the run, presses the goggles button twice and follows the
// effects and the hint through both changes.
constexpr float kFrame = 1.0f / 60.0f;
// Has to match the HUD's wording, because the draw list is searched for this text.
constexpr char kHint[] = "equip nightvision goggles";

/// What the scene wired into its set-up for the night.
struct NightParts {
    MaterialRef sky;
    SceneObject* sun = nullptr;
};

// Works for any set-up class that has skyboxnight and mainlight. If the scene lacks the set-up,
// the parts come back empty and the test stops at its null checks instead of crashing.
template <class Setup>
NightParts partsOf(const Scene& scene) {
    const Setup* setup = scene.findComponent<Setup>();
    if (!setup) return {};
    return {setup->skyboxnight, setup->mainlight.get()};
}

struct NightCase {
    std::string label;
    MissionChoice choice;
    std::string scene;
    // A plain function pointer hides the set-up's type, so cases for both classes fit in one
    // table.
    NightParts (*parts)(const Scene&);
};
void PrintTo(const NightCase& c, std::ostream* os) { *os << c.label << " in " << c.scene; }

// The second number of a choice is the animal, the third its level: {animal, 2, 3} is the case
// labelled Wolf3. Labels become test names, so they must be unique and free of spaces.
const std::vector<NightCase> kCases = {
    {"Wolf3", {MissionChoice::Kind::animal, 2, 3}, "Level1", partsOf<LevelController>},
    {"Wolf8", {MissionChoice::Kind::animal, 2, 8}, "Level1", partsOf<LevelController>},
    // Its button is the taller one.
    {"Boar6", {MissionChoice::Kind::animal, 3, 6}, "Level1", partsOf<LevelController>},
    {"Rabbit3", {MissionChoice::Kind::animal, 1, 3}, "Level2", partsOf<Level_2_Controller>},
    {"Eagle8", {MissionChoice::Kind::animal, 4, 8}, "Level2", partsOf<Level_2_Controller>},
};

class NightLevels : public ::testing::TestWithParam<NightCase> {
protected:
    // The launch needs the scenes registered first, and the frames after it carry out the load and
    // let the set-up start before a test looks at anything.
    void SetUp() override {
        SharedStateRegistry::instance().resetAll();
        registerScenes(engine.scenes());
        launchMission(engine, GetParam().choice);
        frames(3);
    }
    void TearDown() override { SharedStateRegistry::instance().resetAll(); }

    void frames(int count) {
        for (int i = 0; i < count; ++i) engine.frame(kFrame);
    }
    void press(float x, float y, float designW, float designH) {
        testing::tapInDesign(engine, x, y, designW, designH, kFrame);
    }
    /// The HUD's start button (1024 × 728 design), then its half-second delay.
    void startRun() {
        press(512.0f, 615.0f, 1024.0f, 728.0f);
        // About 0.67 s, enough to outlast the delay.
        frames(40);
    }
    /// The centre of the goggles button (1024 × 768 design), inside both of its sizes.
    void pressGoggles() { press(1024.0f - 150.0f + 56.0f, 240.0f + 56.0f, 1024.0f, 768.0f); }

    /// The rig's two views' effects; the bullet camera's follows the view's (bullet_camera_level_test).
    std::vector<NightVision*> views() {
        std::vector<NightVision*> rig;
        for (NightVision* effect : engine.scene().findComponents<NightVision>()) {
            // The bullet camera carries an effect of its own; leaving it out is what makes the
            // expected count two.
            if (effect->object().name() != "ActionCamera") rig.push_back(effect);
        }
        return rig;
    }
    // Looks at the most recently drawn frame, so a frame must run after a press before the answer
    // can change.
    bool hintShown() { return !engine.gui().drawList().findText(kHint).empty(); }

    Engine engine;
};

TEST_P(NightLevels, PutUpTheNightSkyAndPutOutTheSun) {
    // Fatal, because the case's parts function looks for the set-up class of this one scene.
    ASSERT_EQ(engine.scene().name(), GetParam().scene);
    const NightParts night = GetParam().parts(engine.scene());
    ASSERT_NE(night.sky, nullptr) << "no night sky given to the set-up";
    ASSERT_NE(night.sun, nullptr) << "no sun given to the set-up";
    const RenderSettings& settings = engine.service<RenderSettings>();
    // The renderer must hold the very material the set-up was given, not merely have some sky.
    EXPECT_EQ(settings.skyMaterial(), night.sky);
    EXPECT_FALSE(night.sun->activeSelf()) << night.sun->name() << " still shines";
    EXPECT_EQ(night.sun->name(), "Directional Light");
    // Only the red channel is compared with the night ambient.
    EXPECT_FLOAT_EQ(settings.ambientLight().r, kNightAmbient[0]);
}

TEST_P(NightLevels, TheGogglesButtonSwitchesBothViewsTogether) {
    ASSERT_EQ(views().size(), 2u) << "the view and the weapon view each carry one effect";
    startRun();
    ASSERT_FALSE(GUI_ControllerState::gameover);
    EXPECT_TRUE(hintShown());
    // Both effects start off while the hint is up, which gives the first press something to
    // change.
    for (const NightVision* view : views()) EXPECT_FALSE(view->enabled());

    pressGoggles();
    // One more frame after the tap lets both the effects and the drawn hint catch up.
    frames(1);
    for (const NightVision* view : views()) EXPECT_TRUE(view->enabled()) << view->object().name();
    EXPECT_FALSE(hintShown()) << "the hint stays once the goggles are on";

    pressGoggles();
    frames(1);
    for (const NightVision* view : views()) EXPECT_FALSE(view->enabled()) << view->object().name();
    // The hint returns with the goggles off, so it follows their state and is not dismissed for
    // good by the first press.
    EXPECT_TRUE(hintShown());
}

INSTANTIATE_TEST_SUITE_P(WoodAndField, NightLevels, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<NightCase>& info) { return info.param.label; });

}  // namespace
}  // namespace tl
