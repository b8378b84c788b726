// The birds on their range, through the real rig: a circling duck counted as it is hit, a roaming one once it lands, the waiting duck never stirs.
#include <string>
#include <vector>

#include "animals/rabbit_boar_bird_fixture.hpp"

namespace tl::testing {
namespace {

// Loads the BirdRange scene and hits its birds, by a real shot or by name, to check when each kind
// counts as killed and when the run is won. The fixture settles the scene for two frames, and the
// tests then follow the shared counters in DragonCounterState and GUI_ControllerState. This list
// holds the birds that must fall to win: four roaming, then three circling.
const std::vector<std::string> kCounted{"RoamingDuckA", "RoamingDuckB",  "RoamingEagleA", "RoamingEagleB",
                                        "CirclingDuckA", "CirclingDuckB", "CirclingEagle"};

class BirdRange : public SmallGameFixture {
protected:
    void SetUp() override {
        SmallGameFixture::SetUp();
        load("BirdRange");
        frames(2);
    }
    // Roaming and waypoint birds keep the flag in different components, so both are tried. An
    // object with neither gives false, the same answer as a bird still in the air.
    bool fallen(const std::string& name) {
        SceneObject& bird = object(name);
        if (auto* b = bird.getComponent<RoamingBird>()) return b->fallen;
        if (auto* b = bird.getComponent<WaypointBird>()) return b->fallen;
        return false;
    }
};

TEST_F(BirdRange, ACirclingDuckShotInFlightCountsAtOnceAndFallsToTheGround) {
    seconds(1.0);
    shoot("CirclingDuckA");
    frames(2);
    EXPECT_EQ(Hit_BodyState::name, "CirclingDuckA");
    EXPECT_EQ(DragonCounterState::killedanimals, 1);
    EXPECT_FALSE(fallen("CirclingDuckA"));
    ASSERT_TRUE(runUntil([&] { return fallen("CirclingDuckA"); }, 5.0));
    const Vec3 lying = position("CirclingDuckA");
    // The terrain is sampled under the spot where the bird lies, because the ground need not be at
    // height 0.
    const float ground = object("Terrain").getComponent<TerrainCollider>()->sampleHeight(lying);
    EXPECT_LT(lying.y - ground, 0.3f);
    EXPECT_EQ(DragonCounterState::killedanimals, 1);
}

TEST_F(BirdRange, TheWaitingDuckNeverStirs) {
    const Vec3 at = position("WaitingDuck");
    seconds(10.0);
    EXPECT_EQ(position("WaitingDuck"), at);
}

TEST_F(BirdRange, TheRunIsWonTwoSecondsAfterTheLastCountedBirdIsDown) {
    EXPECT_EQ(DragonCounterState::totalanimals, kBirdRangeKills);
    for (const std::string& name : kCounted) {
        // Hit_BodyState::name holds one name at a time, so each hit gets a frame of its own.
        hitName(name);
        frames(1);
    }
    // The roaming birds count only when they land.
    EXPECT_EQ(DragonCounterState::killedanimals, 3);
    // The three circling birds have counted already; this waits for the four roaming ones to land
    // and bring the total to 7.
    ASSERT_TRUE(runUntil([&] { return DragonCounterState::killedanimals == kBirdRangeKills; }, 6.0));
    frames(1);
    EXPECT_TRUE(GUI_ControllerState::timerstop);
    seconds(2.1);
    EXPECT_TRUE(GUI_ControllerState::missionsuccess);
}

}  // namespace
}  // namespace tl::testing
