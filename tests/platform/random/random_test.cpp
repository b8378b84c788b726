// The seeded generator repeats for a seed and stays inside its ranges.
#include <gtest/gtest.h>

#include "platform/random/random.hpp"

namespace tl {
namespace {

TEST(Random, SameSeedSameSequenceOtherSeedOtherSequence) {
    Random a(7), b(7), c(8);
    int differences = 0;
    for (int i = 0; i < 100; ++i) {
        const uint32_t x = a.next();
        EXPECT_EQ(x, b.next());
        if (x != c.next()) ++differences;
    }
    // Two different sequences may still agree on a draw by chance, so up to nine matches in 100
    // pass.
    EXPECT_GT(differences, 90);
}

TEST(Random, RangesStayInside) {
    Random r(1);
    for (int i = 0; i < 10000; ++i) {
        const float f = r.range(-2.0f, 3.0f);
        EXPECT_GE(f, -2.0f);
        EXPECT_LE(f, 3.0f);
        // The whole-number form leaves out its upper end, so this gives 0 to 3; the float check
        // above admits 3.0.
        const int n = r.range(0, 4);
        EXPECT_GE(n, 0);
        EXPECT_LT(n, 4);
    }
    EXPECT_EQ(r.range(5, 5), 5) << "an empty range gives its start";
}

TEST(Random, AStateTakenMidSequenceGoesOnWithTheSameNumbers) {
    Random a(3);
    for (int i = 0; i < 17; ++i) a.next();
    Random b(99);
    // Seed 99 must leave no trace: the state alone sets where b continues, 17 draws in.
    b.setState(a.state());
    for (int i = 0; i < 50; ++i) EXPECT_EQ(a.next(), b.next());
    b.setState({0, 0, 0, 0});
    // One zero draw is legitimate, so three are combined and a single set bit passes.
    EXPECT_NE(b.next() | b.next() | b.next(), 0u) << "an all-zero state would give zeros for ever";
}

}  // namespace
}  // namespace tl
