// The rabbits and boars on their range, through the real rig: shots kill one animal each, a miss moves nobody, the last kill wins the run.
#include <map>
#include <string>
#include <vector>

#include "animals/rabbit_boar_bird_fixture.hpp"

namespace tl::testing {
namespace {

const std::vector<std::string> kGame{"RoamingRabbitA", "RoamingRabbitB", "PatrolRabbitA", "PatrolRabbitB",
                                     "IdleRabbitA",    "IdleRabbitB",    "WalkingBoarA",  "WalkingBoarB",
                                     "IdleBoarA",      "IdleBoarB"};

class SmallGameRange : public SmallGameFixture {
protected:
    void SetUp() override {
        SmallGameFixture::SetUp();
        load("SmallGameRange");
        frames(2);
    }
    std::vector<std::string> dead() {
        std::vector<std::string> names;
        for (const std::string& name : kGame) {
            if (ground(name).death) names.push_back(name);
        }
        return names;
    }
};

TEST_F(SmallGameRange, EachShotKillsTheAnimalAimedAtAndNoOther) {
    // The patrolling rabbit while it still rests at its first point.
    seconds(0.5);
    shoot("PatrolRabbitA/body/PatrolRabbitA");
    seconds(1.5);
    EXPECT_EQ(dead(), std::vector<std::string>{"PatrolRabbitA"});
    EXPECT_EQ(DragonCounterState::killedanimals, 1);
    // Each later shot once the rifle has cooled down and worked its bolt.
    seconds(1.5);
    shoot("IdleRabbitA/body/IdleRabbitA");
    seconds(3.0);
    shoot("IdleBoarA/body/IdleBoarA");
    seconds(1.0);
    EXPECT_EQ(dead(), (std::vector<std::string>{"PatrolRabbitA", "IdleRabbitA", "IdleBoarA"}));
    EXPECT_EQ(DragonCounterState::killedanimals, 3);
    EXPECT_EQ(FPSInputControllerState::firecount, 0);
}

TEST_F(SmallGameRange, TheRunIsWonTwoSecondsAfterTheLastOfItsAnimalsFalls) {
    EXPECT_EQ(DragonCounterState::totalanimals, kSmallGameRangeKills);
    for (size_t i = 0; i + 1 < kGame.size(); ++i) {
        hitName(kGame[i]);
        frames(1);
    }
    seconds(3.0);
    EXPECT_FALSE(GUI_ControllerState::missionsuccess);
    hitName(kGame.back());
    frames(2);
    EXPECT_EQ(DragonCounterState::killedanimals, 10);
    EXPECT_TRUE(GUI_ControllerState::timerstop);
    seconds(2.1);
    EXPECT_TRUE(GUI_ControllerState::missionsuccess);
}

/// Where every animal of the range is after `seconds`, with a shot into the ground at 1 s or not.
std::map<std::string, Vec3> positionsAfter(double seconds, bool missAtOneSecond) {
    SharedStateRegistry::instance().resetAll();
    Engine engine;
    engine.prefs().setInt("FX", 1);
    engine.prefs().setInt("Gun", 3);
    registerScenes(engine.scenes());
    EXPECT_TRUE(engine.loadSceneNow("SmallGameRange"));
    const int frames = static_cast<int>(seconds * 60.0);
    for (int i = 0; i < frames; ++i) {
        if (missAtOneSecond && i == 60) {
            engine.scene().findComponents<ViewAimer>().front()->aimViewAt(*engine.scene().find("Stop3"));
            engine.input().pointerDown(1, {904.0f, 648.0f});
        }
        if (missAtOneSecond && i == 61) engine.input().pointerUp(1, {904.0f, 648.0f});
        engine.frame(1.0f / 60.0f);
    }
    std::map<std::string, Vec3> at;
    for (const std::string& name : kGame) at[name] = engine.scene().find(name)->transform().position();
    if (missAtOneSecond) {
        EXPECT_TRUE(FPSInputControllerState::firestatus);
        EXPECT_EQ(FPSInputControllerState::firecount, 1);
    }
    return at;
}

TEST_F(SmallGameRange, AShotThatMissesChangesNoAnimalsWay) {
    const std::map<std::string, Vec3> calm = positionsAfter(8.0, false);
    const std::map<std::string, Vec3> shotAt = positionsAfter(8.0, true);
    EXPECT_EQ(calm, shotAt);
    EXPECT_NE(calm.at("RoamingRabbitA"), position("RoamingRabbitA"));  // they did move meanwhile
}

}  // namespace
}  // namespace tl::testing
