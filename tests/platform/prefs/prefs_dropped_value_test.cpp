// Preference store: one value the game cannot hold costs only that key; the file goes aside, the log says which keys and why.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <ostream>

#include "platform/prefs/memory_store.hpp"
#include "platform/prefs/prefs.hpp"
#include "platform/prefs/prefs_fixture.hpp"
#include "support/case_name.hpp"

namespace tl::testing {
namespace {

using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;
using ::testing::SizeIs;

// Opens files in which some values cannot be kept or some keys are repeated, and checks that the
// rest survive. A dropped value moves the file to a backup and leaves the store dirty, so the next
// flush writes the kept keys to a new file; a repeated key is just logged, and the file stays in
// place. The last test uses MemoryStore instead of a real folder to refuse the move, and checks
// that the stored file then keeps its bytes.
struct OneBadValue {
    const char* name;
    const char* json;
    const char* reason;
};

void PrintTo(const OneBadValue& c, std::ostream* os) { *os << c.name << ": \"Earnings\": " << c.json; }

// PrefsTest is already a test fixture, so the parameter comes from WithParamInterface;
// TestWithParam would add a second Test base.
class PrefsDroppedValueTest : public PrefsTest, public ::testing::WithParamInterface<OneBadValue> {
protected:
    std::vector<std::filesystem::path> backups() const {
        std::vector<std::filesystem::path> found;
        for (const auto& name : folderEntries()) {
            if (name.rfind("prefs.json.bad-", 0) == 0) found.push_back(folder.path() / name);
        }
        return found;
    }
};

TEST_P(PrefsDroppedValueTest, KeepsEveryOtherKeyAndNamesTheDroppedOne) {
    // Earnings comes first, so the three keys after it show that reading goes on behind the bad
    // value.
    const std::string original = std::string("{\n  \"Earnings\": ") + GetParam().json +
                                 ",\n  \"Gun\": 3,\n  \"StagLevelCompleted\": 5,\n  \"FX\": 1\n}\n";
    writeFile(file(), original);
    Prefs prefs(log);
    prefs.open(file());

    EXPECT_EQ(prefs.getInt("Gun"), 3);
    EXPECT_EQ(prefs.getInt("StagLevelCompleted"), 5);
    EXPECT_EQ(prefs.getInt("FX"), 1);
    // A dropped key reads as 0, just like a key the store does not hold.
    EXPECT_EQ(prefs.getInt("Earnings"), 0);

    const auto moved = backups();
    ASSERT_THAT(moved, SizeIs(1));
    EXPECT_EQ(readFile(moved[0]), original) << "the backup keeps the dropped value";
    ASSERT_THAT(log.lines(), SizeIs(1));
    const std::string& line = log.lines()[0].text;
    EXPECT_EQ(log.lines()[0].level, LogLevel::warning);
    EXPECT_THAT(line, HasSubstr("preferences file " + file().string() + " holds a value the game cannot keep"));
    EXPECT_THAT(line, HasSubstr(std::string("dropped: \"Earnings\" (") + GetParam().reason + ")"));
    EXPECT_THAT(line, HasSubstr("moved it to " + moved[0].string() + " and kept the 3 other keys"));
    EXPECT_THAT(line, Not(HasSubstr("not an integer")));

    // Opening moved the file away, so until the flush below the kept keys have no preferences file
    // of their own.
    EXPECT_TRUE(prefs.dirty()) << "the kept keys are saved back";
    ASSERT_TRUE(prefs.flush());
    // A log of its own, because the shared one already holds the warning and the check below wants
    // none.
    Log reloadLog;
    Prefs reloaded(reloadLog);
    reloaded.open(file());
    EXPECT_EQ(reloaded.snapshot(), (std::map<std::string, int>{{"FX", 1}, {"Gun", 3}, {"StagLevelCompleted", 5}}));
    EXPECT_THAT(reloadLog.lines(), IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    Values, PrefsDroppedValueTest,
    ::testing::Values(OneBadValue{"OverTwoToThe31", "2147483648",
                                  "2147483648 is above 2147483647, the largest number a save holds"},
                      OneBadValue{"Fraction", "600.5", "600.5 is a fraction"},
                      OneBadValue{"Exponent", "1e3", "1e3 is a number with an exponent"},
                      OneBadValue{"Text", "\"lots\"", "\"lots\" is text in quotes, not a number"},
                      OneBadValue{"List", "[600]", "it is a list ([...]), not a number"}),
    CaseName{});

TEST_F(PrefsTest, ManyDroppedKeysAreCountedAfterTheFirstTen) {
    std::string text = "{\"Gun\": 2";
    // Runs from bad0 with 1e0 up to bad24 with 1e24; the spelling decides, so even 1e0, which
    // equals 1, is dropped.
    for (int i = 0; i < 25; ++i) text += ", \"bad" + std::to_string(i) + "\": 1e" + std::to_string(i);
    writeFile(file(), text + "}");
    Prefs prefs(log);
    prefs.open(file());
    EXPECT_EQ(prefs.snapshot(), (std::map<std::string, int>{{"Gun", 2}}));
    ASSERT_THAT(log.lines(), SizeIs(1));
    EXPECT_THAT(log.lines()[0].text, HasSubstr("holds 25 values the game cannot keep"));
    // Ten of the 25 keys are named, bad0 to bad9, which leaves 15 for the count.
    EXPECT_THAT(log.lines()[0].text, HasSubstr("\"bad9\" (1e9 is a number with an exponent) and 15 others;"));
    EXPECT_THAT(log.lines()[0].text, HasSubstr("and kept the one other key"));
}

TEST_F(PrefsTest, AKeyNamedTwiceKeepsTheLastValueAndIsLogged) {
    writeFile(file(), "{\"Earnings\": 100, \"Gun\": 2, \"Earnings\": 900}");
    Prefs prefs(log);
    prefs.open(file());
    EXPECT_EQ(prefs.getInt("Earnings"), 900);
    EXPECT_EQ(prefs.getInt("Gun"), 2);
    ASSERT_THAT(log.lines(), SizeIs(1));
    EXPECT_EQ(log.lines()[0].level, LogLevel::warning);
    // The whole line is compared, so nothing about a move or a dropped value can be in it.
    EXPECT_EQ(log.lines()[0].text,
              "preferences file " + file().string() + " names \"Earnings\" more than once; kept the last value");
    EXPECT_TRUE(std::filesystem::exists(file())) << "nothing is dropped, so the file stays where it is";
    EXPECT_FALSE(prefs.dirty());
}

TEST_F(PrefsTest, SeveralKeysNamedTwiceAreListedInOneLine) {
    // The key b occurs three times but is listed once, and its third value, 5, wins.
    writeFile(file(), "{\"a\": 1, \"b\": 2, \"a\": 3, \"b\": 4, \"b\": 5}");
    Prefs prefs(log);
    prefs.open(file());
    EXPECT_EQ(prefs.snapshot(), (std::map<std::string, int>{{"a", 3}, {"b", 5}}));
    ASSERT_THAT(log.lines(), SizeIs(1));
    EXPECT_EQ(log.lines()[0].text, "preferences file " + file().string() +
                                       " names \"a\" and \"b\" more than once; kept the last value of each");
}

TEST(PrefsDroppedValue, AFileThatCannotBeMovedAsideKeepsItsGoodKeysInMemoryAndIsNeverWritten) {
    Log log;
    MemoryStore store;
    const std::string original = "{\"Earnings\": 1.5, \"Gun\": 4, \"FX\": 1}";
    store.put("prefs.json", original);
    // Has to come before open, because open is what tries to move the file.
    store.refuseMoves();
    Prefs prefs(log, store);
    prefs.open("prefs.json");
    EXPECT_EQ(prefs.getInt("Gun"), 4);
    EXPECT_EQ(prefs.getInt("FX"), 1);
    ASSERT_THAT(log.lines(), SizeIs(1));
    EXPECT_THAT(log.lines()[0].text, HasSubstr("dropped: \"Earnings\" (1.5 is a fraction)"));
    EXPECT_THAT(log.lines()[0].text, HasSubstr("could not be moved aside"));
    EXPECT_THAT(log.lines()[0].text, HasSubstr("kept the 2 other keys in memory, and this run will not save over it"));
    // The change gives flush something to save; it still has to return false, and the stored bytes
    // have to stay as they were.
    prefs.setInt("Gun", 5);
    EXPECT_FALSE(prefs.flush());
    EXPECT_EQ(store.file("prefs.json"), original);
}

}  // namespace
}  // namespace tl::testing
