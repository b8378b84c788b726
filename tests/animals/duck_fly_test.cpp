// DuckFly: it waits for its release signal, takes off 1 s after it, and flies its loop, skipping ahead when it passes a later point.
#include <string>
#include <vector>

#include "animals/duck_fly.hpp"
#include "animals/rabbit_boar_bird_fixture.hpp"

namespace tl::testing {
namespace {

class DuckFlyLoop : public SmallGameFixture {
protected:
    static constexpr std::array<Vec3, 4> kLoop{Vec3{0.0f, 0.15f, 20.0f}, Vec3{0.0f, 6.0f, 32.0f},
                                               Vec3{-12.0f, 8.0f, 32.0f}, Vec3{-12.0f, 6.0f, 20.0f}};
    void build(const std::array<Vec3, 4>& loop = kLoop) {
        loadGround([this, loop](Scene&) { place(kWaitingDuck, placement("Waiter", loop)); });
        frames(1);
    }
    DuckFly& duck() { return *object("Waiter").getComponent<DuckFly>(); }
    /// The loop point the duck heads for, 1 to 4.
    int goal() {
        for (int n = 1; n <= 4; ++n) {
            if (duck().target.get() == &object("Waiter_" + std::to_string(n))) return n;
        }
        return 0;
    }
    std::vector<int> goals(size_t count, double limit) {
        std::vector<int> seen{goal()};
        for (int i = 0; i < static_cast<int>(limit * 60.0) && seen.size() < count; ++i) {
            engine.frame(kFrame);
            if (goal() != seen.back()) seen.push_back(goal());
        }
        return seen;
    }
};

TEST_F(DuckFlyLoop, WithoutTheSignalItNeverLeavesItsPlace) {
    build();
    const Vec3 at = position("Waiter");
    seconds(10.0);
    EXPECT_EQ(position("Waiter"), at);
    EXPECT_FALSE(duck().flystate);
    EXPECT_EQ(goal(), 1);
    // It has no hit detection: a body hit on its name changes nothing.
    hitName("Waiter");
    seconds(1.0);
    EXPECT_EQ(position("Waiter"), at);
    EXPECT_EQ(DragonCounterState::killedanimals, 0);
}

TEST_F(DuckFlyLoop, ReleasedItTakesOffAfterASecondAndFliesTheLoopInOrder) {
    build();
    const Vec3 at = position("Waiter");
    DuckFlyState::fire = true;
    seconds(0.9);
    EXPECT_EQ(position("Waiter"), at);
    seconds(0.2);
    EXPECT_TRUE(duck().flystate);
    frames(2);
    EXPECT_NE(position("Waiter"), at);
    EXPECT_TRUE(playing("Waiter", "fly"));
    // It starts on its first point, so its first goal is already the second.
    EXPECT_EQ(goals(6, 60.0), (std::vector<int>{2, 3, 4, 1, 2, 3}));
}

// Every point is tested each frame, not only the goal: flying past a later point skips to the one after it.
TEST_F(DuckFlyLoop, PassingCloseToALaterPointSkipsAhead) {
    // The third point lies on the way from the first to the second.
    build({Vec3{0.0f, 5.0f, 20.0f}, Vec3{0.0f, 5.0f, 40.0f}, Vec3{0.0f, 5.0f, 30.0f}, Vec3{-14.0f, 5.0f, 30.0f}});
    DuckFlyState::fire = true;
    seconds(1.1);
    EXPECT_EQ(goals(2, 5.0), (std::vector<int>{2, 4}));
}

// It reads no run flag: once released it flies on while the run is not live.
TEST_F(DuckFlyLoop, ItFliesOnWhileTheRunIsNotLive) {
    build();
    GUI_ControllerState::gameover = true;
    DuckFlyState::fire = true;
    seconds(2.0);
    EXPECT_TRUE(duck().flystate);
    EXPECT_NE(position("Waiter"), kLoop[0]);
}

TEST_F(DuckFlyLoop, ADuckThatStartsClearsTheSignal) {
    DuckFlyState::fire = true;
    build();
    EXPECT_FALSE(DuckFlyState::fire);
    seconds(2.0);
    EXPECT_FALSE(duck().flystate);
}

}  // namespace
}  // namespace tl::testing
