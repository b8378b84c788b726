// The bullet camera's director: preset choice, the takeover and restore of the cameras, the time-scale easing, pausing, ground clearance, and real rounds.
#include <algorithm>
#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "platform/physics/terrain_collider.hpp"
#include "rig/bullet_camera_fixture.hpp"
#include "support/case_name.hpp"

namespace tl::testing {
namespace {

using BulletCameraTest = BulletCameraFixture;

// The preset is drawn five times because one random draw among four presets could match by luck.
// kSlowHit is 2, so the fixture's order of filling ActionPresets decides which type is expected
// here.
TEST_F(BulletCameraTest, APresetIndexInRangeForcesThatPreset) {
    loadWithCamera(kSlowHit);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(std::string(director().GetPresets()->typeName()), "AP_SlowHitPreset");
}

TEST_F(BulletCameraTest, AnIndexOutOfRangeKeepsTheRandomChoice) {
    // Four presets make 0 to 3 the valid range: 4 is the first index past the end, and the two
    // negatives lie below the start.
    for (int index : {-1, 4, 17, -2}) {
        loadWithCamera(index);
        std::vector<std::string> seen;
        // If the draws are even, the chance that 200 of them miss one given preset is 0.75 to the
        // power of 200, so a count below four means that the choice is restricted.
        for (int i = 0; i < 200; ++i) {
            const std::string name = director().GetPresets()->typeName();
            if (std::find(seen.begin(), seen.end(), name) == seen.end()) seen.push_back(name);
        }
        EXPECT_EQ(seen.size(), 4u) << "PresetIndex " << index;
    }
}

// An empty list has to give a null pointer even though the index asks for a random choice.
TEST_F(BulletCameraTest, NoPresetsGiveNone) {
    loadWithCamera(-1);
    director().ActionPresets.clear();
    EXPECT_EQ(director().GetPresets(), nullptr);
}

TEST_F(BulletCameraTest, ARoundTakesItsPresetsRayLengths) {
    loadWithCamera(kFastHit);
    auto* preset = engine.scene().findComponent<AP_FastHit>();
    // The three lengths differ from one another and from the rifle's, so a swapped or skipped copy
    // shows up. They have to be set before the shot, because the round takes them over when it is
    // fired.
    preset->BulletRaylength = 7.0f;
    preset->RunningRaylength = 11.0f;
    preset->FirstRaylength = 300.0f;
    look().rotationYtemp = 40.0f;  // into the sky: nothing to hit
    frames(1);
    holder().Shoot();
    // The gun fires in its own update, so the round exists only after a frame has run.
    frames(1);
    const AS_Bullet* round = engine.scene().findComponent<AS_Bullet>();
    ASSERT_NE(round, nullptr);
    EXPECT_EQ(round->actionPreset.get(), preset);
    EXPECT_FLOAT_EQ(round->BulletRaylength, 7.0f);
    EXPECT_FLOAT_EQ(round->RunningRaylength, 11.0f);
    EXPECT_FLOAT_EQ(round->FirstRaylength, 300.0f) << "over rifle 3's own 1400";
}

TEST_F(BulletCameraTest, WithoutABulletCameraARoundKeepsItsRiflesRays) {
    engine.prefs().setInt("Gun", 3);
    // The scene is loaded without a director, so the rifle choice and the half second for raising
    // it, which loadWithCamera otherwise handles, are done by hand here.
    load([](Scene& scene) { placeStag(scene); });
    seconds(0.5);
    fireAt("StagHead");
    frames(1);
    const AS_Bullet* round = engine.scene().findComponent<AS_Bullet>();
    ASSERT_NE(round, nullptr);
    EXPECT_FALSE(round->actionPreset);
    EXPECT_FLOAT_EQ(round->FirstRaylength, 1400.0f);
    // The flight is run to its end to show that a head hit still registers when no preset receives
    // the round's events.
    untilLanded();
    EXPECT_TRUE(stagHead().getComponent<Hit_Head>()->headshoot);
}

TEST_F(BulletCameraTest, TheTakeoverSwitchesEveryOtherCameraAndListenerOffAndTheRestoreBack) {
    loadWithCamera(kFastHit);
    director().ActionBullet(1.0f);
    EXPECT_TRUE(director().InAction);
    EXPECT_TRUE(director().cameraTemp);
    EXPECT_TRUE(actionCamera().enabled());
    EXPECT_TRUE(actionEars().enabled());
    EXPECT_FALSE(camera().enabled());
    EXPECT_FALSE(weaponView().enabled());
    // A camera switched on by another component during the action is switched off again.
    weaponView().setEnabled(true);
    // The director switches the other cameras off again in its frame work, so the change made
    // above needs one frame to be undone.
    frames(1);
    EXPECT_FALSE(weaponView().enabled());
    seconds(1.1);
    EXPECT_FALSE(director().InAction);
    EXPECT_TRUE(camera().enabled());
    // The view comes back on although it was forced off during the action: the restore uses the
    // states saved at the takeover, not the latest ones.
    EXPECT_TRUE(weaponView().enabled());
    EXPECT_FALSE(actionCamera().enabled());
    EXPECT_FALSE(actionEars().enabled());
}

TEST_F(BulletCameraTest, TwoShotsInQuickSuccessionRunFromTheSecondStart) {
    loadWithCamera(kFastHit);
    director().ActionBullet(1.0f);
    seconds(0.5);
    // The second start must not save the states of the cameras it switched off itself.
    director().ActionBullet(1.0f);
    // By now 0.5 + 0.9 = 1.4 s have passed since the first start, so its 1 s has run out, while
    // the second start still has 0.1 s left.
    seconds(0.9);
    EXPECT_TRUE(director().InAction) << "1.4 s after the first start, 0.9 s after the second";
    EXPECT_FALSE(camera().enabled());
    seconds(0.2);
    EXPECT_FALSE(director().InAction);
    // Had the second start saved the states again, the player's cameras would have been recorded
    // as off and would stay off after this restore.
    EXPECT_TRUE(camera().enabled());
    EXPECT_TRUE(weaponView().enabled());
    EXPECT_FALSE(actionCamera().enabled());
}

TEST_F(BulletCameraTest, ARestoreWithAnotherNumberOfCamerasLeavesThemAsTheyAre) {
    loadWithCamera(kFastHit);
    director().ActionBullet(1.0f);
    // The camera is added after the takeover, so the scene holds one camera more than there are
    // saved states. No frame runs before ClearTarget, which keeps the per-frame switching off out
    // of this test.
    engine.scene().createObject("LateCamera").addComponent<Camera>();
    director().ClearTarget();
    EXPECT_FALSE(director().InAction);
    // The saved states are given up even though they were not applied, so the takeover does not
    // count as still open.
    EXPECT_FALSE(director().cameraTemp);
    EXPECT_TRUE(actionCamera().enabled()) << "the action camera keeps the screen";
    EXPECT_FALSE(camera().enabled());
    EXPECT_TRUE(engine.scene().find("LateCamera")->getComponent<Camera>()->enabled());
}

TEST_F(BulletCameraTest, TheTimeScaleEasesTowardsItsTargetWithAScaledFrameTime) {
    loadWithCamera(kFastHit);
    // Ten seconds of slow motion outlast the eleven frames below, about 0.37 s, so the target
    // stays at 0.01 throughout.
    director().Slowmotion(0.01f, 10.0f);
    constexpr float kFrame30 = 1.0f / 30.0f;
    engine.frame(kFrame30);
    // (0.01 − 1) × 1/30 × 10 from 1.
    EXPECT_NEAR(engine.time().timeScale, 0.67f, 1e-4f);
    // The physics step shrinks with the time scale, here to 0.0134 s, which keeps the number of
    // steps per real second about the same.
    EXPECT_NEAR(engine.time().fixedDeltaTime, 0.02f * 0.67f, 1e-6f);
    float previous = engine.time().timeScale;
    float lastStep = 1.0f - previous;
    // The frame time is itself scaled, so the steps shrink for two reasons: the gap closes and
    // time slows. The second step is (0.01 − 0.67) × 0.67/30 × 10, about −0.147, after a first one
    // of −0.33.
    for (int i = 0; i < 10; ++i) {
        engine.frame(kFrame30);
        const float step = previous - engine.time().timeScale;
        EXPECT_GT(step, 0.0f);
        EXPECT_LT(step, lastStep) << "each further step is smaller";
        previous = engine.time().timeScale;
        lastStep = step;
    }
    // The easing approaches the target from above and must not overshoot it; a scale below zero
    // would be invalid.
    EXPECT_GT(engine.time().timeScale, 0.01f);
}

TEST_F(BulletCameraTest, TheSlowMotionTargetReturnsToOneAfterItsDuration) {
    loadWithCamera(kFastHit);
    director().Slowmotion(0.5f, 0.2f);
    // Three frames are still inside the 0.2 s, so the target has not been released yet.
    frames(3);
    EXPECT_FLOAT_EQ(director().timeScaleTarget, 0.5f);
    seconds(1.0);
    EXPECT_FLOAT_EQ(director().timeScaleTarget, 1.0f);
    // The target jumps back to 1 at once, but the scale itself only eases towards it. It needs
    // this extra time and is compared with a tolerance.
    seconds(2.0);
    EXPECT_NEAR(engine.time().timeScale, 1.0f, 1e-3f);
    EXPECT_NEAR(engine.time().fixedDeltaTime, 0.02f, 1e-5f);
}

TEST_F(BulletCameraTest, APauseFreezesTheActionAndAResumeContinuesIt) {
    loadWithCamera(kFastHit);
    director().ActionBullet(1.0f);
    seconds(0.5);
    const double paused = engine.time().time;
    engine.time().timeScale = 0.0f;  // as the pause button does
    // The action's remaining time is counted in game time, which stands still, so three seconds of
    // frames must use up none of it.
    seconds(3.0);
    EXPECT_DOUBLE_EQ(engine.time().time, paused);
    // With a scale of 0 the scaled frame time is 0, so the easing step towards 1 is 0 as well.
    // Whoever pauses must also set the scale back.
    EXPECT_EQ(engine.time().timeScale, 0.0f) << "the easing cannot leave a pause by itself";
    EXPECT_TRUE(director().InAction);
    EXPECT_TRUE(actionCamera().enabled());
    // The physics step follows the time scale elsewhere, but it must not follow it down to zero,
    // since a step of zero length would not advance the simulation.
    EXPECT_GT(engine.time().fixedDeltaTime, 0.0f);
    engine.time().timeScale = 1.0f;  // resume
    // Game time since the start is now 0.5 + 0.4 = 0.9 s, still within the 1 s action; the next
    // 0.2 s take it past the end.
    seconds(0.4);
    EXPECT_TRUE(director().InAction);
    seconds(0.2);
    EXPECT_FALSE(director().InAction);
    EXPECT_TRUE(camera().enabled());
}

TEST_F(BulletCameraTest, LeavingTheSceneInSlowMotionGivesTheNextOneAWholePhysicsStep) {
    loadWithCamera(kFastHit);
    director().Slowmotion(0.01f, 10.0f);
    frames(5);
    // This makes sure that the step is really shortened before the scene changes, to below three
    // quarters of 0.02. Otherwise the last check would pass without proving anything.
    ASSERT_LT(engine.time().fixedDeltaTime, 0.015f);
    // The next scene is empty, so no director there can ease the step back; the whole step has to
    // be in place once the scene is loaded.
    engine.scenes().add("Next", 1, [](Scene&) {});
    ASSERT_TRUE(engine.loadSceneNow("Next"));
    EXPECT_FLOAT_EQ(engine.time().fixedDeltaTime, 0.02f);
}

TEST_F(BulletCameraTest, AHeadShotHandsTheViewToTheActionCameraAndBack) {
    loadWithCamera(kFastHit);
    fireAt("StagHead");
    bool tookOver = false;
    // The loop stops at the first frame of the takeover, so the 1.1 s waited below count from the
    // start of the action and not from the shot.
    for (int i = 0; i < 30 && !tookOver; ++i) {
        frames(1);
        tookOver = director().InAction;
    }
    ASSERT_TRUE(tookOver);
    // The fast-hit preset starts its action on the hit itself, so the zone must already be marked
    // when the camera takes over.
    EXPECT_TRUE(stagHead().getComponent<Hit_Head>()->headshoot);
    EXPECT_TRUE(actionCamera().enabled());
    EXPECT_FALSE(camera().enabled());
    // The target is the zone that was struck, while the root is the whole animal that the zone
    // names as its RootObject.
    EXPECT_EQ(director().ObjectTarget.get(), &stagHead());
    EXPECT_EQ(director().ObjectTargetRoot.get(), engine.scene().find("Stag"));
    seconds(1.1);
    EXPECT_FALSE(director().InAction);
    EXPECT_TRUE(camera().enabled());
    EXPECT_FALSE(actionCamera().enabled());
}

TEST_F(BulletCameraTest, ARoundThatSawTheStagButMissedEndsTheActionAndTheSlowMotion) {
    // The riding preset starts its action on the long detection; the stag then steps out of the
    // line and the round ends in the rock behind it.
    loadWithCamera(kBulletFollow, [](Scene& scene) { target(scene, "Rock", {0.0f, 1.0f, 80.0f}, Vec3(6.0f)); });
    fireAt("StagHead");
    frames(1);
    ASSERT_TRUE(director().InAction);
    ASSERT_TRUE(director().Detected);
    ASSERT_FLOAT_EQ(director().timeScaleTarget, 0.3f);
    // The stag may move only after the detection has been asserted and before the round arrives:
    // earlier there would be no action to end, later the round would hit.
    engine.scene().find("Stag")->transform().setPosition({40.0f, 0.0f, 30.0f});
    untilLanded();
    EXPECT_EQ(FPSInputControllerState::firecount, 1) << "the rock counts as a miss";
    EXPECT_FALSE(director().InAction);
    EXPECT_FALSE(director().HitTarget);
    // A miss has to release the slow motion as well as the cameras, or the game would go on at the
    // preset's 0.3.
    EXPECT_FLOAT_EQ(director().timeScaleTarget, 1.0f);
    EXPECT_FALSE(director().ObjectTarget);
    EXPECT_TRUE(camera().enabled());
    EXPECT_FALSE(actionCamera().enabled());
}

TEST_F(BulletCameraTest, AMissNeverStartsTheBulletCamera) {
    loadWithCamera(kHitSlow, [](Scene& scene) { target(scene, "Rock", {-10.0f, 1.0f, 25.0f}, Vec3(2.0f)); });
    // The line to the rock leads away to the left and is about 12 m beside the stag at its
    // distance, so no ray should meet a zone.
    fireAt("Rock");
    // Each frame is checked because a short takeover could begin and end before a single check at
    // the end of the flight.
    for (int i = 0; i < 120; ++i) {
        frames(1);
        ASSERT_FALSE(director().InAction) << "frame " << i;
        ASSERT_TRUE(camera().enabled());
    }
    EXPECT_EQ(FPSInputControllerState::firecount, 1);
    EXPECT_FALSE(card().lastShot());
}

TEST_F(BulletCameraTest, TheFollowedRoundCarriesTheCameraAlong) {
    loadWithCamera(kBulletFollow, [](Scene& scene) { target(scene, "Rock", {0.0f, 1.0f, 150.0f}, Vec3(6.0f)); });
    fireAt("StagHead");
    frames(1);
    // The long ray saw the stag; it then leaves, and the camera rides the round on towards the rock.
    engine.scene().find("Stag")->setActive(false);
    SceneObject* followed = director().ObjectFollowing.get();
    ASSERT_NE(followed, nullptr);
    // The followed object is identified by its component, which shows that the camera rides the
    // fired round and not the stag.
    EXPECT_NE(followed->getComponent<AS_Bullet>(), nullptr);
    const float start = actionCamera().transform().position().z;
    frames(6);
    EXPECT_GT(actionCamera().transform().position().z, start + 0.5f);
    // A dot product above 0.5 allows the view to be up to 60 degrees off the flight direction.
    EXPECT_GT(glm::dot(actionCamera().transform().forward(), axis::forward), 0.5f) << "it looks along the flight";
}

// Ground clearance under a cut: raised above ground that is higher than the computed point.
struct FloorCase {
    std::string name;
    bool terrain;
    float groundHeight;
    float expectedHeight;
    bool logsNoTerrain;
};
// GoogleTest finds this overload by argument-dependent lookup and prints the case's name instead
// of its raw bytes.
void PrintTo(const FloorCase& c, std::ostream* os) { *os << c.name; }

class TerrainFloorTest : public ::testing::TestWithParam<FloorCase> {
protected:
    // The registry outlives the test's engine, so it is reset after each case as well as before
    // it.
    void TearDown() override { SharedStateRegistry::instance().resetAll(); }
    Engine engine;
};

TEST_P(TerrainFloorTest, ACutKeepsClearOfTheGround) {
    const FloorCase& c = GetParam();
    SharedStateRegistry::instance().resetAll();
    engine.scenes().add("Floor", 0, [c](Scene& scene) {
        if (c.terrain) {
            SceneObject& ground = scene.createObject("Terrain");
            ground.transform().setPosition({-200.0f, 0.0f, -200.0f});
            // Two by two equal heights make a flat field. It is 400 m wide and shifted by −200 m,
            // so the tested point at x 4, z 9 lies well inside it.
            ground.addComponent<TerrainCollider>().setHeights(2, {400.0f, 400.0f},
                                                              std::vector<float>(4, c.groundHeight));
        }
        scene.createObject("Director").addComponent<AP_FastHit>();
    });
    ASSERT_TRUE(engine.loadSceneNow("Floor"));
    engine.frame(1.0f / 60.0f);
    AP_FastHit& preset = *engine.scene().findComponent<AP_FastHit>();
    const Vec3 point{4.0f, 2.0f, 9.0f};
    // Only the height may change. Ground at 0.5 leaves the point at 2, while ground at 6 lifts it
    // to 7, one metre clear of the surface.
    const Vec3 floor = preset.TerrainFloor(point);
    EXPECT_FLOAT_EQ(floor.x, point.x);
    EXPECT_FLOAT_EQ(floor.z, point.z);
    EXPECT_NEAR(floor.y, c.expectedHeight, 1e-3f);
    const auto& lines = engine.log().lines();
    const bool logged = std::any_of(lines.begin(), lines.end(), [](const LogLine& l) { return l.text == "No Terrain"; });
    EXPECT_EQ(logged, c.logsNoTerrain);
    // Unlike TerrainFloor, which falls back to the point's own height, PositionOnTerrain gives an
    // empty result when there is no terrain.
    EXPECT_EQ(preset.PositionOnTerrain(point).has_value(), c.terrain);
}

INSTANTIATE_TEST_SUITE_P(Grounds, TerrainFloorTest,
                         ::testing::Values(FloorCase{"NoTerrainKeepsTheHeight", false, 0.0f, 2.0f, true},
                                           FloorCase{"GroundBelowKeepsTheHeight", true, 0.5f, 2.0f, false},
                                           FloorCase{"GroundAboveRaisesTheCut", true, 6.0f, 7.0f, false}),
                         testing::CaseName{});

}  // namespace
}  // namespace tl::testing
