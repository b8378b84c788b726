// The stag family on its range: shots through the real rig, alarms, flight and kills.
#include "animals/animal_fixture.hpp"
#include "animals/stag_controller.hpp"
#include "animals/stag_head_shot_patrol.hpp"
#include "animals/stag_snow.hpp"
#include "animals/stag_walking.hpp"

namespace tl::testing {
namespace {

// Fires shots at named objects in the StagRange scene and checks which stags die, take alarm, flee
// or carry on. Each test starts from a freshly loaded scene that has run two frames. Kills come
// from shooting at a stag's head or body object, while missShot() gives the alarm by hitting empty
// ground. The timed checks build on the half second that missShot() has already used up.
class StagRange : public AnimalFixture {
protected:
    void SetUp() override {
        AnimalFixture::SetUp();
        load("StagRange");
        frames(2);
    }
    /// A shot into the ground far out on the right, away from every stag.
    void missShot() {
        shoot("SnowStagFar_run3");
        seconds(0.5);
    }
    Stag_Controller& stag(const std::string& name) { return behaviour<Stag_Controller>(name); }
    Stag_Controller_Snow& snowStag(const std::string& name) { return behaviour<Stag_Controller_Snow>(name); }
};

TEST_F(StagRange, IsInTheCatalogueAtBuildIndexThirtyAndLiveAtOnce) {
    // SetUp() loads the scene by name; loading it again by number ties the name to its place in
    // the catalogue.
    ASSERT_TRUE(engine.loadSceneNow(30));
    EXPECT_EQ(engine.scene().name(), "StagRange");
    frames(1);
    EXPECT_FALSE(GUI_ControllerState::gameover);
    for (const char* name : {"StagA", "StagB", "SnowStagNear", "SnowStagFar", "WalkingStagA", "WalkingStagB",
                             "HeadShotStag"}) {
        // The innermost object repeats the stag's name, as in "StagA/body/neck/head/StagA", so the
        // lookup proves the whole chain of parts and not just the root.
        EXPECT_NE(engine.scene().find(std::string(name) + "/body/neck/head/" + name), nullptr) << name;
    }
}

TEST_F(StagRange, AHeadShotKillsTheStagOnceAsAHeadKill) {
    seconds(0.5);
    shoot("WalkingStagA/body/neck/head");
    seconds(1.0);
    EXPECT_EQ(DragonCounterState::headshoots, 1);
    EXPECT_EQ(DragonCounterState::bodyshoots, 0);
    EXPECT_TRUE(behaviour<StagController_Walking>("WalkingStagA").death);
    EXPECT_EQ(FPSInputControllerState::firecount, 0);
}

// Aims at the body object itself, so the head counter must stay at zero: one bullet may not count
// in both zones.
TEST_F(StagRange, ABodyShotCountsABodyKill) {
    seconds(0.5);
    shoot("WalkingStagB/body");
    seconds(1.0);
    EXPECT_EQ(DragonCounterState::headshoots, 0);
    EXPECT_EQ(DragonCounterState::bodyshoots, 1);
    EXPECT_TRUE(behaviour<StagController_Walking>("WalkingStagB").death);
}

TEST_F(StagRange, TheFirstShotAlarmsEveryStagThatCanHearIt) {
    missShot();
    EXPECT_TRUE(stag("StagA").bulletfire);
    EXPECT_TRUE(stag("StagB").bulletfire);
    EXPECT_TRUE(snowStag("SnowStagNear").bulletfire);
    EXPECT_FALSE(snowStag("SnowStagFar").bulletfire);
    // A snow stag takes the alarm only within 25 units, so this confirms that distance is the
    // reason the far one stayed calm.
    EXPECT_GE(snowStag("SnowStagFar").playerdistance, 25.0f);
    seconds(2.6);  // 3.1 s after the shot
    EXPECT_TRUE(stag("StagA").runmode);
    EXPECT_TRUE(stag("StagB").runmode);
    // At 3.1 s the plain stags are past their 3 s look, but the snow stag's alert lasts 4 s.
    EXPECT_FALSE(snowStag("SnowStagNear").runmode);
    // Brings the total to 4.1 s after the shot, just past the snow stag's alert.
    seconds(1.0);
    EXPECT_TRUE(snowStag("SnowStagNear").runmode);
    EXPECT_EQ(DragonCounterState::headshoots + DragonCounterState::bodyshoots, 0);
}

TEST_F(StagRange, LaterShotsChangeNothing) {
    missShot();
    // With missShot()'s half second this is 5.5 s, well past the 3 s look, so StagA is already
    // running when the second shot falls.
    seconds(5.0);
    const float runnumber = stag("StagA").runnumber;
    const Vec3 at = position("StagA");
    missShot();
    // The number may rise while the second shot plays out, since the stag keeps running; a drop
    // would mean that the flight had started over.
    EXPECT_GE(stag("StagA").runnumber, runnumber);
    EXPECT_TRUE(stag("StagA").runmode);
    EXPECT_FALSE(snowStag("SnowStagFar").bulletfire);
    // Still on its way: the second shot did not stop it to look again.
    EXPECT_GT(glm::distance(position("StagA"), at), 0.5f);
}

TEST_F(StagRange, AlarmedStagsFleeAlongTheirRunPointsAndStandAtTheLast) {
    missShot();
    ASSERT_TRUE(runUntil([&] { return stag("StagA").runnumber == 3.0f && stag("StagB").runnumber == 3.0f; }, 40.0));
    // Distance is awaited separately, so the test does not take runnumber 3 by itself as proof
    // that the stag has arrived.
    ASSERT_TRUE(runUntil([&] { return flatDistance("StagA", "StagA_run3") < 3.0f; }, 20.0));
    seconds(1.0);
    EXPECT_LT(flatDistance("StagA", "StagA_run3"), 3.0f);
    EXPECT_TRUE(object("StagA").getComponent<ClipPlayer>()->isPlaying("idle2"));
}

TEST_F(StagRange, StagsWithoutAnAlarmKeepTheirRound) {
    // Taken before the shot, so the distance covers 3.5 s of walking; a stag that stopped for a 3
    // s look would fall short.
    const Vec3 before = position("HeadShotStag");
    missShot();
    seconds(3.0);
    EXPECT_GT(glm::distance(position("HeadShotStag"), before), 3.0f);
}

}  // namespace
}  // namespace tl::testing
