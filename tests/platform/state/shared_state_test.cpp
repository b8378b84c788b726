// Resetting the registry puts every registered owner back to its start values.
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
    registry.add("Counter", [&] {
        ++resets;
        CounterState::reset();
    });
    registry.add("Counter", [&] {
        resets += 10;
        CounterState::reset();
    });
    CounterState::kills = 5;
    registry.resetAll();
    EXPECT_EQ(CounterState::kills, 0);
    EXPECT_EQ(resets, 10);
    registry.add("Counter", [] { CounterState::reset(); });  // drop the captures before they go out of scope
}

}  // namespace
}  // namespace tl
