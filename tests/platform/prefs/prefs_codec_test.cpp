// Preference file decoding: a value that does not fit drops only its key, with a reason in plain words; the last value of a key wins.
#include "platform/prefs/prefs_codec.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "support/case_name.hpp"

namespace tl::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

// Feeds text to decodePrefs and checks what it hands back: the values it kept, the keys it dropped
// with a reason, and the keys named more than once. One table covers values that cannot be kept,
// another repeated keys, and the single tests cover long lists, good files and the way back
// through encodePrefs. The last test gives PrefsFileTable and a PrefsValues the same updates and
// wants equal bytes from both. Kept values are copied into a std::map before comparison, so the
// order in which PrefsValues iterates does not matter.
std::map<std::string, int> sorted(const PrefsValues& values) { return {values.begin(), values.end()}; }

struct UnkeepableValue {
    const char* name;
    const char* json;    ///< the value as the file writes it
    const char* reason;  ///< what the log says about it
};

void PrintTo(const UnkeepableValue& c, std::ostream* os) { *os << c.name << ": " << c.json << " -> " << c.reason; }

class PrefsCodecUnkeepable : public ::testing::TestWithParam<UnkeepableValue> {};

TEST_P(PrefsCodecUnkeepable, DropsOnlyThatKeyAndSaysWhyPlainly) {
    // The value under test sits between two good keys, which shows that decoding goes on behind
    // it, even after a nested list or object.
    const std::string text = std::string("{\"before\": 1, \"Earnings\": ") + GetParam().json + ", \"after\": 2}";
    const DecodedPrefs decoded = decodePrefs(text);
    ASSERT_TRUE(decoded.ok) << decoded.problem;
    EXPECT_EQ(sorted(decoded.values), (std::map<std::string, int>{{"after", 2}, {"before", 1}}));
    ASSERT_EQ(decoded.dropped.count, 1u);
    EXPECT_EQ(decoded.dropped.items[0].key, "Earnings");
    EXPECT_EQ(decoded.dropped.items[0].reason, GetParam().reason);
    EXPECT_TRUE(decoded.duplicates.empty());
}

// Numbers are quoted as the file spells them, so 20 digits that fit no 64-bit integer still appear
// in full; the 33-digit one is cut to its first 24 characters and three dots. An exponent is named
// before a fraction, as 1.5E+3 shows, and 600.0 is refused although its value is whole.
INSTANTIATE_TEST_SUITE_P(
    Values, PrefsCodecUnkeepable,
    ::testing::Values(
        UnkeepableValue{"JustAboveInt32", "2147483648", "2147483648 is above 2147483647, the largest number a save holds"},
        UnkeepableValue{"JustBelowInt32", "-2147483649",
                        "-2147483649 is below -2147483648, the smallest number a save holds"},
        UnkeepableValue{"BeyondInt64", "99999999999999999999",
                        "99999999999999999999 is above 2147483647, the largest number a save holds"},
        UnkeepableValue{"BeyondInt64Negative", "-99999999999999999999",
                        "-99999999999999999999 is below -2147483648, the smallest number a save holds"},
        UnkeepableValue{"VeryLongNumber", "123456789012345678901234567890123",
                        "123456789012345678901234... is above 2147483647, the largest number a save holds"},
        UnkeepableValue{"Fraction", "1.5", "1.5 is a fraction"},
        UnkeepableValue{"NegativeFraction", "-0.25", "-0.25 is a fraction"},
        UnkeepableValue{"WholeWithDecimalPoint", "600.0", "600.0 has a decimal point"},
        UnkeepableValue{"Exponent", "1e3", "1e3 is a number with an exponent"},
        UnkeepableValue{"ExponentWithFraction", "1.5E+3", "1.5E+3 is a number with an exponent"},
        UnkeepableValue{"NegativeExponent", "-2e-5", "-2e-5 is a number with an exponent"},
        UnkeepableValue{"Text", "\"600\"", "\"600\" is text in quotes, not a number"},
        UnkeepableValue{"True", "true", "true is a yes/no value, not a number"},
        UnkeepableValue{"False", "false", "false is a yes/no value, not a number"},
        UnkeepableValue{"Null", "null", "null is an empty value, not a number"},
        UnkeepableValue{"Object", "{\"on\": 1}", "it is a group of keys ({...}), not a number"},
        UnkeepableValue{"EmptyObject", "{}", "it is a group of keys ({...}), not a number"},
        UnkeepableValue{"List", "[1, 2]", "it is a list ([...]), not a number"},
        UnkeepableValue{"NestedDeep", "[[{\"a\": [1, {\"b\": null}]}], 3]", "it is a list ([...]), not a number"}),
    CaseName{});

struct Repeats {
    const char* name;
    const char* text;
    std::map<std::string, int> kept;
    std::vector<std::string> dropped;
    // Holds each repeated key once, however often it occurs.
    std::vector<std::string> duplicates;
};

void PrintTo(const Repeats& c, std::ostream* os) { *os << c.name << ": " << c.text; }

class PrefsCodecRepeats : public ::testing::TestWithParam<Repeats> {};

TEST_P(PrefsCodecRepeats, TheLastValueOfAKeyDecidesAndRepeatsAreNamed) {
    const DecodedPrefs decoded = decodePrefs(GetParam().text);
    ASSERT_TRUE(decoded.ok) << decoded.problem;
    EXPECT_EQ(sorted(decoded.values), GetParam().kept);
    std::vector<std::string> dropped;
    for (const auto& d : decoded.dropped.items) dropped.push_back(d.key);
    EXPECT_THAT(dropped, ElementsAreArray(GetParam().dropped));
    EXPECT_THAT(decoded.duplicates.items, ElementsAreArray(GetParam().duplicates));
}

// In InFileOrder, y starts as true, which cannot be kept, but its later 3 brings it back, so x
// alone stays dropped; z and y are both reported as repeats. In the nested case the inner a and b
// belong to the dropped object, so they neither count as repeats nor change the outer b, which
// stays 4.
INSTANTIATE_TEST_SUITE_P(
    Files, PrefsCodecRepeats,
    ::testing::Values(
        Repeats{"NoRepeats", "{\"a\": 1, \"b\": 2}", {{"a", 1}, {"b", 2}}, {}, {}},
        Repeats{"LastOfTwoKept", "{\"a\": 1, \"b\": 5, \"a\": 2}", {{"a", 2}, {"b", 5}}, {}, {"a"}},
        Repeats{"ThreeTimesNamedOnce", "{\"a\": 1, \"a\": 2, \"a\": 3}", {{"a", 3}}, {}, {"a"}},
        Repeats{"UnkeepableLastDropsTheKey", "{\"a\": 1, \"a\": \"x\"}", {}, {"a"}, {"a"}},
        Repeats{"KeepableLastBringsItBack", "{\"a\": \"x\", \"a\": 3}", {{"a", 3}}, {}, {"a"}},
        Repeats{"TwoUnkeepableListedOnce", "{\"a\": 1.5, \"a\": 2.5}", {}, {"a"}, {"a"}},
        Repeats{"InFileOrder", "{\"z\": 1, \"y\": true, \"z\": 2, \"x\": null, \"y\": 3}", {{"y", 3}, {"z", 2}},
                {"x"}, {"z", "y"}},
        Repeats{"NestedKeysAreNotTopLevelKeys", "{\"a\": {\"a\": 1, \"b\": 2}, \"b\": 4}", {{"b", 4}}, {"a"}, {}}),
    CaseName{});

TEST(PrefsCodec, LongListsKeepTheFirstTenByNameAndCountTheRest) {
    std::string text = "{";
    // Each round adds a new bad key and names twice again; the separator left at the end is why a
    // good key has to close the text.
    for (int i = 0; i < 25; ++i) text += "\"bad" + std::to_string(i) + "\": 0.5, \"twice\": " + std::to_string(i) + ", ";
    text += "\"good\": 1}";
    const DecodedPrefs decoded = decodePrefs(text);
    ASSERT_TRUE(decoded.ok);
    // The count goes on to 25 while the list stops at ten entries, bad0 to bad9; twice is named 25
    // times, listed once, and keeps the 24 of the last round.
    EXPECT_EQ(decoded.dropped.count, 25u);
    ASSERT_EQ(decoded.dropped.items.size(), 10u);
    EXPECT_EQ(decoded.dropped.items.front().key, "bad0");
    EXPECT_EQ(decoded.dropped.items.back().key, "bad9");
    EXPECT_THAT(decoded.duplicates.items, ElementsAre("twice"));
    EXPECT_EQ(sorted(decoded.values), (std::map<std::string, int>{{"good", 1}, {"twice", 24}}));
}

TEST(PrefsCodec, AWellFormedFileHasNothingToReport) {
    const DecodedPrefs decoded = decodePrefs("{\n  \"Earnings\": 600,\n  \"Gun\": -0,\n  \"x\": -2147483648\n}\n");
    ASSERT_TRUE(decoded.ok);
    EXPECT_TRUE(decoded.dropped.empty());
    EXPECT_THAT(decoded.duplicates.items, IsEmpty());
    EXPECT_EQ(sorted(decoded.values), (std::map<std::string, int>{{"Earnings", 600}, {"Gun", 0}, {"x", INT32_MIN}}));
}

TEST(PrefsCodec, WhatItWritesItReadsBack) {
    // The literal 2147483648 does not fit an int, so the minimum is written as a subtraction; the
    // last key needs its quote, backslash and newline escaped and read back.
    const PrefsValues values = {{"Earnings", 2147483647}, {"min", -2147483647 - 1}, {"zero", 0}, {"q\"\\\n", 3}};
    const DecodedPrefs decoded = decodePrefs(encodePrefs(values));
    ASSERT_TRUE(decoded.ok);
    EXPECT_EQ(sorted(decoded.values), sorted(values));
}

TEST(PrefsCodec, TheWritersTableEncodesExactlyAsTheFileFormat) {
    // Random tables and updates, odd keys included: the writer's kept-sorted table must give the same bytes.
    std::mt19937 random(7);
    // The length 6 keeps the NUL and the two letters after it, which a bare literal would lose.
    const std::vector<std::string> odd = {"", "\"", "\\", "caf\xc3\xa9", "\xff bad", std::string("nul\0in", 6), "B", "a"};
    PrefsValues values;
    PrefsFileTable table;
    std::string text;
    for (int round = 0; round < 200; ++round) {
        for (int i = 0; i < 5; ++i) {
            std::string key = random() % 4 == 0 ? odd[random() % odd.size()] : "key";
            // The bare word key is a marker: about three draws in four land here and get a number
            // from 0 to 59, so 1000 updates over at most 68 names change many existing entries.
            if (key == "key") key += std::to_string(random() % 60);
            const int value = static_cast<int>(random());  // the whole 32-bit range, negatives included
            values.insert_or_assign(key, value);
            table.set(key, value);
        }
        // The same string is passed in each round, so encodeInto has to replace what it holds;
        // appending would fail in round 1.
        table.encodeInto(text);
        ASSERT_EQ(text, encodePrefs(values)) << "round " << round;
    }
    PrefsFileTable fresh;
    fresh.assign(values);
    fresh.encodeInto(text);
    EXPECT_EQ(text, encodePrefs(values));
    // Assigning an empty table has to remove the entries of the assign before it.
    fresh.assign({});
    fresh.encodeInto(text);
    EXPECT_EQ(text, "{}\n");
}

}  // namespace
}  // namespace tl::testing
