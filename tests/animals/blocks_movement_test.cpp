// Blocks other families build on: ground following on a slope, the point chain, tag-path roaming, the shared-name death.
#include <array>
#include <ostream>

#include "animals/animal_fixture.hpp"
#include "animals/blocks/death_sequence.hpp"
#include "animals/blocks/ground_following.hpp"
#include "animals/blocks/point_chain.hpp"
#include "animals/blocks/tag_path_roaming.hpp"
#include "assets/creature_builder.hpp"
#include "platform/physics/box_collider.hpp"

namespace tl::testing {
namespace {

/// A roaming animal as the roaming classes declare it.
struct Roamer : ComponentOf<Roamer> {
    // Has to be set while the scene is being built, before onStart runs.
    Handle<SceneObject> Myself;
    float Speed = 3.0f;
    Vec3 targetPosition{0.0f};
    // Holds the stop the animal is heading for, not the hunter: after the start it is the object
    // that findStop returns for way3.
    Handle<SceneObject> player;
    int path = 0;
    int way1 = 0;
    int way2 = 0;
    int way3 = 0;
    /// Tests may fix the tour instead of drawing it.
    std::array<int, 3> fixedWays{0, 0, 0};

    // startRoaming draws a tour and heads for its way3, so fixed ways can only replace it
    // afterwards, and headForStop must be called again to aim at the new way3. A first entry of 0
    // keeps the drawn tour.
    void onStart() override {
        startRoaming(*this, "walk");
        if (fixedWays[0] != 0) {
            way1 = fixedWays[0];
            way2 = fixedWays[1];
            way3 = fixedWays[2];
            headForStop(*this, way3);
        }
    }
    void onUpdate() override { roamStep(*this, "walk"); }
};

class RoamingTour : public AnimalFixture {
protected:
    // The ways are given in the order way1, way2, way3, which is not the order of travel. The
    // animal starts at the origin, where there is no stop, so its first arrival is a real one.
    void build(std::array<int, 3> ways) {
        loadFlat([ways](Scene& scene) {
            const Vec3 stops[3] = {{10, 0, 0}, {10, 0, 10}, {0, 0, 10}};
            for (int i = 0; i < 3; ++i) {
                SceneObject& stop = scene.createObject("Stop" + std::to_string(i + 1));
                stop.transform().setPosition(stops[i]);
                stop.setTag(stopTag(i + 1));
            }
            Creature animal = buildCreature(scene, "stag", "Roamer1", Vec3(0.0f));
            auto& roamer = animal.root->addComponent<Roamer>();
            roamer.Myself = animal.root;
            roamer.fixedWays = ways;
        });
    }
    Roamer& roamer() { return behaviour<Roamer>("Roamer1"); }
    /// Stops reached, in order, over `s` seconds.
    std::vector<int> tour(double s) {
        std::vector<int> reached;
        for (int i = 0; i < static_cast<int>(s * 60); ++i) {
            frames(1);
            for (int k = 1; k <= 3; ++k) {
                // A stop counts only when the animal stands on it, not when it comes near.
                // Comparing with the last entry lists a stay of many frames once, so two visits in
                // a row to one stop also appear as one.
                if (samePosition(position("Roamer1"), position("Stop" + std::to_string(k))) &&
                    (reached.empty() || reached.back() != k)) {
                    reached.push_back(k);
                }
            }
        }
        return reached;
    }
};

TEST_F(RoamingTour, TheStopsComeInTheOrderWay3Way1Way2) {
    // Here way3 is 1, way1 is 2 and way2 is 3, so the order of travel reads 1, 2, 3. Six arrivals
    // cover about 64 units, some 21 seconds at speed 3, which fits into the 30 allowed.
    build({2, 3, 1});
    const std::vector<int> reached = tour(30.0);
    ASSERT_GE(reached.size(), 6u);
    EXPECT_EQ(std::vector<int>(reached.begin(), reached.begin() + 6), (std::vector<int>{1, 2, 3, 1, 2, 3}));
    EXPECT_TRUE(object("Roamer1").getComponent<ClipPlayer>()->isPlaying("walk"));
}

TEST_F(RoamingTour, ThreeEqualStopsMeanWalkingOnTheSpotAtThatStop) {
    build({2, 2, 2});
    // Stop 2 is about 14 units away, under 5 seconds at speed 3, so the animal has been standing
    // there for a while when it is checked.
    tour(10.0);
    EXPECT_TRUE(samePosition(position("Roamer1"), position("Stop2")));
    const Vec3 there = position("Roamer1");
    frames(60);
    EXPECT_TRUE(samePosition(position("Roamer1"), there));
    EXPECT_TRUE(object("Roamer1").getComponent<ClipPlayer>()->isPlaying("walk"));
}

TEST_F(RoamingTour, TheDrawnStopNumbersAreOneToThree) {
    build({0, 0, 0});
    frames(1);
    for (int way : {roamer().way1, roamer().way2, roamer().way3}) {
        EXPECT_GE(way, 1);
        EXPECT_LE(way, 3);
    }
    EXPECT_EQ(roamer().path, 0);
    EXPECT_EQ(roamer().player.get(), findStop(engine.scene(), roamer().way3));
}

TEST_F(RoamingTour, TheAnimalHeadsForTheStopAtItsOwnHeight) {
    build({1, 2, 3});
    // All stops lie at height 0, so an animal that headed for the stop itself would sink below 2
    // within these 30 frames.
    object("Roamer1").transform().setPosition({0.0f, 2.0f, 0.0f});
    frames(30);
    EXPECT_NEAR(position("Roamer1").y, 2.0f, 1e-5f);
}

class Chain : public AnimalFixture {
protected:
    void SetUp() override {
        AnimalFixture::SetUp();
        loadFlat([](Scene& scene) {
            scene.createObject("Body");
            scene.createObject("P1").transform().setPosition({0, 0, 10});
            scene.createObject("P2").transform().setPosition({0, 0, 20});
            scene.createObject("P3").transform().setPosition({0, 0, 24});
        });
        // The pointers are taken after loading because the objects belong to the loaded scene.
        points = {&object("P1"), &object("P2"), &object("P3")};
        body = &object("Body");
    }
    // followChain updates index and distance in the fixture, so repeated calls carry on along the
    // chain as successive frames would.
    ChainProgress step(const ChainPlan& plan, float speed = 6.0f) {
        return followChain(Mover::of(body, 3.0f, kFrame), points, index, speed, plan, distance);
    }
    std::array<SceneObject*, 3> points{};
    SceneObject* body = nullptr;
    // Counts from 1 and is a float. With three points, 4 means that the last one has been passed.
    float index = 1.0f;
    float distance = 0.0f;
};

TEST_F(Chain, AReachedPointHandsOverToTheNextInTheSameFrame) {
    body->transform().setPosition({0.0f, 0.0f, 8.0f});  // inside point 1's radius
    EXPECT_EQ(step({"run"}), ChainProgress::underWay);
    // The body at 8 is 2 short of the first point, which counts as reached, so the index moves on
    // at once. The distance is then 20 - 8 = 12, and the tolerance of 0.2 leaves room for one step
    // of speed 6.
    EXPECT_EQ(index, 2.0f);
    EXPECT_NEAR(distance, 12.0f, 0.2f);  // measured to point 2 in the same frame
}

TEST_F(Chain, PassingTheLastPointHandsOverToTheFinalActionEveryFrame) {
    ChainProgress last = ChainProgress::underWay;
    // The last point is 24 units away, about 4 seconds at speed 6, so 600 frames are ample and
    // only stop a chain that never ends.
    for (int i = 0; i < 600 && last != ChainProgress::passed; ++i) last = step({"run"});
    EXPECT_EQ(last, ChainProgress::passed);
    EXPECT_EQ(index, 4.0f);
    EXPECT_EQ(step({"run"}), ChainProgress::passed);
}

TEST_F(Chain, AHeldLastPointKeepsItsIndex) {
    ChainProgress last = ChainProgress::underWay;
    // The final true makes the plan hold its last point: progress reports atLast and the index
    // stays 3 instead of moving on to 4.
    for (int i = 0; i < 600 && last != ChainProgress::atLast; ++i) last = step({"run", {}, {}, true});
    EXPECT_EQ(last, ChainProgress::atLast);
    EXPECT_EQ(index, 3.0f);
}

TEST_F(Chain, AnIndexThatNamesNoPointDoesNothing) {
    // An index of 1.5 equals no point number. The step must then leave the body alone rather than
    // round to a neighbour.
    index = 1.5f;
    EXPECT_EQ(step({"run"}), ChainProgress::underWay);
    EXPECT_EQ(body->transform().position(), Vec3(0.0f));
}

TEST_F(AnimalFixture, GroundFollowingStandsTheAnimalOnASlope) {
    engine.scenes().add("Slope", 98, [](Scene& scene) {
        SceneObject& ground = scene.createObject("Terrain");
        ground.transform().setPosition({-50.0f, 0.0f, -50.0f});
        // Rises 1 unit per 10 along x.
        ground.addComponent<TerrainCollider>().setHeights(2, {100.0f, 100.0f}, {0.0f, 10.0f, 0.0f, 10.0f});
        // The terrain starts at x = -50, so x = 10 lies 60 along its 100 units and the ground
        // there is 6 high. The animal starts at 7 and has to be brought down.
        scene.createObject("Animal").transform().setPosition({10.0f, 7.0f, 3.0f});
    });
    ASSERT_TRUE(engine.loadSceneNow("Slope"));
    GroundFollower ground;
    SceneObject& animal = object("Animal");
    ground.follow(engine, &animal);
    EXPECT_NEAR(animal.transform().position().y, 6.0f, 1e-4f);
    EXPECT_EQ(animal.transform().position().x, 10.0f);
    EXPECT_EQ(animal.transform().position().z, 3.0f);
    ground.follow(engine, nullptr);  // no body: nothing to do
}

/// A shared-name animal's death, as the non-stag classes run it.
struct NamedAnimal : ComponentOf<NamedAnimal> {
    Handle<SceneObject> myTransform;
    bool death = false;
    bool animstate = true;
    // playDeath gets animstate and death by reference and changes both. A second call finds death
    // already set and must not count again.
    void die() {
        DeathSteps steps;
        steps.animated = myTransform.get();
        steps.deathClip = "death";
        steps.colliderOff = true;
        // The counter is handed over as a pointer to static state, so each caller chooses which
        // total its animal adds to.
        steps.counter = &DragonCounterState::killedanimals;
        playDeath(*this, steps, animstate, death);
    }
};

TEST_F(AnimalFixture, ASharedNameDeathSwitchesOffTheBodyZoneAndCountsOnce) {
    loadFlat([](Scene& scene) {
        Creature wolf = buildCreature(scene, "stag", "Wolf1", {0.0f, 0.0f, 10.0f});
        wolf.root->addComponent<NamedAnimal>().myTransform = wolf.root;
    });
    auto& animal = behaviour<NamedAnimal>("Wolf1");
    animal.die();
    animal.die();
    EXPECT_EQ(DragonCounterState::killedanimals, 1);
    EXPECT_TRUE(animal.death);
    EXPECT_FALSE(animal.animstate);
    EXPECT_EQ(object("Wolf1").tag(), "deadbody");
    // The body and head zones both carry the animal's name, so they are told apart by path. Only
    // the body collider is switched off; the one on the head stays enabled.
    EXPECT_FALSE(object("Wolf1/body/Wolf1").getComponent<BoxCollider>()->enabled());
    EXPECT_TRUE(object("Wolf1/body/neck/head/Wolf1").getComponent<BoxCollider>()->enabled());
    EXPECT_TRUE(object("Wolf1").getComponent<ClipPlayer>()->isPlaying("death"));
}

}  // namespace
}  // namespace tl::testing
