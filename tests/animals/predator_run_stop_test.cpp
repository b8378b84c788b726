// The run-stopping bear's fatal bite in a level with the real mission HUD: the run stops, the failure panel shows, and retry starts afresh.
#include "animals/predator_ground.hpp"
#include "level/level_fixture.hpp"
#include "level/level_hud_set.hpp"

namespace tl::testing {
namespace {

class RunStoppingBite : public PredatorGround {
protected:
    void SetUp() override {
        PredatorGround::SetUp();
        kind_ = PredatorClass::runStoppingBear;
        engine.scenes().add("GunSelection", 11, [](Scene& scene) { scene.createObject("guns"); });
        engine.scenes().add("BearHunt", 5, [](Scene& scene) {
            SceneObject& ground = scene.createObject("Terrain");
            ground.transform().setPosition({-200.0f, 0.0f, -200.0f});
            ground.addComponent<TerrainCollider>().setHeights(2, {400.0f, 400.0f}, {0.0f, 0.0f, 0.0f, 0.0f});
            // The bear stands two units from the hunter with its attack points under its feet.
            const Vec3 start{2.0f, 0.0f, 0.0f};
            Layout layout;
            layout.waypoints[0] = start;
            layout.bearAttackPoints.fill(start);
            layout.stops.fill(start);
            build(scene, PredatorClass::runStoppingBear, layout);
            placeLevelHudSet(scene);
        });
        GUI_ControllerState::time_Limit = 120;
        GUI_ControllerState::hint = "Hunt One Bear by sniper gun.";
        DragonCounterState::totalanimals = 1;
        ASSERT_TRUE(engine.loadSceneNow("BearHunt"));
    }

    /// Presses and releases a HUD button at its centre, over two frames.
    void press(const Rect& design) {
        const float sx = static_cast<float>(engine.input().screenWidth()) / hud::W;
        const float sy = static_cast<float>(engine.input().screenHeight()) / hud::H;
        const Vec2 centre{(design.x + design.width / 2) * sx, (design.y + design.height / 2) * sy};
        engine.input().pointerDown(1, centre);
        frames(1);
        engine.input().pointerUp(1, centre);
        frames(1);
    }
    void startRun() {
        frames(1);
        press(hud::startButton);
        seconds(0.5);
        frames(1);
        ASSERT_FALSE(GUI_ControllerState::gameover);
    }
    bool failurePanelShown() {
        return !engine.gui().drawList().findTexture(hudPictureName("failedtext")).empty();
    }
};

TEST_F(RunStoppingBite, TwoSecondsOfBiteStopTheRunAndTheFailurePanelOffersARetry) {
    startRun();

    FPSInputControllerState::firestatus = true;
    ASSERT_TRUE(runUntil([&] { return playing("2LegsBiteAttack"); }, 1.0));
    seconds(1.9);
    EXPECT_FALSE(GUI_ControllerState::gameover);
    EXPECT_FALSE(failurePanelShown());
    seconds(0.2);
    EXPECT_TRUE(GUI_ControllerState::gameover);
    EXPECT_TRUE(GUI_ControllerState::missionfailed);
    frames(1);
    EXPECT_TRUE(failurePanelShown());
    // Nothing is bitten away: the failure is the bear's, not the health's.
    EXPECT_EQ(health(), 100.0f);
    EXPECT_FALSE(dead());

    press(hud::failureRetry);
    frames(1);
    EXPECT_EQ(engine.scene().name(), "BearHunt");
    EXPECT_TRUE(GUI_ControllerState::gameover);
    EXPECT_FALSE(GUI_ControllerState::missionfailed);
    EXPECT_EQ(GUI_ControllerState::adcount, 1);
    EXPECT_EQ(engine.time().timeScale, 1.0f);
    // A fresh run: the retry plays like the first.
    startRun();
    EXPECT_FALSE(failurePanelShown());
    EXPECT_FALSE(dead());
}

TEST_F(RunStoppingBite, ABearShotBeforeItsBiteEndsLeavesTheRunLive) {
    startRun();
    FPSInputControllerState::firestatus = true;
    ASSERT_TRUE(runUntil([&] { return playing("2LegsBiteAttack"); }, 1.0));
    seconds(1.0);
    hitBody();
    seconds(3.0);
    EXPECT_TRUE(dead());
    EXPECT_FALSE(GUI_ControllerState::gameover);
    EXPECT_FALSE(GUI_ControllerState::missionfailed);
    EXPECT_FALSE(failurePanelShown());
    // Killing this bear counts nothing, so the mission is not won either.
    EXPECT_EQ(DragonCounterState::killedanimals, 0);
    EXPECT_FALSE(GUI_ControllerState::missionsuccess);
}

}  // namespace
}  // namespace tl::testing
