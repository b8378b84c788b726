// The rabbit and boar frame: frozen but for ground following while the run is not live, standing classes stand, boars move themselves.
#include <ostream>
#include <string>

#include "animals/rabbit_boar_bird_fixture.hpp"

namespace tl::testing {
namespace {

// One frozen-run case: an animal class and whether it is still set down on the ground while the
// run is over, which decides the height expected at the end.
struct FreezeCase {
    std::string name;
    AnimalClass kind;
    bool followsGround;
};
// GoogleTest finds this by argument-dependent lookup and prints the case name in failure messages
// instead of the raw bytes of the struct.
void PrintTo(const FreezeCase& c, std::ostream* os) { *os << c.name; }

class GameoverFreeze : public SmallGameFixture, public ::testing::WithParamInterface<FreezeCase> {
protected:
    // The height of 2 tells the classes apart: one that follows the ground ends at y 0, one that
    // does not stays at y 2.
    static constexpr Vec3 kStart{3.0f, 2.0f, 15.0f};
    void SetUp() override {
        SmallGameFixture::SetUp();
        // Placed 2 units up, on a patrol it would begin at once.
        loadGround([this](Scene&) {
            // The roaming rabbit heads for these stops, the patrolling classes for the points
            // below; all lie away from the start, so any travel would show in x or z.
            stops({-20.0f, 0.0f, 40.0f}, {20.0f, 0.0f, 40.0f}, {0.0f, 0.0f, 60.0f});
            place(GetParam().kind, placement("Game", {kStart, Vec3(3.0f, 0.0f, 25.0f), Vec3(-7.0f, 0.0f, 25.0f),
                                                      Vec3(-7.0f, 0.0f, 15.0f)}));
        });
        GUI_ControllerState::gameover = true;
    }
};

// The hit comes while the run is already over, so four seconds must pass without a death, a kill
// count, a step sideways or a moving clip.
TEST_P(GameoverFreeze, NothingButGroundFollowingHappens) {
    frames(1);
    hitName("Game");
    seconds(4.0);
    const Vec3 at = position("Game");
    EXPECT_FLOAT_EQ(at.x, kStart.x);
    EXPECT_FLOAT_EQ(at.z, kStart.z);
    EXPECT_FLOAT_EQ(at.y, GetParam().followsGround ? 0.0f : kStart.y);
    EXPECT_FALSE(ground("Game").death);
    EXPECT_EQ(DragonCounterState::killedanimals, 0);
    // Null for classes without this component, which skip the check. An untouched patrol still has
    // its first wait unstarted (starttar true) and its leg index at 0.
    if (auto* patrol = object("Game").getComponent<SmallGamePatrol>()) {
        EXPECT_TRUE(patrol->starttar);
        EXPECT_EQ(patrol->number, 0.0f);
    }
    for (const char* clip : {"run", "walk", "death"}) EXPECT_FALSE(playing("Game", clip)) << clip;
}

// A shared name set while frozen still stands when the run goes live, and is read then.
TEST_P(GameoverFreeze, AHitSeenWhileFrozenCountsOnTheFirstLiveFrame) {
    frames(1);
    hitName("Game");
    seconds(1.0);
    // The name is not set again here, so the death one frame later can only come from the hit made
    // during the freeze.
    GUI_ControllerState::gameover = false;
    frames(1);
    EXPECT_TRUE(ground("Game").death);
    EXPECT_EQ(DragonCounterState::killedanimals, 1);
}

INSTANTIATE_TEST_SUITE_P(Classes, GameoverFreeze,
                         ::testing::Values(FreezeCase{"Rabbit_Controller", kRoamingRabbit, true},
                                           FreezeCase{"Rabbit_ControllerNew", kPatrolRabbit, true},
                                           FreezeCase{"Rabbit_Idle", kIdleRabbit, false},
                                           FreezeCase{"BoarController_Walk", kWalkingBoar, true},
                                           FreezeCase{"BoarController_Idle", kIdleBoar, true}),
                         [](const auto& info) { return info.param.name; });

class Standing : public SmallGameFixture, public ::testing::WithParamInterface<AnimalClass> {};

// The spot is already at ground height, so ground following changes nothing and the position can
// be compared exactly.
TEST_P(Standing, StandsWhereItWasPlacedWithItsIdleClip) {
    const Vec3 spot{-4.0f, 0.0f, 9.0f};
    loadGround([&](Scene&) { place(GetParam(), onePoint("Stander", spot)); });
    seconds(10.0);
    EXPECT_EQ(position("Stander"), spot);
    EXPECT_TRUE(playing("Stander", "idle1"));
    FPSInputControllerState::firestatus = true;  // rabbits and boars ignore the shot alarm
    seconds(2.0);
    EXPECT_EQ(position("Stander"), spot);
}

INSTANTIATE_TEST_SUITE_P(Classes, Standing, ::testing::Values(kIdleRabbit, kIdleBoar),
                         [](const auto& info) { return info.param.name; });

class BoarsMoveThemselves : public SmallGameFixture, public ::testing::WithParamInterface<AnimalClass> {};

TEST_P(BoarsMoveThemselves, AMyTransformSetByTheSceneIsReplacedByTheOwnObject) {
    loadGround([this](Scene&) {
        SceneObject& decoy = marker("Decoy", {10.0f, 0.0f, 10.0f});
        Creature boar = place(GetParam(), square("Boar", {0.0f, 0.0f, 20.0f}, 10.0f));
        // Each boar class carries one of these two components, so the decoy is wired into
        // whichever is present.
        if (auto* walk = boar.root->getComponent<SmallGamePatrol>()) walk->myTransform = &decoy;
        if (auto* idle = boar.root->getComponent<BoarController_Idle>()) idle->myTransform = &decoy;
    });
    // Longer than the walking boar's first wait of 3 seconds, so it is under way by then and would
    // have dragged the decoy along if it moved that object.
    seconds(6.0);
    EXPECT_EQ(position("Decoy"), Vec3(10.0f, 0.0f, 10.0f));
    // A hit on the decoy's name must not kill the boar; only its own object's name counts.
    hitName("Decoy");
    frames(2);
    EXPECT_FALSE(ground("Boar").death);
    hitName("Boar");
    frames(2);
    EXPECT_TRUE(ground("Boar").death);
    EXPECT_TRUE(playing("Boar", "death"));
}

INSTANTIATE_TEST_SUITE_P(Classes, BoarsMoveThemselves, ::testing::Values(kWalkingBoar, kIdleBoar),
                         [](const auto& info) { return info.param.name; });

using WalkingBoar = SmallGameFixture;

TEST_F(WalkingBoar, LeavesForItsSecondPointOnItsOwnLegs) {
    loadGround([this](Scene&) {
        SceneObject& decoy = marker("Decoy", {10.0f, 0.0f, 10.0f});
        Creature boar = place(kWalkingBoar, square("Boar", {0.0f, 0.0f, 20.0f}, 10.0f));
        boar.root->getComponent<SmallGamePatrol>()->myTransform = &decoy;
    });
    // About 3 seconds go to the wait at the first point, leaving some 2 seconds of walking to get
    // from z 20 past 22.
    seconds(5.0);
    EXPECT_GT(position("Boar").z, 22.0f);
    EXPECT_TRUE(playing("Boar", "walk"));
}

}  // namespace
}  // namespace tl::testing
