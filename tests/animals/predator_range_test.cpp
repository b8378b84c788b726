// The predators on their range: names, who hears the first shot, the attack on the hunter and a kill through the real rig.
#include <set>
#include <string>

#include "animals/animal_fixture.hpp"
#include "animals/bear_roaming_biter.hpp"
#include "animals/bear_run_stopper.hpp"
#include "animals/bear_snow.hpp"
#include "animals/lion_attacker.hpp"
#include "animals/wolf_attacker.hpp"
#include "animals/wolf_idle.hpp"
#include "animals/wolf_patrol.hpp"
#include "level/player_health.hpp"
#include "platform/physics/collider.hpp"

namespace tl::testing {
namespace {

// Loads the full predator range scene and plays the hunter's side of it through real input. The
// set-up loads the scene and lets two frames pass, then each test fires and reads the alarm,
// attack and death fields of predators looked up by name. One shot is the trigger for the whole
// chain: it alarms those within hearing, their attacks begin about three seconds later, and bites
// then lower the shared health value.
class PredatorRange : public AnimalFixture {
protected:
    void SetUp() override {
        AnimalFixture::SetUp();
        load("PredatorRange");
        frames(2);
    }
    float health() const { return PlayerHealthState::playerhealth; }
    Wolf_Controller& wolf(const std::string& name) { return behaviour<Wolf_Controller>(name); }
    bool playing(const std::string& name, const char* clip) {
        return object(name).getComponent<ClipPlayer>()->isPlaying(clip);
    }
};

TEST_F(PredatorRange, EveryClassIsThereAndEveryPredatorHasANameOfItsOwn) {
    // A multiset keeps repeated names, which a plain set would swallow before the uniqueness
    // check.
    std::multiset<std::string> keys;
    // Adds the name of each component found and returns how many there were, so one call checks
    // the class count and gathers names. The key is passed in because the two roaming bear classes
    // hold it in objname, the others in transformname.
    auto collect = [&](auto found, auto key) {
        for (auto* b : found) keys.insert(key(*b));
        return found.size();
    };
    const auto name = [](auto& b) { return b.transformname; };
    const auto objname = [](auto& b) { return b.objname; };
    Scene& scene = engine.scene();
    EXPECT_EQ(collect(scene.findComponents<Wolf_Controller>(), name), 2u);
    EXPECT_EQ(collect(scene.findComponents<Wolf_Controller_New>(), name), 2u);
    EXPECT_EQ(collect(scene.findComponents<Wolf_Idle>(), name), 2u);
    EXPECT_EQ(collect(scene.findComponents<LionController>(), name), 2u);
    EXPECT_EQ(collect(scene.findComponents<Bear_Controller_Snow>(), name), 2u);
    EXPECT_EQ(collect(scene.findComponents<BearEnemy>(), objname), 1u);
    EXPECT_EQ(collect(scene.findComponents<BearEnemy1>(), objname), 1u);
    for (const std::string& key : keys) {
        // A body hit is announced through one shared name, so two predators with the same name
        // could both answer to a single shot.
        EXPECT_EQ(keys.count(key), 1u) << key;
        EXPECT_FALSE(key.empty());
    }
    EXPECT_NE(scene.findComponent<PlayerHealth>(), nullptr);
    EXPECT_EQ(health(), 100.0f);
    // Every predator but the run-stopping bear is one of the target.
    EXPECT_EQ(DragonCounterState::totalanimals, static_cast<int>(keys.size()) - 1);
    for (LionController* lion : scene.findComponents<LionController>()) EXPECT_EQ(lion->attackdistance, 3.5f);
}

TEST_F(PredatorRange, TheFirstShotAlarmsEveryPredatorThatCanHearIt) {
    tapFire();
    ASSERT_TRUE(FPSInputControllerState::firestatus);
    EXPECT_TRUE(wolf("WolfA").bulletfire);
    EXPECT_TRUE(wolf("WolfB").bulletfire);
    EXPECT_TRUE(behaviour<LionController>("LionA").bulletfire);
    EXPECT_TRUE(behaviour<LionController>("LionB").bulletfire);
    EXPECT_TRUE(behaviour<Bear_Controller_Snow>("SnowBearNear").bulletfire);
    EXPECT_FALSE(behaviour<Bear_Controller_Snow>("SnowBearFar").bulletfire);
    EXPECT_TRUE(playing("WolfA", "idleLookAround"));
    EXPECT_TRUE(playing("LionA", "idle"));
    EXPECT_TRUE(playing("SnowBearNear", "idle4Legs"));
    // Just past the three-second delay between hearing the shot and attacking.
    seconds(3.1);
    EXPECT_TRUE(wolf("WolfA").attackmode);
    EXPECT_TRUE(wolf("WolfB").attackmode);
    EXPECT_TRUE(behaviour<LionController>("LionA").attackmode);
    EXPECT_TRUE(behaviour<Bear_Controller_Snow>("SnowBearNear").runmode);
    EXPECT_FALSE(behaviour<Bear_Controller_Snow>("SnowBearFar").runmode);
    // The roaming bears' tour lies beyond their reach: they roam on.
    EXPECT_TRUE(playing("BearRunStopper", "walk"));
    EXPECT_TRUE(playing("BearRoamer", "walk"));
    EXPECT_GE(behaviour<BearEnemy>("BearRunStopper").distance, 80.0f);
    EXPECT_GE(behaviour<BearEnemy1>("BearRoamer").distance, 50.0f);
    EXPECT_FALSE(behaviour<BearEnemy>("BearRunStopper").playertarget);
}

// The checks fall at about 2.9 and 3.1 seconds after the first shot. Had the second shot, at 1.5,
// restarted the delay, the attack would not begin until about 4.5 and the last wolf check would
// fail.
TEST_F(PredatorRange, LaterShotsChangeNothing) {
    tapFire();
    seconds(1.5);
    tapFire();
    seconds(1.4);
    EXPECT_FALSE(wolf("WolfA").attackmode);
    seconds(0.2);
    // Three seconds after the first shot, not the second.
    EXPECT_TRUE(wolf("WolfA").attackmode);
    EXPECT_FALSE(behaviour<Bear_Controller_Snow>("SnowBearFar").bulletfire);
}

TEST_F(PredatorRange, TheNearestWolfComesForTheHunterAndAShotIntoItsBodyKillsItMidBite) {
    tapFire();
    // Stops on the first frame that health has dropped, which catches the wolf with its bite clip
    // still playing.
    ASSERT_TRUE(runUntil([&] { return health() < 100.0f; }, 20.0));
    EXPECT_TRUE(playing("WolfA", "standBite"));
    EXPECT_EQ(wolf("WolfA").attacknumber, 6.0f);
    shoot("WolfA/body/WolfA");
    // The wolf takes the hit during the next frame, so its death can be read only after one step.
    frames(1);
    EXPECT_TRUE(wolf("WolfA").death);
    EXPECT_EQ(DragonCounterState::killedanimals, 1);
    // With its collider off, the dead body no longer takes part in physics queries.
    EXPECT_FALSE(object("WolfA/body/WolfA").getComponent<Collider>()->enabled());
    EXPECT_EQ(object("WolfA").tag(), "deadbody");
    EXPECT_EQ(played("animal_death"), 1);
    // The others live on, and nothing else reaches the hunter for a while.
    EXPECT_FALSE(wolf("WolfB").death);
    const float left = health();
    EXPECT_GT(left, 90.0f);
    seconds(1.0);
    // Exact equality is intended: with no bite in that second the value is not written at all.
    EXPECT_EQ(health(), left);
}

TEST_F(PredatorRange, LeftAloneThePredatorsBiteTheHuntersHealthAwayAndTheMissionFails) {
    tapFire();
    ASSERT_TRUE(runUntil([&] { return GUI_ControllerState::missionfailed; }, 30.0));
    EXPECT_LE(health(), 0.0f);
    // The final bite may start from just above zero and carry the value below it. With 0.5 left, a
    // bite of 1 would end at -0.5, so the bound allows one such overshoot, with a small margin for
    // float rounding.
    EXPECT_GT(health(), -1.0f - 1e-4f);
    seconds(1.0);
    // No bite is taken below zero.
    EXPECT_GT(health(), -1.0f - 1e-4f);
}

}  // namespace
}  // namespace tl::testing
