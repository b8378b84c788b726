// Expect lines against the report's fields: typed values meet fields of their own kind and compare by value.
#include <gtest/gtest.h>

#include <ostream>

#include "app/report.hpp"
#include "core/level_counters.hpp"
#include "core/match_state.hpp"
#include "platform/scene/engine.hpp"
#include "platform/state/shared_state.hpp"
#include "rig/body_hit_zone.hpp"
#include "support/case_name.hpp"

namespace tl {
namespace {

// Sets a few state values to known numbers and texts, then puts one expected value after another
// to checkMatchField. Each table row gives a field, a typed value and two answers: whether the two
// kinds can be compared at all, and whether they are equal. Rows that are not comparable also
// expect no match. The rows depend on the values written in SetUp, so a change there has to be
// carried into the table.
struct FieldCase {
    const char* name;
    const char* field;
    script::MatchValue expected;
    bool comparable;
    bool matches;
};
// Makes googletest show the case and its field when a row fails.
void PrintTo(const FieldCase& c, std::ostream* os) { *os << c.name << ": match." << c.field; }

class MatchFieldCheck : public ::testing::TestWithParam<FieldCase> {
protected:
    void SetUp() override {
        SharedStateRegistry::instance().resetAll();
        GUI_ControllerState::missionfailed = true;
        GUI_ControllerState::time_Limit = 30;
        GUI_ControllerState::hint = "Hunt Two Wolf's by sniper gun.";
        // 2.5 is exact as float and double, so the tolerance rows measure only the difference
        // written in the table.
        FPSInputControllerState::movingTime = 2.5f;
        DragonCounterState::killedanimals = 3;
        PlayerHealthState::playerhealth = 75.0f;
        // Digits in a text field: they have to equal the text 42 and must not be comparable with
        // the number 42.
        Hit_BodyState::name = "42";
    }
    void TearDown() override { SharedStateRegistry::instance().resetAll(); }
    Engine engine;
};

TEST_P(MatchFieldCheck, ComparesOnlyLikeWithLike) {
    const FieldCase& c = GetParam();
    const FieldCheck check = checkMatchField(engine, c.field, c.expected);
    // The other answers mean nothing for a field that was not found, so the test stops here.
    ASSERT_TRUE(check.found);
    EXPECT_EQ(check.comparable, c.comparable) << check.holds;
    EXPECT_EQ(check.matches, c.matches) << "actual " << check.actual;
}

using V = script::MatchValue;
INSTANTIATE_TEST_SUITE_P(
    Fields, MatchFieldCheck,
    ::testing::Values(FieldCase{"FlagTrue", "missionfailed", V(true), true, true},
                      FieldCase{"FlagFalse", "missionfailed", V(false), true, false},
                      FieldCase{"FlagAgainstOne", "missionfailed", V(std::int64_t{1}), false, false},
                      FieldCase{"FlagAgainstText", "missionfailed", V(std::string("true")), false, false},
                      FieldCase{"WholeEqual", "time_Limit", V(std::int64_t{30}), true, true},
                      FieldCase{"WholeDiffers", "time_Limit", V(std::int64_t{31}), true, false},
                      FieldCase{"WholeBeyondInt32", "time_Limit", V(std::int64_t{30} + (std::int64_t{1} << 32)),
                                true, false},
                      FieldCase{"WholeFieldAgainstDecimal", "time_Limit", V(30.0), true, true},
                      FieldCase{"WholeFieldAgainstFraction", "time_Limit", V(30.5), true, false},
                      FieldCase{"WholeFieldAgainstFlag", "time_Limit", V(true), false, false},
                      FieldCase{"CounterEqual", "killedanimals", V(std::int64_t{3}), true, true},
                      FieldCase{"DecimalEqual", "movingTime", V(2.5), true, true},
                      FieldCase{"DecimalWithinTolerance", "movingTime", V(2.50001), true, true},
                      FieldCase{"DecimalBeyondTolerance", "movingTime", V(2.501), true, false},
                      FieldCase{"DecimalFieldAgainstWhole", "health", V(std::int64_t{75}), true, true},
                      FieldCase{"HealthByItsOtherName", "playerhealth", V(75.0), true, true},
                      FieldCase{"TextEqual", "hint", V(std::string("Hunt Two Wolf's by sniper gun.")), true, true},
                      FieldCase{"TextDiffers", "hint", V(std::string("Hunt Two")), true, false},
                      FieldCase{"TextHoldingDigits", "Hit_Body.name", V(std::string("42")), true, true},
                      FieldCase{"TextAgainstWhole", "Hit_Body.name", V(std::int64_t{42}), false, false}),
    testing::CaseName{});

// Kept out of the table because the shared test asserts that the field is found.
TEST(MatchFieldCheckLookup, AnUnknownFieldIsNotFound) {
    Engine engine;
    EXPECT_FALSE(checkMatchField(engine, "nosuchfield", script::MatchValue(true)).found);
}

}  // namespace
}  // namespace tl
