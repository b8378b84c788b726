// The report's view and rifle keys: after the old keys, read from the running scene, null where it has nothing, and checkable by expect lines.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "app/report.hpp"
#include "app/report_view.hpp"
#include "core/match_state.hpp"
#include "platform/physics/terrain_collider.hpp"
#include "platform/render/camera.hpp"
#include "platform/scene/engine.hpp"
#include "platform/state/shared_state.hpp"
#include "rig/gun.hpp"
#include "rig/look_controller.hpp"
#include "rig/weapon_holder.hpp"
#include "scenes/player_rig.hpp"
#include "support/case_name.hpp"

namespace tl {
namespace {

// Loads a small scene with the player rig, steps the engine at a fixed rate and compares the JSON
// from buildReport with the live objects behind it. range() has to run before gun(), view() or a
// lookup on the player, because these dereference what they find in the loaded scene. Several
// tests then change a component or the clock directly and build the report again with no frame in
// between, so the values must be read at the moment of the call. The parameterised cases at the
// end ask checkMatchField for such fields by dotted path.
constexpr float kFrame = 1.0f / 60.0f;

class ReportViewTest : public ::testing::Test {
protected:
    // The registry is one instance for the whole process and outlives each fixture's engine, so it
    // is reset on both sides of a test to keep values from leaking into the next.
    void SetUp() override { SharedStateRegistry::instance().resetAll(); }
    void TearDown() override { SharedStateRegistry::instance().resetAll(); }

    /// The player rig on flat ground with rifle `rifle` taken out, plus `extra`.
    void range(int rifle, std::function<void(Scene&)> extra = {}) {
        // Written before the load, so the rig finds the choice however early it reads it. With 0
        // the report's rifle is null.
        engine.prefs().setInt("Gun", rifle);
        // `extra` is captured by copy because the engine keeps this function after range() has
        // returned.
        engine.scenes().add("Range", 0, [extra](Scene& scene) {
            SceneObject& ground = scene.createObject("Terrain");
            // The ground is 400 by 400 from its corner, so starting at -200 it runs to 200 on both
            // axes and the rig at the origin stands in its middle.
            ground.transform().setPosition({-200.0f, 0.0f, -200.0f});
            ground.addComponent<TerrainCollider>().setHeights(2, {400.0f, 400.0f}, {0.0f, 0.0f, 0.0f, 0.0f});
            placePlayerRig(scene, Vec3(0.0f));
            if (extra) extra(scene);
        });
        // ASSERT_TRUE needs a void function, and on failure it leaves range() only, not the test
        // that called it.
        ASSERT_TRUE(engine.loadSceneNow("Range"));
        // A static flag, so an earlier test's value could still stand; it is cleared before the
        // first frame runs.
        GUI_ControllerState::gameover = false;
        // 30 frames of 1/60 s give the rig half a second to take the rifle out before a test looks
        // at it.
        frames(30);
    }
    void frames(int count) {
        for (int i = 0; i < count; ++i) engine.frame(kFrame);
    }
    // Needs a rifle in hand: no step of the lookup is checked for null, so it does not go with
    // range(0).
    Gun& gun() { return *engine.scene().find("Player")->getComponent<GunHanddle>()->CurrentGun.get(); }
    Camera& view() { return *engine.scene().find("Player/FPSCamera")->getComponent<Camera>(); }
    nlohmann::ordered_json report() { return buildReport(engine); }

    Engine engine;
};

TEST_F(ReportViewTest, TheNewKeysFollowTheOldOnesInOrder) {
    range(3);
    const nlohmann::ordered_json shown = report();
    std::vector<std::string> keys;
    for (const auto& item : shown.items()) keys.push_back(item.key());
    // The whole list is compared, so a key added, renamed or moved fails here. ordered_json keeps
    // insertion order; plain json would sort the keys and hide a change of order.
    EXPECT_EQ(keys, (std::vector<std::string>{"scene", "frame", "time", "prefs", "match", "counters", "health", "log",
                                              "timeScale", "camera", "view", "rifle", "bulletCamera", "shot"}));
}

TEST_F(ReportViewTest, TheRifleInHandShowsItsRoundsAndItsReload) {
    range(3);
    const auto rifle = report()["rifle"];
    EXPECT_EQ(rifle["number"], 3);
    EXPECT_EQ(rifle["Clip"], gun().Clip);
    EXPECT_EQ(rifle["AmmoIn"], gun().AmmoIn);
    EXPECT_EQ(rifle["gunState"], Gun::kReady);
    EXPECT_EQ(rifle["reloading"], false);
    engine.scene().find("Player")->getComponent<GunHanddle>()->Reload();
    frames(2);
    // Asserted on the gun first, so that a reload that never began is not mistaken for a wrong
    // report.
    ASSERT_EQ(gun().gunState, Gun::kReloading);
    EXPECT_EQ(report()["rifle"]["reloading"], true);
    EXPECT_EQ(report()["rifle"]["gunState"], Gun::kReloading);
}

TEST_F(ReportViewTest, NoRifleInHandIsNull) {
    range(0);
    EXPECT_TRUE(report()["rifle"].is_null());
    EXPECT_FALSE(report()["view"].is_null()) << "the view is there without a rifle";
}

TEST_F(ReportViewTest, TheViewShowsTheZoomAndTheLookTurn) {
    range(3);
    EXPECT_DOUBLE_EQ(report()["view"]["fieldOfView"].get<double>(), 60.0);
    // Written straight to the components with no frame after, so no update can change them before
    // the report is built. 12.5, 30.25 and -4.5 are exact in binary, so going from float to double
    // loses nothing; 0.1f would not equal 0.1.
    view().fieldOfView = 12.5f;
    FPSController& look = *engine.scene().find("Player")->getComponent<FPSController>();
    look.rotationX = 30.25f;
    look.rotationY = -4.5f;
    const auto shown = report()["view"];
    EXPECT_DOUBLE_EQ(shown["fieldOfView"].get<double>(), 12.5);
    EXPECT_DOUBLE_EQ(shown["yaw"].get<double>(), 30.25);
    EXPECT_DOUBLE_EQ(shown["pitch"].get<double>(), -4.5);
}

TEST_F(ReportViewTest, TheTimeScaleIsTheClocks) {
    range(3);
    EXPECT_DOUBLE_EQ(report()["timeScale"].get<double>(), 1.0);
    engine.time().timeScale = 0.25f;
    EXPECT_DOUBLE_EQ(report()["timeScale"].get<double>(), 0.25);
    // A stopped clock must still show as the number 0, not as null.
    engine.time().timeScale = 0.0f;
    EXPECT_DOUBLE_EQ(report()["timeScale"].get<double>(), 0.0);
}

TEST_F(ReportViewTest, TheCameraIsTheOneThatDrawsThePicture) {
    range(3, [](Scene& scene) {
        SceneObject& chase = scene.createObject("ChaseCamera");
        chase.addComponent<Camera>().depth = 5.0f;
        // Off from the start, so the rig's own cameras draw while range() runs its frames,
        // although this one has the greater depth set.
        chase.getComponent<Camera>()->setEnabled(false);
    });
    EXPECT_EQ(report()["camera"], "FPSCamera") << "the weapon view draws over it, not instead";
    // A camera that takes the view turns the others off.
    for (Camera* camera : Camera::inRenderOrder(engine.scene())) camera->setEnabled(false);
    engine.scene().find("ChaseCamera")->getComponent<Camera>()->setEnabled(true);
    EXPECT_EQ(report()["camera"], "ChaseCamera");
    // Now every camera in the scene is off, and the key must turn null rather than keep the last
    // name.
    engine.scene().find("ChaseCamera")->getComponent<Camera>()->setEnabled(false);
    EXPECT_TRUE(report()["camera"].is_null());
}

TEST_F(ReportViewTest, ASceneWithoutARigHasNoViewOrRifle) {
    engine.scenes().add("Empty", 0, [](Scene&) {});
    ASSERT_TRUE(engine.loadSceneNow("Empty"));
    const auto shown = report();
    EXPECT_TRUE(shown["camera"].is_null());
    EXPECT_TRUE(shown["view"].is_null());
    EXPECT_TRUE(shown["rifle"].is_null());
    // The time scale belongs to the engine, not to the rig, so it has a value even in an empty
    // scene.
    EXPECT_DOUBLE_EQ(shown["timeScale"].get<double>(), 1.0);
}

// One expect line: a dotted path and the value it is held against. `matches` is read only where
// `found` is true.
struct ViewCheckCase {
    const char* name;
    const char* field;
    script::MatchValue expected;
    bool found;
    bool matches;
};
// GoogleTest finds this by argument type and prints it for a failing case; without it the struct
// would show as raw bytes.
void PrintTo(const ViewCheckCase& c, std::ostream* os) { *os << c.name << ": match." << c.field; }

class ViewFieldCheck : public ReportViewTest, public ::testing::WithParamInterface<ViewCheckCase> {};

TEST_P(ViewFieldCheck, ExpectLinesReadTheSameFields) {
    range(3);
    const ViewCheckCase& c = GetParam();
    const FieldCheck check = checkMatchField(engine, c.field, c.expected);
    ASSERT_EQ(check.found, c.found);
    if (c.found) {
        EXPECT_EQ(check.matches, c.matches) << "actual " << check.actual;
    }
}

using V = script::MatchValue;
// A whole 1 must match the scale 1.0, so numbers compare across integer and floating types.
// OtherCamera is found yet does not match, while an unknown name, or a section such as `rifle` by
// itself, is not found at all.
INSTANTIATE_TEST_SUITE_P(
    Fields, ViewFieldCheck,
    ::testing::Values(ViewCheckCase{"TimeScale", "timeScale", V(1.0), true, true},
                      ViewCheckCase{"TimeScaleWhole", "timeScale", V(std::int64_t{1}), true, true},
                      ViewCheckCase{"Camera", "camera", V(std::string("FPSCamera")), true, true},
                      ViewCheckCase{"OtherCamera", "camera", V(std::string("ActionCamera")), true, false},
                      ViewCheckCase{"FieldOfView", "view.fieldOfView", V(60.0), true, true},
                      ViewCheckCase{"Yaw", "view.yaw", V(std::int64_t{0}), true, true},
                      ViewCheckCase{"Pitch", "view.pitch", V(0.0), true, true},
                      ViewCheckCase{"RifleNumber", "rifle.number", V(std::int64_t{3}), true, true},
                      ViewCheckCase{"Reloading", "rifle.reloading", V(false), true, true},
                      ViewCheckCase{"RoundsIn", "rifle.AmmoIn", V(std::int64_t{1}), true, true},
                      ViewCheckCase{"NoSuchViewField", "view.roll", V(0.0), false, false},
                      ViewCheckCase{"NoSuchRifleField", "rifle.colour", V(std::string("black")), false, false},
                      ViewCheckCase{"SectionIsNoField", "rifle", V(true), false, false}),
    testing::CaseName{});

}  // namespace
}  // namespace tl
