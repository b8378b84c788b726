// The soak's check of the save: what passes, and each way a save can be wrong, named plainly.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <ostream>
#include <string>
#include <vector>

#include "app/soak_check.hpp"
#include "platform/log/log.hpp"
#include "platform/prefs/prefs.hpp"
#include "platform/prefs/prefs_codec.hpp"
#include "support/case_name.hpp"

namespace tl {
namespace {

// Runs save texts through saveFileFaults and compares the returned lines with what each row
// expects, then drives checkSoakSave against a real file on disk. A row pairs the text of a save
// with the values the game is said to hold, because the check judges the file both by itself and
// against those values. The file tests take the whole path: setInt changes what is held, flush
// writes it out, and checkSoakSave compares the two and puts its verdict in a stream the test can
// search.
struct SaveCase {
    const char* name;
    std::string text;
    std::map<std::string, int> held;
    const char* mentions;  // nullptr: the save is good
};
// GoogleTest finds this by argument lookup when it prints a parameter, so it must stay in the same
// namespace as SaveCase. Without it a failing row would be shown as raw bytes.
void PrintTo(const SaveCase& c, std::ostream* os) { *os << c.name << ": " << c.text; }
class SoakSaveCheck : public ::testing::TestWithParam<SaveCase> {};

// Each fault ends in a newline, so a searched phrase without one can't match by running from the
// end of one fault into the next.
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
    // Stops here when nothing was reported, so a missed fault reads as such and not as a failed
    // text search.
    ASSERT_FALSE(faults.empty());
    // Looks for a part of the text anywhere in the faults. A row therefore still passes when its
    // save draws further faults, and it needs to quote only the words that matter.
    EXPECT_NE(joined(faults).find(c.mentions), std::string::npos) << joined(faults);
}

// Agrees with a save of Gun 3, so rows using it are wrong because of how the file is written, not
// because the game holds another value.
const std::map<std::string, int> kGun3{{"Gun", 3}};

// Number rows judge the written form before the value: 3.0 and 1e3 are refused although both equal
// whole numbers. The range rows sit one step beyond the limits GoodLimits accepts, 2147483648 and
// -2147483649. UnknownKey also lists Cheat as held, which shows that agreement with the game
// doesn't excuse an unknown key. NulAfterTheObject passes a length of 15 (10 for the object, 1 for
// the NUL, 4 for junk), as a plain literal would end at the NUL.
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
        SaveCase{"Fraction", "{\"Gun\": 2.5}", kGun3,
                 "key \"Gun\" holds the number 2.5, which is not written as a whole"},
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

// Ties the check to the real encoder: if encodePrefs changed its format in a way the check
// refuses, this fails while the handwritten rows still pass. The values include a negative one.
TEST(SoakSaveCheck, WhatTheGameWritesPasses) {
    const PrefsValues values{{"Earnings", 600}, {"Gun", 7}, {"Staglevel1", 1}, {"Level25", 1}, {"LastLevel", -1}};
    const std::map<std::string, int> held(values.begin(), values.end());
    const auto faults = saveFileFaults(encodePrefs(values), held);
    EXPECT_TRUE(faults.empty()) << joined(faults);
}

/// A save in a folder of its own, as a soak's --prefs gives it.
class SoakSaveFile : public ::testing::Test {
protected:
    // The folder carries the running test's name, so tests of this fixture don't share a save. It
    // is emptied first in case an earlier run ended before TearDown, which means open finds no
    // prefs.json.
    void SetUp() override {
        dir_ = std::filesystem::temp_directory_path() /
               ("soak_save_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
        prefs_.open(dir_ / "prefs.json");
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }

    std::filesystem::path dir_;
    // Must stay above prefs_, which is constructed from it; members are built in the order they
    // are declared.
    Log log_;
    Prefs prefs_{log_};
    std::ostringstream err_;
};

TEST_F(SoakSaveFile, ASavedGamePasses) {
    prefs_.setInt("Earnings", 600);
    prefs_.setInt("Staglevel1", 1);
    // Nothing is compared until the file exists, so a failed write ends the test here. The two
    // setInt calls above account for the 2 keys in the message.
    ASSERT_TRUE(prefs_.flush());
    EXPECT_TRUE(checkSoakSave(prefs_, err_)) << err_.str();
    EXPECT_NE(err_.str().find("is valid: 2 known keys"), std::string::npos) << err_.str();
}

TEST_F(SoakSaveFile, NoFileIsRightOnlyWhenNothingIsHeld) {
    EXPECT_TRUE(checkSoakSave(prefs_, err_)) << err_.str();
    // Deliberately not followed by flush: one value is now held while the folder still has no
    // file, which turns the pass above into a failure.
    prefs_.setInt("Gun", 3);
    EXPECT_FALSE(checkSoakSave(prefs_, err_));
    EXPECT_NE(err_.str().find("no file was written, but the game holds 1 keys"), std::string::npos) << err_.str();
}

TEST_F(SoakSaveFile, AFileChangedBehindTheGamesBackFails) {
    prefs_.setInt("Gun", 3);
    ASSERT_TRUE(prefs_.flush());
    // The temporary stream replaces the old content and closes at the end of this statement, so
    // the new text is on disk before the check reads it. prefs_ still holds Gun alone.
    std::ofstream(dir_ / "prefs.json") << "{\"Gun\": 3, \"Cheat\": 1}";
    EXPECT_FALSE(checkSoakSave(prefs_, err_));
    EXPECT_NE(err_.str().find("key \"Cheat\" is not one the game knows"), std::string::npos) << err_.str();
}

}  // namespace
}  // namespace tl
