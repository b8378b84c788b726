// The soak's choices: the same for a seed, inside the screen, every scene walked within any soak length.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "app/soak_plan.hpp"
#include "support/case_name.hpp"

namespace tl {
namespace {

// Plays SoakPlan out without running a game. playOut asks the plan for one action at a time, adds
// the game time that action would take to a clock, and hands the new time to the next request
// until the soak's length is reached. The tests then read the finished list: describe turns
// actions into text so that whole soaks can be compared, while the others pick out the kinds they
// care about. Every action has to cost some time, or the clock would stand still and playOut would
// not end.
constexpr int kWidth = 1024;
constexpr int kHeight = 768;
constexpr double kFrame = 1.0 / 60.0;

// Names run from Scene0 upward, so a scene's index can be read from a failure message.
std::vector<std::string> sceneNames(int count) {
    std::vector<std::string> names;
    for (int i = 0; i < count; ++i) names.push_back("Scene" + std::to_string(i));
    return names;
}

std::string describe(const SoakAction& action) {
    // The if constexpr chain compiles just the branch that fits each action type, which is what
    // lets the branches use different fields. No return follows the chain, so a new kind of action
    // needs a branch of its own.
    return std::visit(
        [](const auto& a) -> std::string {
            using T = std::decay_t<decltype(a)>;
            if constexpr (std::is_same_v<T, soak::Tap>) return fmt::format("tap {} {} {}", a.at.x, a.at.y, a.onTarget);
            if constexpr (std::is_same_v<T, soak::Drag>) {
                return fmt::format("drag {} {} {} {} {}", a.from.x, a.from.y, a.to.x, a.to.y, a.seconds);
            }
            if constexpr (std::is_same_v<T, soak::Hold>) {
                return fmt::format("hold {} {} {} {} {}", a.first.x, a.second.y, a.firstTo.x, a.secondTo.y, a.seconds);
            }
            if constexpr (std::is_same_v<T, soak::Press>) return fmt::format("key {}", static_cast<int>(a.key));
            if constexpr (std::is_same_v<T, soak::Wait>) return fmt::format("wait {}", a.seconds);
            if constexpr (std::is_same_v<T, soak::LoadScene>) return "load " + a.name;
            if constexpr (std::is_same_v<T, soak::LaunchMission>) {
                const MissionChoice& c = a.choice;
                return fmt::format("mission {} {} {}", static_cast<int>(c.kind), c.animal, c.level);
            }
        },
        action);
}

/// Game time an action takes when run, as the soak runs it at 60 frames a second.
double secondsOf(const SoakAction& action) {
    return std::visit(
        [](const auto& a) -> double {
            using T = std::decay_t<decltype(a)>;
            if constexpr (std::is_same_v<T, soak::Tap>) return 2 * kFrame;
            // The two extra frames come on top of the gesture's own length: a drag of 0.5 s costs
            // 0.5 + 2/60, about 0.533 s.
            if constexpr (std::is_same_v<T, soak::Drag> || std::is_same_v<T, soak::Hold>) return a.seconds + 2 * kFrame;
            // A wait shorter than a frame is counted as a full one, so even a wait of 0 moves the
            // clock.
            if constexpr (std::is_same_v<T, soak::Wait>) return std::max<double>(a.seconds, kFrame);
            // Key presses, scene loads and mission launches end up here and cost one frame.
            return kFrame;
        },
        action);
}

/// Every action of a soak of `seconds`, with `pressable` drawn every frame.
std::vector<SoakAction> playOut(uint64_t seed, double seconds, const std::vector<std::string>& scenes,
                                const std::vector<Rect>& pressable = {}) {
    SoakPlan plan(seed, seconds, scenes, kWidth, kHeight);
    std::vector<SoakAction> actions;
    // The clock advances in the body, by the cost of the action just chosen. The last action
    // starts before the end but may run past it: at 119.9 s of 120 a long drag is still added.
    for (double now = 0.0; now < seconds;) {
        actions.push_back(plan.next(now, pressable));
        now += secondsOf(actions.back());
    }
    return actions;
}

std::vector<std::string> described(const std::vector<SoakAction>& actions) {
    std::vector<std::string> lines;
    for (const auto& a : actions) lines.push_back(describe(a));
    return lines;
}

TEST(SoakPlan, TheSameSeedMakesTheSameSoak) {
    const auto scenes = sceneNames(14);
    // Each side builds its own plan, so any choice drawn from outside the arguments could make the
    // two lists differ.
    EXPECT_EQ(described(playOut(5, 120, scenes)), described(playOut(5, 120, scenes)));
}

TEST(SoakPlan, AnotherSeedMakesAnotherSoak) {
    const auto scenes = sceneNames(14);
    EXPECT_NE(described(playOut(5, 120, scenes)), described(playOut(6, 120, scenes)));
}

struct WalkCase {
    const char* name;
    double seconds;
    int scenes;
};
void PrintTo(const WalkCase& c, std::ostream* os) {
    *os << c.name << ": " << c.seconds << " s, " << c.scenes << " scenes";
}
class SoakWalk : public ::testing::TestWithParam<WalkCase> {};

TEST_P(SoakWalk, LoadsEverySceneButTheFirstWithinTheSoak) {
    const auto scenes = sceneNames(GetParam().scenes);
    std::set<std::string> loaded;
    for (const auto& action : playOut(11, GetParam().seconds, scenes)) {
        // A set, because a long soak may load the same scene repeatedly and only whether it was
        // loaded counts.
        if (const auto* load = std::get_if<soak::LoadScene>(&action)) loaded.insert(load->name);
    }
    // Starts at 1: the first scene of the list is not required to be loaded by the plan.
    for (std::size_t i = 1; i < scenes.size(); ++i) {
        EXPECT_TRUE(loaded.contains(scenes[i])) << scenes[i] << " never loaded";
    }
}

// The tightest rows are 20 s for 14 scenes and 60 s for 40. With the first scene left out, that is
// 13 and 39 loads, or about 1.5 s for each, with the mission launches taking their share of the
// same time.
INSTANTIATE_TEST_SUITE_P(Lengths, SoakWalk,
                         ::testing::Values(WalkCase{"ShortSoakSmallCatalogue", 10, 4},
                                           WalkCase{"ShortSoakTodaysCatalogue", 20, 14},
                                           WalkCase{"ShortSoakLargeCatalogue", 60, 40},
                                           WalkCase{"LongSoakTodaysCatalogue", 600, 14},
                                           WalkCase{"LongSoakLargeCatalogue", 600, 60}),
                         testing::CaseName{});

TEST(SoakPlan, EveryFourthSwitchLaunchesAMissionInTheCatalogue) {
    int switches = 0;
    for (const auto& action : playOut(3, 600, sceneNames(14))) {
        if (std::holds_alternative<soak::LoadScene>(action)) ++switches;
        if (const auto* launch = std::get_if<soak::LaunchMission>(&action)) {
            ++switches;
            // The counter has already been raised for this launch, so it may only be switch 4, 8,
            // 12 and so on. Scene loads count towards the four as well.
            EXPECT_EQ(switches % 4, 0);
            const MissionChoice& c = launch->choice;
            if (c.kind == MissionChoice::Kind::map) {
                EXPECT_TRUE(c.level >= 1 && c.level <= 25) << c.level;
            } else {
                // For missions that are not on the map, animal is a zero-based index from 0 to 5,
                // while level counts from 1 to 8.
                EXPECT_TRUE(c.animal >= 0 && c.animal < 6 && c.level >= 1 && c.level <= 8)
                    << c.animal << ":" << c.level;
            }
        }
    }
    // Keeps the loop from passing with nothing to examine. More than 100 switches in 600 s also
    // means less than 6 s between them on average.
    EXPECT_GT(switches, 100);
}

TEST(SoakPlan, InputStaysNearTheScreenAndTakesTime) {
    // Points may miss the screen by a tenth of its size: x from -102.4 to 1126.4 and y from -76.8
    // to 844.8.
    const float marginX = 0.1f * kWidth, marginY = 0.1f * kHeight;
    const auto onScreen = [&](Vec2 p) {
        return p.x >= -marginX && p.x <= kWidth + marginX && p.y >= -marginY && p.y <= kHeight + marginY;
    };
    std::set<int> keys;
    int holds = 0, drags = 0;
    for (const auto& action : playOut(8, 600, sceneNames(14))) {
        if (const auto* tap = std::get_if<soak::Tap>(&action)) {
            EXPECT_TRUE(onScreen(tap->at));
        }
        if (const auto* drag = std::get_if<soak::Drag>(&action)) {
            ++drags;
            EXPECT_TRUE(onScreen(drag->from) && onScreen(drag->to));
            EXPECT_GT(drag->seconds, 0.0f);
        }
        if (const auto* hold = std::get_if<soak::Hold>(&action)) {
            ++holds;
            EXPECT_TRUE(onScreen(hold->first) && onScreen(hold->second));
            EXPECT_GT(hold->seconds, 0.0f);
        }
        if (const auto* press = std::get_if<soak::Press>(&action)) keys.insert(static_cast<int>(press->key));
    }
    // Without these counts a plan that never dragged or held would pass, since the checks in the
    // loop would simply not run.
    EXPECT_GT(drags, 0);
    EXPECT_GT(holds, 0);
    // Set equality works both ways: escape and f must each be pressed at least once, and no other
    // key may be.
    EXPECT_EQ(keys, (std::set<int>{static_cast<int>(Key::escape), static_cast<int>(Key::f)}));
}

TEST(SoakPlan, MostTapsLandOnWhatIsDrawnToBePressed) {
    const std::vector<Rect> buttons{{412, 420, 200, 75}, {900, 600, 100, 100}};
    int taps = 0, onTarget = 0;
    for (const auto& action : playOut(4, 600, sceneNames(14), buttons)) {
        const auto* tap = std::get_if<soak::Tap>(&action);
        if (!tap) continue;
        ++taps;
        // A tap away from the buttons still counts in the total but has no place to be checked
        // against.
        if (!tap->onTarget) continue;
        ++onTarget;
        EXPECT_TRUE(buttons[0].contains(tap->at) || buttons[1].contains(tap->at)) << tap->at.x << ", " << tap->at.y;
    }
    // Both comparisons are strict, so some taps must miss the buttons on purpose. With no taps at
    // all, 0 against 0 fails too.
    EXPECT_GT(onTarget, taps / 2);
    EXPECT_LT(onTarget, taps);
}

}  // namespace
}  // namespace tl
