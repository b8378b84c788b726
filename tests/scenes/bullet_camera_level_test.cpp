// The bullet camera as the hunt scenes carry it: in every range and level, a real shot's card against the muzzle-to-hit distance, and the card clear of the HUD's buttons at any screen size.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "core/level_counters.hpp"
#include "core/match_state.hpp"
#include "frontend/preset_switch.hpp"
#include "level/mission_launch.hpp"
#include "platform/audio/audio_listener.hpp"
#include "platform/render/camera.hpp"
#include "platform/scene/engine.hpp"
#include "platform/scene/view_aimer.hpp"
#include "platform/state/shared_state.hpp"
#include "rig/action_camera.hpp"
#include "rig/action_preset.hpp"
#include "rig/hit_zone.hpp"
#include "rig/night_vision.hpp"
#include "rig/shot_card.hpp"
#include "rig/weapon_holder.hpp"
#include "scenes/scene_catalog.hpp"
#include "support/design_tap.hpp"
#include "support/case_name.hpp"

namespace tl {
namespace {

// Runs whole scenes through an Engine in steps of a sixtieth of a second, then reads the
// components and the draw list they leave behind. One suite loads the hunt scenes and checks how
// the bullet camera is wired while idle. StagLevelShot launches a mission and taps through the
// HUD, so that its tests can fire a round or switch the goggles, and ShotCardLayout repeats that
// launch at several screen sizes. The shared state outlives an Engine, so it is reset around the
// tests to keep one mission's counters out of the next.
constexpr float kFrame = 1.0f / 60.0f;

class BulletCameraScenes : public ::testing::TestWithParam<std::string> {
protected:
    void SetUp() override { SharedStateRegistry::instance().resetAll(); }
    void TearDown() override { SharedStateRegistry::instance().resetAll(); }
    Engine engine;
};

TEST_P(BulletCameraScenes, CarryTheActionCameraWithItsPresetsAndTheSwitch) {
    registerScenes(engine.scenes());
    ASSERT_TRUE(engine.loadSceneNow(GetParam()));
    // The expectations describe the scene after one frame has run, not just after loading.
    engine.frame(kFrame);
    const std::vector<AS_ActionCamera*> directors = engine.scene().findComponents<AS_ActionCamera>();
    // Fatal on purpose: front() on an empty list is undefined, and a second director would make
    // the checks below ambiguous.
    ASSERT_EQ(directors.size(), 1u);
    const AS_ActionCamera& director = *directors.front();
    EXPECT_EQ(director.object().name(), "ActionCamera");
    // The four presets have indices 0 to 3, so -1 means that none is chosen yet.
    EXPECT_EQ(director.PresetIndex, -1);
    EXPECT_FALSE(director.InAction);
    const Camera* camera = director.object().getComponent<Camera>();
    ASSERT_NE(camera, nullptr);
    // The camera has to wait disabled, otherwise it would compete with the player's view; the last
    // check of this test relies on that.
    EXPECT_FALSE(camera->enabled());
    const AudioListener* ears = director.object().getComponent<AudioListener>();
    ASSERT_NE(ears, nullptr);
    EXPECT_FALSE(ears->enabled());
    std::vector<std::string> presets;
    // An empty slot is listed as "none", so it shows up as a readable mismatch instead of a null
    // dereference.
    for (const auto& preset : director.ActionPresets) presets.push_back(preset ? preset->typeName() : "none");
    // The comparison covers order as well as content, because a preset is picked by its index in
    // this list.
    EXPECT_EQ(presets, (std::vector<std::string>{"AP_FastHit", "AP_HitSlowPreset", "AP_SlowHitPreset",
                                                 "AP_BulletFollowPreset"}));
    EXPECT_NE(engine.scene().findComponent<ShotCard>(), nullptr);
    EXPECT_NE(engine.scene().findComponent<HowTo>(), nullptr);
    EXPECT_EQ(Camera::inRenderOrder(engine.scene()).front()->object().name(), "FPSCamera");
}

// The scene name doubles as the test's name, so it must be unique and hold only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(HuntScenes, BulletCameraScenes,
                         ::testing::Values("Level1", "Level2", "Level3", "Level4", "Level5", "Level6", "Level8",
                                           "Level9", "StagRange", "PredatorRange", "SmallGameRange", "BirdRange"),
                         [](const auto& info) { return info.param; });

TEST(BulletCameraMenu, TheMenuHasThePresetSwitchAndNoBulletCamera) {
    SharedStateRegistry::instance().resetAll();
    Engine engine;
    registerScenes(engine.scenes());
    ASSERT_TRUE(engine.loadSceneNow("Newmenu"));
    engine.frame(kFrame);
    EXPECT_NE(engine.scene().findComponent<HowTo>(), nullptr);
    EXPECT_EQ(engine.scene().findComponent<AS_ActionCamera>(), nullptr);
    // The key is only queued here; the frame that follows lets the switch react and move to its
    // random setting.
    engine.input().keyDown(Key::f);
    engine.frame(kFrame);
    EXPECT_EQ(engine.scene().findComponent<HowTo>()->presetname, "Random Presets");
    SharedStateRegistry::instance().resetAll();
}

/// A stag mission of the snowfield, started through the HUD's start button.
class StagLevelShot : public ::testing::Test {
protected:
    void SetUp() override {
        SharedStateRegistry::instance().resetAll();
        engine.prefs().setInt("FX", 1);
    }
    void TearDown() override { SharedStateRegistry::instance().resetAll(); }

    // Brings a mission to the point where the player can shoot: screen size first, then launch,
    // scene check and start button. The defaults pick animal 0, level 1, which loads Level6;
    // another mission must name its own scene. A failed ASSERT only leaves this helper, so callers
    // have to check HasFatalFailure() before going on.
    void start(int width, int height, MissionChoice mission = {MissionChoice::Kind::animal, 0, 1},
               const char* scene = "Level6") {
        engine.input().setScreenSize(width, height);
        registerScenes(engine.scenes());
        launchMission(engine, mission);
        frames(3);
        ASSERT_EQ(engine.scene().name(), scene);
        press(512.0f, 615.0f, 1024.0f, 728.0f);
        // Forty frames are about 0.67 s, longer than the half-second delay behind the start
        // button.
        frames(40);
        ASSERT_FALSE(GUI_ControllerState::gameover);
    }
    void frames(int count) {
        for (int i = 0; i < count; ++i) engine.frame(kFrame);
    }
    // Takes the position in the design space of the button concerned, because the HUD mixes them:
    // the start button is laid out in 1024 × 728, the goggles button in 1024 × 768.
    void press(float x, float y, float designW, float designH) {
        testing::tapInDesign(engine, x, y, designW, designH, kFrame);
    }
    // Finds the player's view by tag, which the bullet camera must therefore not share. It throws
    // when there is none, since a reference cannot stand for "not found".
    Camera& view() {
        for (Camera* camera : engine.scene().findComponents<Camera>()) {
            if (camera->object().compareTag("MainCamera")) return *camera;
        }
        throw std::runtime_error("no view camera");
    }

    Engine engine;
};

TEST_F(StagLevelShot, TheCardsDistanceIsTheMuzzleToTheHitPoint) {
    start(1024, 768);
    ASSERT_FALSE(HasFatalFailure());
    SceneObject* found = engine.scene().find("Stag1/body/neck/head");
    ASSERT_NE(found, nullptr);
    SceneObject& head = *found;
    // The hit may destroy the head, and a plain reference would not show it. The handle is tested
    // after the shot, before head is used again.
    const Handle<SceneObject> headHandle(found);
    ViewAimer* aimer = nullptr;
    for (const auto& component : engine.scene().find("Player")->components()) {
        // Inactive aimers are passed over, as turning one of those would leave the view where it
        // was.
        if (auto* a = dynamic_cast<ViewAimer*>(component.get()); a && component->isActiveAndEnabled()) aimer = a;
    }
    ASSERT_NE(aimer, nullptr);
    aimer->aimViewAt(head);
    // Lets the aim reach the view before its position and direction are read.
    frames(1);
    const Transform& eye = view().transform();
    // The round's start is taken as the point on the near plane straight ahead of the eye. It must
    // be worked out before Shoot(), because recoil moves the view afterwards.
    const Vec3 muzzle = eye.position() + eye.forward() * view().nearClip;
    // Proves that the crosshair can be found under this name, so that its absence during the cut
    // means something.
    EXPECT_FALSE(engine.gui().drawList().findTexture("ui/crosshair").empty());
    engine.scene().findComponent<GunHanddle>()->Shoot();
    const ShotCard& card = *engine.scene().findComponent<ShotCard>();
    // Waits at most one second and stops in the very frame the card receives the shot, while the
    // head and the cut can still be inspected.
    for (int i = 0; i < 60 && !card.lastShot(); ++i) frames(1);
    ASSERT_TRUE(card.lastShot());
    // The player's view is off while the cut runs, and the rifle draws no crosshair over it.
    EXPECT_EQ(Camera::inRenderOrder(engine.scene()).front()->object().name(), "ActionCamera");
    EXPECT_TRUE(engine.gui().drawList().findTexture("ui/crosshair").empty());
    // Where the round met the zone, as the zone was told.
    ASSERT_TRUE(headHandle) << "the head is still there in the frame after the hit";
    // The zone is a box under the head joint, named after the animal.
    const std::vector<AS_BulletHiter*> zones = head.getComponentsInChildren<AS_BulletHiter>(false);
    ASSERT_EQ(zones.size(), 1u);
    const AS_BulletHiter& zone = *zones.front();
    // The zone keeps the hit point as an offset from its own position, so adding the two gives the
    // world position where the round struck.
    const float measured = glm::distance(muzzle, zone.object().transform().position() + zone.PositionFocusOffset);
    // The tolerance is one percent of the distance: a shot measured at 80 units may read 79.2 to
    // 80.8.
    EXPECT_NEAR(card.lastShot()->distance, measured, measured * 0.01f);
    EXPECT_EQ(card.lastShot()->zone, "head");
    // The stag counts its hit on its next frame.
    frames(2);
    EXPECT_EQ(DragonCounterState::headshoots, 1);
}

TEST_F(StagLevelShot, AtNightTheCutSeesWhatTheGogglesSee) {
    start(1024, 768, {MissionChoice::Kind::animal, 2, 3}, "Level1");
    ASSERT_FALSE(HasFatalFailure());
    const NightVision* own = engine.scene().find("ActionCamera")->getComponent<NightVision>();
    ASSERT_NE(own, nullptr);
    // Checked before the press, so that the later change can only come from the button.
    EXPECT_FALSE(own->enabled());
    // The goggles button (1024 × 768 design).
    // The button acts in the GUI pass; the cut follows by the next frame's end.
    press(1024.0f - 150.0f + 56.0f, 240.0f + 56.0f, 1024.0f, 768.0f);
    frames(1);
    EXPECT_TRUE(view().object().getComponent<NightVision>()->enabled());
    EXPECT_TRUE(own->enabled());
    // The same spot, 930 by 296 in design units, switches the goggles off again, and the cut's
    // effect has to follow in this direction too.
    press(1024.0f - 150.0f + 56.0f, 240.0f + 56.0f, 1024.0f, 768.0f);
    frames(1);
    EXPECT_FALSE(own->enabled());
}

struct ScreenCase {
    int width;
    int height;
};
// GoogleTest finds this by argument-dependent lookup and prints "1280x720" in failures instead of
// raw bytes.
void PrintTo(const ScreenCase& c, std::ostream* os) { *os << c.width << "x" << c.height; }

// Adds a parameter to the existing fixture, so TEST_P bodies can still call start() and frames().
class ShotCardLayout : public StagLevelShot, public ::testing::WithParamInterface<ScreenCase> {};

// The comparisons are strict, so rectangles that merely touch do not overlap: one spanning x 0 to
// 10 and one spanning 10 to 20 give 10 < 10, which is false.
bool overlap(const Rect& a, const Rect& b) {
    return a.x < b.xMax() && b.x < a.xMax() && a.y < b.yMax() && b.y < a.yMax();
}

TEST_P(ShotCardLayout, TheCardNeverCoversAButton) {
    start(GetParam().width, GetParam().height);
    ASSERT_FALSE(HasFatalFailure());
    ShotCard& card = *engine.scene().findComponent<ShotCard>();
    // Hands the card a hit directly, so the layout is tested without aiming or a flying round, and
    // with the same text at every size.
    card.recordHit({123.4f, "head", 0.25f, 1});
    frames(2);
    ASSERT_TRUE(card.visible());
    const DrawList& drawn = engine.gui().drawList();
    std::vector<Rect> cardParts;
    for (const char* style : {"shotCardHeadline", "shotCardLine"}) {
        for (const DrawCommand& c : drawn.findStyle(style)) cardParts.push_back(c.rect);
    }
    for (const DrawCommand& c : drawn.findTexture("ui/shot_card")) cardParts.push_back(c.rect);
    ASSERT_GE(cardParts.size(), 5u) << "the card's picture and its four lines";
    int buttons = 0;
    for (const DrawCommand& c : drawn.inRenderOrder()) {
        // On-screen controls come as two kinds of draw command: GUI buttons, and textures placed
        // straight on the screen, such as the fire button.
        const bool isButton = c.kind == DrawKind::button || c.kind == DrawKind::screenTexture;
        if (!isButton) continue;
        ++buttons;
        for (const Rect& part : cardParts) {
            EXPECT_FALSE(overlap(part, c.rect)) << (c.styleName.empty() ? toString(c.kind) : c.styleName) << " at "
                                                << c.rect.x << ", " << c.rect.y;
        }
    }
    // Without this count the loop would also pass on a HUD that drew no controls at all.
    EXPECT_GE(buttons, 3) << "pause, fire and zoom at least";
}

// The sizes run from very small to very wide and include one portrait screen, where a layout made
// for landscape has the least width.
INSTANTIATE_TEST_SUITE_P(Screens, ShotCardLayout,
                         ::testing::Values(ScreenCase{1024, 768}, ScreenCase{1280, 720}, ScreenCase{2400, 1080},
                                           ScreenCase{800, 480}, ScreenCase{320, 240}, ScreenCase{720, 1280}),
                         [](const auto& info) {
                             return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });

}  // namespace
}  // namespace tl
