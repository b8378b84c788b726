// First-run seeds, raises, map purchases and the map progress raise on a real preference store.
#include <gtest/gtest.h>

#include <climits>
#include <ostream>

#include "core/pref_keys.hpp"
#include "core/progress.hpp"
#include "platform/prefs/prefs.hpp"
#include "support/case_name.hpp"

namespace tl {
namespace {

// Runs the progress functions on a preference store and reads the resulting integers back by key.
// The fixture gives each test an empty store, and the looped tables build another for each row, so
// cash or markers cannot leak from one row to the next. The saturating helpers are tested on their
// own as plain functions.
class ProgressTest : public ::testing::Test {
protected:
    Log log;
    Prefs prefs{log};
};

TEST_F(ProgressTest, CashSeedWritesTheStartingCashOnlyWhenNoneIsStored) {
    // The return value is the cash that was found, and nullopt says that none was and the seed has
    // been written. The second call therefore finds the 600.
    EXPECT_EQ(seedCash(prefs), std::nullopt);
    EXPECT_EQ(prefs.getInt("Earnings"), 600);
    EXPECT_EQ(seedCash(prefs), 600);

    prefs.setInt("Earnings", 35);
    EXPECT_EQ(seedCash(prefs), 35);
    EXPECT_EQ(prefs.getInt("Earnings"), 35);

    prefs.setInt("Earnings", 0);  // spent to exactly nothing
    // A stored 0 is treated like a missing key, so a player who has spent everything is given 600
    // again.
    EXPECT_EQ(seedCash(prefs), std::nullopt);
    EXPECT_EQ(prefs.getInt("Earnings"), 600);
}

TEST_F(ProgressTest, SoundSeedSetsMusicAndEffectsEachOnItsOwn) {
    // 2 is neither 0 nor the 1 that FX receives, so a seed that overwrote the music setting would
    // show.
    prefs.setInt("Music", 2);
    seedSound(prefs);
    EXPECT_EQ(prefs.getInt("Music"), 2);
    EXPECT_EQ(prefs.getInt("FX"), 1);
    EXPECT_TRUE(effectsOn(prefs));
}

TEST_F(ProgressTest, WeaponSeedKeepsAChosenWeapon) {
    seedWeapon(prefs);
    EXPECT_EQ(prefs.getInt("Gun"), 1);
    prefs.setInt("Gun", 5);
    seedWeapon(prefs);
    EXPECT_EQ(prefs.getInt("Gun"), 5);
}

TEST_F(ProgressTest, RaiseNeverLowers) {
    raiseTo(prefs, "WolfLevelCompleted", 4);
    // The lower value comes second, since a plain write would leave 3.
    raiseTo(prefs, "WolfLevelCompleted", 3);
    EXPECT_EQ(prefs.getInt("WolfLevelCompleted"), 4);
}

TEST_F(ProgressTest, PurchaseNeedsMoreCashThanThePrice) {
    struct Case {
        int cash;
        bool bought;
        int cashAfter;
    };
    // The comparison is strict: 1000 does not buy at a price of 1000, while 1001 does and leaves
    // 1. A purchase here never brings the cash to 0, which seedCash would refill.
    for (const Case c : {Case{1000, false, 1000}, Case{1001, true, 1}, Case{999, false, 999}}) {
        Prefs store(log);
        store.setInt("Earnings", c.cash);
        EXPECT_EQ(purchaseMapLevel(store, 2, 1000), c.bought) << c.cash;
        EXPECT_EQ(store.getInt("Earnings"), c.cashAfter) << c.cash;
        EXPECT_EQ(store.getInt("Level2"), c.bought ? 1 : 0) << c.cash;
    }
}

TEST_F(ProgressTest, APurchaseAtANegativePriceStopsAtTheTopOfTheCash) {
    prefs.setInt("Earnings", INT_MAX - 5);
    // Subtracting -100 adds 100, which would take INT_MAX - 5 past the top of an int. Signed
    // overflow is undefined, so the sum has to stop at INT_MAX.
    EXPECT_TRUE(purchaseMapLevel(prefs, 3, -100));
    EXPECT_EQ(prefs.getInt("Earnings"), INT_MAX);
}

struct Arithmetic {
    const char* name;
    int (*operation)(int, int);
    int a;
    int b;
    int expected;
};

void PrintTo(const Arithmetic& c, std::ostream* os) { *os << c.name << ": " << c.a << ", " << c.b; }

class SaturatingArithmetic : public ::testing::TestWithParam<Arithmetic> {};

TEST_P(SaturatingArithmetic, StopsAtTheEndsOfTheRange) {
    EXPECT_EQ(GetParam().operation(GetParam().a, GetParam().b), GetParam().expected);
}

// The multiply rows sit just over the edge. With a 32-bit int, INT_MAX / 10 + 1 is 214748365, and
// ten times that is 3 above INT_MAX. INT_MIN times -1 is one above it, as the negative range
// reaches one further than the positive.
INSTANTIATE_TEST_SUITE_P(
    Cases, SaturatingArithmetic,
    ::testing::Values(Arithmetic{"AddInRange", saturatingAdd, 1000, 425, 1425},
                      Arithmetic{"AddToTheTopExactly", saturatingAdd, INT_MAX - 425, 425, INT_MAX},
                      Arithmetic{"AddPastTheTop", saturatingAdd, INT_MAX - 100, 425, INT_MAX},
                      Arithmetic{"AddTopToTop", saturatingAdd, INT_MAX, INT_MAX, INT_MAX},
                      Arithmetic{"AddPastTheBottom", saturatingAdd, INT_MIN, -1, INT_MIN},
                      Arithmetic{"AddNegativeInRange", saturatingAdd, INT_MAX, -10, INT_MAX - 10},
                      Arithmetic{"SubtractInRange", saturatingSubtract, 1001, 1000, 1},
                      Arithmetic{"SubtractPastTheTop", saturatingSubtract, INT_MAX, -1, INT_MAX},
                      Arithmetic{"SubtractPastTheBottom", saturatingSubtract, INT_MIN + 5, 10, INT_MIN},
                      Arithmetic{"MultiplyInRange", saturatingMultiply, 30, 10, 300},
                      Arithmetic{"MultiplyPastTheTop", saturatingMultiply, INT_MAX / 10 + 1, 10, INT_MAX},
                      Arithmetic{"MultiplyPastTheBottom", saturatingMultiply, INT_MIN / 10 - 1, 10, INT_MIN},
                      Arithmetic{"MultiplyNegativeByNegative", saturatingMultiply, INT_MIN, -1, INT_MAX},
                      Arithmetic{"MultiplyNegativeTime", saturatingMultiply, -3, 10, -30}),
    testing::CaseName{});

TEST_F(ProgressTest, MapLevelOneCannotBeBought) {
    prefs.setInt("Earnings", 5000);
    // Price 0 against 5000 in cash rules out lack of money as the reason. Level 1 has no purchase
    // key, since mapPurchaseKey(1) is empty.
    EXPECT_FALSE(purchaseMapLevel(prefs, 1, 0));
    EXPECT_EQ(prefs.getInt("Earnings"), 5000);
    // The one entry is the Earnings value set above.
    EXPECT_EQ(prefs.snapshot().size(), 1u) << "no key written";
}

TEST_F(ProgressTest, WinningMapLevelKShowsTheMarkerOfLevelKPlusOne) {
    struct Case {
        int stored;
        int won;
        int expected;
    };
    // The result is the larger of the stored value and the won level plus 2: winning 1 gives 3,
    // and winning 4 leaves a stored 10 alone. Nothing caps it at the last level, so winning 25
    // gives 27.
    for (const Case c : {Case{0, 1, 3}, Case{3, 2, 4}, Case{10, 4, 10}, Case{0, 25, 27}, Case{5, 0, 5}}) {
        Prefs store(log);
        if (c.stored) store.setInt("LastLevel", c.stored);
        raiseMapProgress(store, c.won);
        EXPECT_EQ(store.getInt("LastLevel"), c.expected) << "stored " << c.stored << ", won " << c.won;
    }
    raiseMapProgress(prefs, 3);
    // Winning level 3 stores 5, which shows the marker of level 4 but not that of level 5: the
    // stored number has to be above the level.
    EXPECT_TRUE(mapMarkerShown(prefs.getInt("LastLevel"), 4));
    EXPECT_FALSE(mapMarkerShown(prefs.getInt("LastLevel"), 5));
}

// Ducklevel1 is an animal flag and DuckLevel1 a map flag, told apart only by the capital L.
// Rabbit's animal flags do carry the capital, so clearing by a single spelling rule would miss
// them.
TEST_F(ProgressTest, ClearingTheAnimalFlagsLeavesTheLookAlikeMapKeys) {
    prefs.setInt("Ducklevel1", 1);
    prefs.setInt("DuckLevel1", 1);
    prefs.setInt("RabbitLevel8", 1);
    prefs.setInt("Staglevel1Night", 1);
    clearAnimalLevelFlags(prefs);
    EXPECT_EQ(prefs.getInt("Ducklevel1"), 0);
    EXPECT_EQ(prefs.getInt("RabbitLevel8"), 0);
    EXPECT_EQ(prefs.getInt("DuckLevel1"), 1);
    EXPECT_EQ(prefs.getInt("Staglevel1Night"), 1);
}

TEST(PrefKeys, FamilyKeysAreSpelledAsStored) {
    EXPECT_EQ(keys::animalLevelFlag(Animal::rabbit, 3), "RabbitLevel3");
    EXPECT_EQ(keys::animalLevelFlag(Animal::duck, 1), "Ducklevel1");
    // A number outside its family gives an empty string and not a made-up key. The same holds
    // below for map level 1 and gun 1.
    EXPECT_EQ(keys::animalLevelFlag(Animal::stag, 9), "");
    EXPECT_EQ(keys::completionKey(Animal::eagle), "EagleLevelCompleted");
    EXPECT_EQ(keys::mapPurchaseKey(25), "Level25");
    EXPECT_EQ(keys::mapPurchaseKey(1), "");
    EXPECT_EQ(keys::gunOwnedKey(7), "Gun7");
    EXPECT_EQ(keys::gunOwnedKey(1), "");
    EXPECT_TRUE(keys::mapFlagGroup(6).empty());
}

}  // namespace
}  // namespace tl
