// The soak's check of the save: what passes, and each way a save can be wrong, named plainly.
#include <gtest/gtest.h>

#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "app/soak_check.hpp"
#include "platform/prefs/prefs_codec.hpp"
#include "support/case_name.hpp"

namespace tl {
namespace {

struct SaveCase {
    const char* name;
    std::string text;
    std::map<std::string, int> held;
    const char* mentions;  // nullptr: the save is good
};
void PrintTo(const SaveCase& c, std::ostream* os) { *os << c.name << ": " << c.text; }
class SoakSaveCheck : public ::testing::TestWithParam<SaveCase> {};

std::string joined(const std::vector<std::string>& lines) {
    std::string all;
    for (const std::string& line : lines) all += line + "\n";
    return all;
}

TEST_P(SoakSaveCheck, FindsWhatIsWrongOrNothing) {
    const SaveCase& c = GetParam();
    const auto faults = saveFileFaults(c.text, c.held);
    if (!c.mentions) {
        EXPECT_TRUE(faults.empty()) << joined(faults);
        return;
    }
    ASSERT_FALSE(faults.empty());
    EXPECT_NE(joined(faults).find(c.mentions), std::string::npos) << joined(faults);
}

const std::map<std::string, int> kGun3{{"Gun", 3}};

INSTANTIATE_TEST_SUITE_P(
    Saves, SoakSaveCheck,
    ::testing::Values(
        SaveCase{"Good", "{\"Earnings\": 600, \"Gun\": 3}\n", {{"Earnings", 600}, {"Gun", 3}}, nullptr},
        SaveCase{"GoodEmpty", "{}\n", {}, nullptr},
        SaveCase{"GoodLimits", "{\"Earnings\": -2147483648, \"LastLevel\": 2147483647}",
                 {{"Earnings", -2147483648}, {"LastLevel", 2147483647}}, nullptr},
        SaveCase{"Empty", "", {}, "not valid JSON"},
        SaveCase{"CutShort", "{\"Gun\": 3", kGun3, "not valid JSON"},
        SaveCase{"BytesAfterTheObject", "{\"Gun\": 3} {}", kGun3, "not valid JSON"},
        SaveCase{"NulAfterTheObject", std::string("{\"Gun\": 3}\0junk", 15), kGun3, "not valid JSON"},
        SaveCase{"TopLevelArray", "[1, 2]", {}, "the file is an array, not an object"},
        SaveCase{"TopLevelNumber", "5", {}, "the file is a number, not an object"},
        SaveCase{"UnknownKey", "{\"Cheat\": 1}", {{"Cheat", 1}}, "key \"Cheat\" is not one the game knows"},
        SaveCase{"KeyInTheWrongCase", "{\"gun\": 3}", {{"gun", 3}}, "key \"gun\" is not one the game knows"},
        SaveCase{"Fraction", "{\"Gun\": 2.5}", kGun3, "key \"Gun\" holds the number 2.5, which is not written as a whole"},
        SaveCase{"WholeWithAPoint", "{\"Gun\": 3.0}", kGun3, "holds the number 3.0, which is not written as a whole"},
        SaveCase{"Exponent", "{\"Earnings\": 1e3}", {}, "holds the number 1e3, which is not written as a whole"},
        SaveCase{"OverInt32", "{\"Earnings\": 2147483648}", {}, "holds 2147483648, outside the 32-bit range"},
        SaveCase{"UnderInt32", "{\"Earnings\": -2147483649}", {}, "holds -2147483649, outside the 32-bit range"},
        SaveCase{"Over64Bits", "{\"Earnings\": 99999999999999999999}", {}, "outside the 32-bit range"},
        SaveCase{"Text", "{\"Gun\": \"3\"}", kGun3, "key \"Gun\" holds a text"},
        SaveCase{"YesNo", "{\"Music\": true}", {}, "key \"Music\" holds a yes/no value"},
        SaveCase{"Null", "{\"FX\": null}", {}, "key \"FX\" holds null"},
        SaveCase{"NestedObject", "{\"Gun\": {\"a\": 1}}", kGun3, "key \"Gun\" holds an object"},
        SaveCase{"Array", "{\"Gun\": [3]}", kGun3, "key \"Gun\" holds an array"},
        SaveCase{"DuplicateKey", "{\"Gun\": 3, \"Gun\": 3}", kGun3, "key \"Gun\" is written more than once"},
        SaveCase{"SavedButNotHeld", "{\"Gun\": 3}", {}, "key \"Gun\" = 3 is in the file but the game does not hold it"},
        SaveCase{"SavedValueDiffers", "{\"Gun\": 3}", {{"Gun", 4}}, "key \"Gun\" is 3 in the file but 4 in the game"},
        SaveCase{"HeldButNotSaved", "{}", {{"Gun", 4}}, "key \"Gun\" = 4 is held by the game but not saved"}),
    testing::CaseName{});

TEST(SoakSaveCheck, WhatTheGameWritesPasses) {
    const PrefsValues values{{"Earnings", 600}, {"Gun", 7}, {"Staglevel1", 1}, {"Level25", 1}, {"LastLevel", -1}};
    const std::map<std::string, int> held(values.begin(), values.end());
    const auto faults = saveFileFaults(encodePrefs(values), held);
    EXPECT_TRUE(faults.empty()) << joined(faults);
}

}  // namespace
}  // namespace tl
