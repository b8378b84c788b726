// A shot bird: it drops under a heavy physical body, lands with its kind's clip, and is counted when hit or on landing as its class says.
#include <ostream>
#include <string>

#include "animals/rabbit_boar_bird_fixture.hpp"

namespace tl::testing {
namespace {

struct FallCase {
    std::string name;
    AnimalClass kind;
    std::string travel;
    std::string landing;
    bool countedWhenHit;
};
void PrintTo(const FallCase& c, std::ostream* os) { *os << c.name; }

const FallCase kFallCases[] = {
    {"Duck_Controller", kRoamingDuck, "fly", "FallingToHitTheFloor", false},
    {"Eagle_Controller", kRoamingEagle, "flyNormal", "hitTheGround", false},
    {"Duck_ControllerNew", kCirclingDuck, "fly", "FallingToHitTheFloor", true},
    {"Eagle_controllerNew", kCirclingEagle, "flyNormal", "hitTheGround", true},
};

/// The fall fields both bird bases share, read alike.
struct FallState {
    bool death = false;
    bool grounded = false;
    bool fallen = false;
    bool falltogroundplayed = false;
    bool counter = false;
    float heightAboveGround = 0.0f;
};

class BirdFall : public SmallGameFixture, public ::testing::WithParamInterface<FallCase> {
protected:
    /// The bird flying at `start` over flat ground (its round, if any, level around it);
    /// without ground below it when `overNothing`.
    void build(const Vec3& start, bool withRig = false) {
        loadGround(
            [this, start](Scene&) {
                stops(start + Vec3(20.0f, 0.0f, 0.0f), start + Vec3(20.0f, 0.0f, 20.0f), start + Vec3(0.0f, 0.0f, 20.0f));
                place(GetParam().kind, square("Bird", start, 12.0f));
            },
            withRig);
    }
    FallState fall() {
        SceneObject& bird = object("Bird");
        if (auto* b = bird.getComponent<RoamingBird>())
            return {b->death, b->grounded, b->fallen, b->falltogroundplayed, b->counter, b->heightAboveGround};
        if (auto* b = bird.getComponent<WaypointBird>())
            return {b->death, b->grounded, b->fallen, b->falltogroundplayed, b->counter, b->heightAboveGround};
        ADD_FAILURE() << "no falling bird behaviour";
        return {};
    }
    int killsAtHit() const { return GetParam().countedWhenHit ? 1 : 0; }
};

TEST_P(BirdFall, AShotBirdDropsLandsAndIsCountedOnce) {
    build({-3.0f, 8.0f, 14.0f}, true);
    seconds(0.5);
    EXPECT_TRUE(playing("Bird", GetParam().travel));
    shoot("Bird");
    frames(2);
    FallState s = fall();
    ASSERT_TRUE(s.death);
    EXPECT_TRUE(s.falltogroundplayed);
    EXPECT_TRUE(playing("Bird", "falling"));
    ASSERT_NE(body("Bird"), nullptr);
    EXPECT_FLOAT_EQ(body("Bird")->mass, 5000.0f);
    EXPECT_FALSE(body("Bird")->isKinematic);
    EXPECT_EQ(DragonCounterState::killedanimals, killsAtHit());

    // Gravity brings it down; still falling after a few frames, and not yet counted unless hit counted it.
    const float hitHeight = position("Bird").y;
    seconds(0.3);
    EXPECT_LT(position("Bird").y, hitHeight - 0.2f);
    EXPECT_FALSE(fall().grounded);
    EXPECT_EQ(DragonCounterState::killedanimals, killsAtHit());

    ASSERT_TRUE(runUntil([&] { return fall().fallen; }, 5.0));
    s = fall();
    EXPECT_TRUE(s.grounded);
    EXPECT_FALSE(s.counter);
    EXPECT_LT(s.heightAboveGround, 0.3f);
    EXPECT_TRUE(playing("Bird", GetParam().landing));
    EXPECT_TRUE(body("Bird")->isKinematic);
    EXPECT_EQ(DragonCounterState::killedanimals, 1);

    // It lies there: no more flight, no second count, its collider still on, no carcass tag.
    const Vec3 lying = position("Bird");
    seconds(3.0);
    EXPECT_EQ(position("Bird"), lying);
    EXPECT_EQ(DragonCounterState::killedanimals, 1);
    EXPECT_TRUE(bodyCollider("Bird")->enabled());
    EXPECT_EQ(object("Bird").tag(), "Untagged");
}

TEST_P(BirdFall, HittingADeadBirdAgainChangesNothing) {
    build({-3.0f, 6.0f, 14.0f});
    frames(2);
    hitName("Bird");
    ASSERT_TRUE(runUntil([&] { return fall().fallen; }, 5.0));
    seconds(0.5);
    hitName("");
    frames(1);
    hitName("Bird");
    seconds(1.0);
    EXPECT_EQ(DragonCounterState::killedanimals, 1);
    // The landing clip played out once and was not started again.
    const ClipState* landing = clips("Bird").state(GetParam().landing);
    ASSERT_NE(landing, nullptr);
    EXPECT_GE(landing->time, landing->length());
    EXPECT_FALSE(playing("Bird", "falling"));
}

// Nothing below (beyond the terrain's edge): the height keeps its first value of 0, so the
// bird counts as landed on the frame of the hit and no physical body is added.
TEST_P(BirdFall, ABirdWithNothingBelowItLandsWhereItWasHit) {
    build({300.0f, 6.0f, 0.0f});
    frames(2);
    hitName("Bird");
    frames(2);
    const FallState s = fall();
    EXPECT_TRUE(s.grounded);
    EXPECT_TRUE(s.fallen);
    EXPECT_FLOAT_EQ(s.heightAboveGround, 0.0f);
    EXPECT_EQ(body("Bird"), nullptr);
    EXPECT_TRUE(playing("Bird", GetParam().landing));
    EXPECT_EQ(DragonCounterState::killedanimals, 1);
    const Vec3 hanging = position("Bird");
    seconds(2.0);
    EXPECT_EQ(position("Bird"), hanging);
}

TEST_P(BirdFall, ABirdHitCloseToTheGroundLandsAtOnce) {
    build({-3.0f, 0.2f, 14.0f});
    frames(2);
    hitName("Bird");
    frames(2);
    const FallState s = fall();
    EXPECT_TRUE(s.grounded);
    EXPECT_NEAR(s.heightAboveGround, 0.2f, 0.01f);
    EXPECT_EQ(body("Bird"), nullptr);
    EXPECT_FALSE(playing("Bird", "falling"));
    EXPECT_TRUE(playing("Bird", GetParam().landing));
    EXPECT_EQ(DragonCounterState::killedanimals, 1);
}

// The physical body is the engine's: it falls on while the behaviour stands still, and the
// landing is handled on the first live frame after it.
TEST_P(BirdFall, WhilePausedInMidFallTheBodyComesDownButTheLandingWaits) {
    build({-3.0f, 8.0f, 14.0f});
    frames(2);
    hitName("Bird");
    frames(2);
    ASSERT_NE(body("Bird"), nullptr);
    GUI_ControllerState::gameover = true;
    seconds(4.0);
    EXPECT_LT(position("Bird").y, 0.3f);
    EXPECT_FALSE(fall().grounded);
    EXPECT_FALSE(fall().fallen);
    EXPECT_EQ(DragonCounterState::killedanimals, killsAtHit());
    GUI_ControllerState::gameover = false;
    frames(1);
    EXPECT_TRUE(fall().grounded);
    EXPECT_TRUE(playing("Bird", GetParam().landing));
    EXPECT_EQ(DragonCounterState::killedanimals, 1);
}

// A body the scene gave the bird is used, not doubled, and set moving so the bird comes down.
TEST_P(BirdFall, ABodyTheSceneGaveIsSetMoving) {
    loadGround([this](Scene&) {
        Creature bird = place(GetParam().kind, square("Bird", {-3.0f, 6.0f, 14.0f}, 12.0f));
        bird.root->addComponent<RigidBody>().isKinematic = true;
    });
    frames(2);
    hitName("Bird");
    frames(2);
    EXPECT_EQ(object("Bird").getComponents<RigidBody>().size(), 1u);
    EXPECT_FLOAT_EQ(body("Bird")->mass, 5000.0f);
    EXPECT_TRUE(runUntil([&] { return fall().fallen; }, 5.0));
}

INSTANTIATE_TEST_SUITE_P(Classes, BirdFall, ::testing::ValuesIn(kFallCases),
                         [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace tl::testing
