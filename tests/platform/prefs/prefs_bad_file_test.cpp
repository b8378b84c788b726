// Preference store: a damaged file is moved aside with its bytes intact, reported once, and replaced by a good file.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <ostream>

#include "platform/prefs/save_store.hpp"
#include "platform/prefs/prefs.hpp"
#include "platform/prefs/prefs_fixture.hpp"

namespace tl::testing {
namespace {

using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::SizeIs;
using ::testing::StartsWith;

// Puts damaged or well-formed text where the preferences file belongs, opens a Prefs on it, then
// checks the folder, the log and the values. The damaged inputs share one parameterised body:
// after open the file has to be gone and one backup has to hold its bytes, and the next flush has
// to create a file that loads again. The plain tests cover a backup name that is taken, a folder
// that refuses the move, and good files, which cause neither a move nor a log line.
struct BadFile {
    const char* name;
    // A std::string, so that a NUL can sit inside the input; the two NUL cases pass the length as
    // well, because construction from a bare literal would stop at the first NUL.
    std::string bytes;
    // Positions count from one: {"Earnings": 600} is 17 bytes long, so a NUL right behind it is
    // byte 18, and after one space the e of extra is byte 19.
    const char* reason;  ///< part of the log line that says what is wrong
};

// GoogleTest finds this by argument-dependent lookup when it prints a parameter; PrintToString
// escapes the unprintable bytes.
void PrintTo(const BadFile& c, std::ostream* os) {
    *os << c.name << ": ";
    *os << ::testing::PrintToString(c.bytes);
}

class PrefsBadFileTest : public PrefsTest, public ::testing::WithParamInterface<BadFile> {
protected:
    std::vector<std::filesystem::path> backups() const {
        std::vector<std::filesystem::path> found;
        for (const auto& name : folderEntries()) {
            // Searching backwards from position 0 can match at the very start alone, so this is a
            // prefix test.
            if (name.rfind("prefs.json.bad-", 0) == 0) found.push_back(folder.path() / name);
        }
        return found;
    }
};

TEST_P(PrefsBadFileTest, IsMovedAsideReportedAndReplacedByAGoodFile) {
    writeFile(file(), GetParam().bytes);
    Prefs prefs(log);
    prefs.open(file());

    EXPECT_FALSE(std::filesystem::exists(file()));
    const auto moved = backups();
    ASSERT_THAT(moved, SizeIs(1));
    EXPECT_EQ(readFile(moved[0]), GetParam().bytes) << "the backup keeps the original bytes";

    const auto warnings = logged(LogLevel::warning);
    ASSERT_THAT(warnings, SizeIs(1));
    EXPECT_THAT(log.lines(), SizeIs(1));
    // The space after the path matters: the backup's path begins with the same text but goes on
    // with .bad-, so it cannot satisfy this check.
    EXPECT_THAT(warnings[0], HasSubstr(file().string() + " "));
    EXPECT_THAT(warnings[0], HasSubstr(moved[0].string()));
    EXPECT_THAT(warnings[0], HasSubstr(GetParam().reason));

    EXPECT_THAT(prefs.snapshot(), IsEmpty());
    EXPECT_EQ(prefs.getInt("a"), 0);
    ASSERT_TRUE(prefs.flush());
    // With exceptions switched off, a parse error gives a discarded value, for which is_object()
    // is false, so the check below fails and prints the text.
    const auto fresh = nlohmann::json::parse(readFile(file()), nullptr, false);
    EXPECT_TRUE(fresh.is_object() && fresh.empty()) << readFile(file());

    prefs.setInt("Earnings", 600);
    ASSERT_TRUE(prefs.flush());
    Prefs reloaded(log);
    reloaded.open(file());
    EXPECT_EQ(reloaded.getInt("Earnings"), 600);
    EXPECT_THAT(log.lines(), SizeIs(1)) << "the new file loads cleanly";
}

// Text that is not one JSON object. Values the game cannot hold inside a good
// object no longer make the whole file bad: prefs_dropped_value_test.cpp.
INSTANTIATE_TEST_SUITE_P(
    Inputs, PrefsBadFileTest,
    ::testing::Values(BadFile{"NotJson", "Earnings=600\n", "not valid JSON"},
                      BadFile{"TruncatedJson", "{\n  \"Earnings\": 600,\n  \"Gu", "ends too early"},
                      BadFile{"TrailingText", "{\"Earnings\": 600} extra",
                              "something follows the end of the object, at byte 19"},
                      BadFile{"SecondObject", "{\"Earnings\": 600}\n{\"Gun\": 2}\n",
                              "something follows the end of the object"},
                      BadFile{"NulAfterTheObject", std::string("{\"Earnings\": 600}\0{\"Gun\": 2}", 28),
                              "a NUL byte follows the end of the object, at byte 18"},
                      BadFile{"NulInsideTheObject", std::string("{\"Earnings\": 6\0", 15),
                              "not valid JSON: a NUL byte at byte 15"},
                      BadFile{"ArrayAtTopLevel", "[1, 2, 3]", "top level is a list"},
                      BadFile{"NumberAtTopLevel", "600", "top level is a number"},
                      BadFile{"StringAtTopLevel", "\"600\"", "top level is a string"},
                      BadFile{"EmptyFile", "", "empty"},
                      BadFile{"OnlyWhiteSpace", " \n\t\n", "white space"},
                      BadFile{"InvalidUtf8Key", "{\"\xff\": 1}", "not valid JSON"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PrefsTest, BackupNeverReplacesAnEarlierOne) {
    writeFile(file(), "third");
    writeFile(folder.path() / "prefs.json.bad-1700000000", "first");
    writeFile(folder.path() / "prefs.json.bad-1700000000-1", "second");

    // The time is passed in, which makes the names predictable: the plain name and the one ending
    // in -1 are taken, so the file gets -2.
    const MoveAsideResult moved = defaultSaveStore().moveAside(file(), 1700000000);
    ASSERT_TRUE(moved.status.ok()) << moved.status.message();
    EXPECT_EQ(moved.movedTo, folder.path() / "prefs.json.bad-1700000000-2");
    EXPECT_EQ(readFile(moved.movedTo), "third");
    EXPECT_EQ(readFile(folder.path() / "prefs.json.bad-1700000000"), "first");
    EXPECT_EQ(readFile(folder.path() / "prefs.json.bad-1700000000-1"), "second");
}

TEST_F(PrefsTest, BadFileThatCannotBeMovedAsideIsLeftAsItIs) {
    if (runningAsRoot()) GTEST_SKIP() << "permissions do not stop root";
    // Renaming needs write permission on the folder, not on the file, so mode 0500 on the folder
    // blocks the move.
    writeFile(file(), "[]");
    ::chmod(folder.path().c_str(), 0500);
    Prefs prefs(log);
    prefs.open(file());
    prefs.setInt("Gun", 2);
    EXPECT_FALSE(prefs.flush());
    ::chmod(folder.path().c_str(), 0700);

    EXPECT_EQ(readFile(file()), "[]");
    const auto warnings = logged(LogLevel::warning);
    ASSERT_THAT(warnings, SizeIs(1));
    EXPECT_THAT(warnings[0], StartsWith("preferences file " + file().string()));
    EXPECT_THAT(warnings[0], HasSubstr("could not be moved aside"));
}

TEST_F(PrefsTest, WellFormedFilesAreAccepted) {
    // Covers an empty object, white space around one, and both ends of the 32-bit range along with
    // -0.
    for (const std::string text : {"{}", " \n{ }\n\n", "{\"a\":-2147483648,\"b\":2147483647,\"c\":-0}"}) {
        writeFile(file(), text);
        Prefs prefs(log);
        prefs.open(file());
        EXPECT_TRUE(std::filesystem::exists(file())) << text;
        EXPECT_FALSE(prefs.dirty()) << text;
    }
    EXPECT_THAT(log.lines(), IsEmpty());
}

}  // namespace
}  // namespace tl::testing
