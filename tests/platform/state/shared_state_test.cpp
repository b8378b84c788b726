// The registry resets every described owner, replaces a re-registered one and reads fields by name.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/state/shared_state.hpp"

namespace tl {
namespace {

// Registers small made-up owners with the shared state registry and drives them through it: reset,
// reading by name, snapshot and writing back. The registry is one instance for the whole process,
// so what a test adds stays after it. For that reason each test ends by registering its owner
// again under the same name with a harmless entry.
struct CounterState {
    static inline int kills = 0;
    static void reset() { kills = 0; }
};

TEST(SharedState, ResetAllResetsEveryOwnerAndReRegisteringReplaces) {
    auto& registry = SharedStateRegistry::instance();
    int resets = 0;
    registry.add({"Counter", [&] { ++resets; }, ReportSection::counters, {}});
    registry.add({"Counter",
                  [&] {
                      resets += 10;
                      CounterState::reset();
                  },
                  ReportSection::counters,
                  {{"kills", [] { return StateValue(CounterState::kills); }}}});
    CounterState::kills = 5;
    // readField gives an optional variant; std::get also checks that the value is held as an int.
    EXPECT_EQ(std::get<int>(*registry.readField("kills")), 5);
    registry.resetAll();
    EXPECT_EQ(CounterState::kills, 0);
    // Exactly 10 means only the second entry ran: 1 would be the first alone, 11 both.
    EXPECT_EQ(resets, 10);
    // Drop the captures before they go out of scope.
    registry.add({"Counter", [] { CounterState::reset(); }, ReportSection::counters, {}});
}

struct RunState {
    static inline bool over = false;
    static inline float health = 100.0f;
    static inline std::string hint;
    static inline int shown = 0;
};

TEST(SharedState, SnapshotTakesWritableFieldsAndWritesThemBackAsTheSameValues) {
    auto& registry = SharedStateRegistry::instance();
    // stateField makes a field that can be read and written, while the bare getter of zz.shown
    // gives a read-only one. The snapshot below therefore holds three of the four.
    registry.add({"ZzRun",
                  [] {},
                  ReportSection::match,
                  {stateField("zz.over", RunState::over), stateField("zz.health", RunState::health),
                   stateField("zz.hint", RunState::hint),
                   {"zz.shown", [] { return StateValue(RunState::shown); }}}});
    RunState::over = true;
    RunState::health = 37.3f;
    RunState::hint = "Hunt two wolves";
    std::vector<ReportField> taken;
    // The snapshot covers all registered owners, so the zz. prefix picks out this test's fields.
    for (ReportField& f : registry.snapshot()) {
        if (f.name.starts_with("zz.")) taken.push_back(f);
    }
    ASSERT_EQ(taken.size(), 3u) << "a field only shown is not part of what a level starts from";

    // Overwritten with different values first, so the checks below pass only if writeField really
    // restores them.
    RunState::over = false;
    RunState::health = 0.0f;
    RunState::hint.clear();
    for (const ReportField& f : taken) EXPECT_TRUE(registry.writeField(f.name, f.value)) << f.name;
    EXPECT_TRUE(RunState::over);
    // Every float has an exact double, so 37.3f survives the trip and plain equality is right
    // here.
    EXPECT_EQ(RunState::health, 37.3f) << "a float goes out as a double and comes back to the bit";
    EXPECT_EQ(RunState::hint, "Hunt two wolves");

    EXPECT_FALSE(registry.writeField("zz.over", StateValue(3))) << "another kind of value";
    EXPECT_FALSE(registry.writeField("zz.shown", StateValue(3))) << "not writable";
    EXPECT_FALSE(registry.writeField("zz.nothing", StateValue(3)));
    // The refused write of an int must leave the bool as it was, not convert 3 to true or clear
    // it.
    EXPECT_TRUE(RunState::over);
    registry.add({"ZzRun", [] {}, ReportSection::match, {}});
}

}  // namespace
}  // namespace tl
