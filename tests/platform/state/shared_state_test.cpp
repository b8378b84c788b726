// The registry resets every described owner, replaces a re-registered one and reads fields by name.
#include <gtest/gtest.h>

#include "platform/state/shared_state.hpp"

namespace tl {
namespace {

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
    EXPECT_EQ(std::get<int>(*registry.readField("kills")), 5);
    registry.resetAll();
    EXPECT_EQ(CounterState::kills, 0);
    EXPECT_EQ(resets, 10);
    // Drop the captures before they go out of scope.
    registry.add({"Counter", [] { CounterState::reset(); }, ReportSection::counters, {}});
}

}  // namespace
}  // namespace tl
