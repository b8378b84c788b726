// Preference store: reads and writes, saving and reloading, and what happens when the file cannot be read or written.
#include "platform/prefs/prefs.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <climits>
#include <functional>
#include <ostream>

#include "platform/prefs/prefs_fixture.hpp"

namespace tl::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::SizeIs;

// Identifies one state of a file on disk. A replacement gives it another inode, and a write in
// place moves its change time, so two equal stamps mean the file was left alone between them.
struct FileStamp {
    ino_t inode = 0;
    timespec changed {};
    bool operator==(const FileStamp& other) const {
        return inode == other.inode && changed.tv_sec == other.changed.tv_sec &&
               changed.tv_nsec == other.changed.tv_nsec;
    }
};

FileStamp stampOf(const std::filesystem::path& path) {
    // Zeroed first, so a failed stat is reported by the check below and yields an empty stamp, not
    // leftover memory.
    struct stat info {};
    EXPECT_EQ(::stat(path.c_str(), &info), 0) << path;
    return {info.st_ino, info.st_ctim};
}

TEST_F(PrefsTest, AbsentKeyReadsZeroAndAWriteIsReadBackAtOnce) {
    Prefs prefs(log);
    EXPECT_EQ(prefs.getInt("Earnings"), 0);
    EXPECT_FALSE(prefs.dirty());

    prefs.setInt("Earnings", 600);
    EXPECT_EQ(prefs.getInt("Earnings"), 600);
    EXPECT_TRUE(prefs.dirty());

    // Not bound to a file yet: nothing can be saved, so the change stays pending.
    EXPECT_FALSE(prefs.flush());
    EXPECT_TRUE(prefs.dirty());
    EXPECT_THAT(log.lines(), IsEmpty());
}

TEST_F(PrefsTest, KeysDifferingOnlyInCaseOrSuffixAreDistinct) {
    Prefs prefs(log);
    prefs.open(file());
    prefs.setInt("Ducklevel1", 1);
    // Has to be read before the next line sets this spelling, since the point is that the other
    // spelling has not created it.
    EXPECT_EQ(prefs.getInt("DuckLevel1"), 0);
    prefs.setInt("DuckLevel1", 2);
    prefs.setInt("Staglevel1Night", 3);
    EXPECT_EQ(prefs.getInt("Ducklevel1"), 1);
    EXPECT_EQ(prefs.getInt("Staglevel1"), 0);
    ASSERT_TRUE(prefs.flush());

    Prefs reloaded(log);
    reloaded.open(file());
    const std::map<std::string, int> expected = {{"DuckLevel1", 2}, {"Ducklevel1", 1}, {"Staglevel1Night", 3}};
    EXPECT_EQ(reloaded.snapshot(), expected);
}

TEST_F(PrefsTest, ValuesAndUnusualKeysSurviveAReopen) {
    // Covers both ends of the int range and keys that are awkward in JSON: empty, with quotes and
    // control characters, and with multi-byte UTF-8. The key with a zero byte gives its length, 10
    // = 3 + 1 + 6, because a plain literal would be cut at the zero.
    const std::map<std::string, int> values = {
        {"Earnings", 600},
        {"negative", -42},
        {"min", INT_MIN},
        {"max", INT_MAX},
        {"", 7},
        {"quote \" backslash \\ newline \n tab \t", 8},
        {std::string("nul\0inside", 10), 9},
        {"\x01\x1f control", 10},
        {"caf\xc3\xa9 \xe9\xb9\xbf", 11},
    };
    {
        Prefs prefs(log);
        prefs.open(file());
        for (const auto& [key, value] : values) prefs.setInt(key, value);
        ASSERT_TRUE(prefs.flush());
        EXPECT_FALSE(prefs.dirty());
    }
    Prefs reloaded(log);
    reloaded.open(file());
    // Comparing the whole table also catches keys that were added or merged on the way, which the
    // lookups one by one would miss.
    EXPECT_EQ(reloaded.snapshot(), values);
    for (const auto& [key, value] : values) EXPECT_EQ(reloaded.getInt(key), value) << key;
    EXPECT_THAT(log.lines(), IsEmpty());
}

TEST_F(PrefsTest, FileIsPrettyPrintedWithSortedKeys) {
    Prefs prefs(log);
    prefs.open(file());
    prefs.setInt("b", 2);
    prefs.setInt("a", 1);
    prefs.setInt("C", -3);
    ASSERT_TRUE(prefs.flush());
    // Keys sort by byte value, so the capital C (67) comes before a (97).
    EXPECT_EQ(readFile(file()), "{\n  \"C\": -3,\n  \"a\": 1,\n  \"b\": 2\n}\n");
}

TEST_F(PrefsTest, FlushWritesOnlyWhenAValueChanged) {
    Prefs prefs(log);
    prefs.open(file());
    // True means nothing is left unsaved, not that a file was written.
    EXPECT_TRUE(prefs.flush());
    EXPECT_FALSE(std::filesystem::exists(file())) << "a clean store writes nothing";

    prefs.setInt("FX", 1);
    ASSERT_TRUE(prefs.flush());
    const FileStamp saved = stampOf(file());

    // Setting the value already held is no change, and neither is setting an absent key to 0, so
    // the store stays clean and the stamp stays the same.
    prefs.setInt("FX", 1);
    prefs.setInt("Music", 0);  // never written, already reads 0
    EXPECT_FALSE(prefs.dirty());
    EXPECT_TRUE(prefs.flush());
    EXPECT_EQ(stampOf(file()), saved);

    prefs.setInt("FX", 2);
    EXPECT_TRUE(prefs.dirty());
    ASSERT_TRUE(prefs.flush());
    // The new file exists beside the old one until the rename, so the two cannot share an inode
    // number.
    EXPECT_NE(stampOf(file()).inode, saved.inode) << "each save lands as a new file renamed over the old";
}

TEST_F(PrefsTest, RepeatedSavesKeepAtMostATempFileAndTheJournalAndNoneAfterwards) {
    {
        Prefs prefs(log);
        prefs.open(file());
        for (int value = 1; value <= 5; ++value) {
            prefs.setInt("Earnings", value);
            ASSERT_TRUE(prefs.flush());
            for (const auto& name : folderEntries()) {
                EXPECT_TRUE(name == "prefs.json" || name == "prefs.json.tmp" || name == "prefs.json.journal") << name;
            }
        }
        // Opened while the first store is still alive, so the value has to be readable from disk
        // without the writer having shut down.
        Prefs reader(log);
        reader.open(file());
        EXPECT_EQ(reader.getInt("Earnings"), 5);
    }
    // Checked after the block, because the journal may remain while a store is open and is gone
    // once both have been destroyed.
    EXPECT_THAT(folderEntries(), ElementsAre("prefs.json"));
}

TEST_F(PrefsTest, FlushCreatesMissingFolders) {
    const auto nested = folder.path() / "share" / "timberline" / "prefs.json";
    Prefs prefs(log);
    prefs.open(nested);
    prefs.setInt("Gun", 1);
    ASSERT_TRUE(prefs.flush());

    Prefs reloaded(log);
    reloaded.open(nested);
    EXPECT_EQ(reloaded.getInt("Gun"), 1);
}

TEST_F(PrefsTest, OpenReplacesValuesHeldBefore) {
    writeFile(file(), R"({"Gun": 4})");
    Prefs prefs(log);
    // Set before any file is bound. open() drops it together with its pending mark, so the value
    // neither shows up in the table nor gets saved into the opened file.
    prefs.setInt("Earnings", 600);
    prefs.open(file());
    EXPECT_EQ(prefs.snapshot(), (std::map<std::string, int>{{"Gun", 4}}));
    EXPECT_FALSE(prefs.dirty());
}

/// A place the store cannot write to, and how to lift the obstacle again.
struct Unwritable {
    const char* name;
    // Root passes permission checks, so a case that relies on them would find its place writable
    // and has to be skipped.
    bool needsNonRoot;
    // Sets up the obstacle and returns the path to open, which lies behind it.
    std::function<std::filesystem::path(const std::filesystem::path& folder)> block;
    std::function<void(const std::filesystem::path& folder)> unblock;
};

void PrintTo(const Unwritable& c, std::ostream* os) {
    *os << c.name << (c.needsNonRoot ? " (not for root)" : "");
}

class PrefsUnwritableTest : public PrefsTest, public ::testing::WithParamInterface<Unwritable> {};

TEST_P(PrefsUnwritableTest, FlushFailsLogsOnceKeepsValuesAndRetriesLater) {
    if (GetParam().needsNonRoot && runningAsRoot()) GTEST_SKIP() << "permissions do not stop root";
    const auto path = GetParam().block(folder.path());
    Prefs prefs(log);
    prefs.open(path);
    prefs.setInt("Earnings", 900);

    EXPECT_FALSE(prefs.flush());
    // Called again with nothing altered, to show that a repeated failure is still returned to the
    // caller but not logged a second time.
    EXPECT_FALSE(prefs.flush());
    EXPECT_TRUE(prefs.dirty());
    EXPECT_EQ(prefs.getInt("Earnings"), 900);
    const auto errors = logged(LogLevel::error);
    ASSERT_THAT(errors, SizeIs(1)) << "a failing disk is reported once, not every frame";
    EXPECT_THAT(errors[0], HasSubstr(path.string()));

    // The same store retries without another setInt: the value kept from the failed attempts is
    // what gets written.
    GetParam().unblock(folder.path());
    EXPECT_TRUE(prefs.flush());
    EXPECT_FALSE(prefs.dirty());
    Prefs reloaded(log);
    reloaded.open(path);
    EXPECT_EQ(reloaded.getInt("Earnings"), 900);
}

INSTANTIATE_TEST_SUITE_P(
    Places, PrefsUnwritableTest,
    ::testing::Values(
        Unwritable{"FileWhereAFolderShouldBe", false,
                   [](const std::filesystem::path& folder) {
                       // A regular file stands where the parent folder should be, which stops root
                       // as well. Lifting the obstacle deletes it and puts nothing in its place,
                       // so the retry has to create the folder itself.
                       std::ofstream(folder / "data") << "not a folder";
                       return folder / "data" / "prefs.json";
                   },
                   [](const std::filesystem::path& folder) { std::filesystem::remove(folder / "data"); }},
        Unwritable{"ReadOnlyFolder", true,
                   [](const std::filesystem::path& folder) {
                       // Mode 0500 allows listing and lookup but no new entries, so the save is
                       // seen to be absent and only the writing fails.
                       std::filesystem::create_directory(folder / "data");
                       ::chmod((folder / "data").c_str(), 0500);
                       return folder / "data" / "prefs.json";
                   },
                   [](const std::filesystem::path& folder) { ::chmod((folder / "data").c_str(), 0700); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PrefsTest, FolderInPlaceOfTheFileIsLeftAloneAndTheRunKeepsToMemory) {
    // A folder can be opened but not read as a file, so this is a read failure and not a damaged
    // save: it is not moved aside, and the run is kept from saving.
    std::filesystem::create_directory(file());
    Prefs prefs(log);
    prefs.open(file());

    const auto warnings = logged(LogLevel::warning);
    ASSERT_THAT(warnings, SizeIs(1));
    EXPECT_THAT(warnings[0], HasSubstr(file().string()));
    EXPECT_THAT(warnings[0], HasSubstr("Is a directory"));
    EXPECT_THAT(prefs.snapshot(), IsEmpty());

    prefs.setInt("Gun", 2);
    EXPECT_EQ(prefs.getInt("Gun"), 2);
    EXPECT_FALSE(prefs.flush());
    // The value stays pending for the whole run, so the caller can still tell that it was not
    // saved.
    EXPECT_TRUE(prefs.dirty());
    EXPECT_TRUE(std::filesystem::is_directory(file()));
    EXPECT_THAT(folderEntries(), ElementsAre("prefs.json"));
    EXPECT_THAT(logged(LogLevel::error), IsEmpty()) << "the warning at open already said so";
}

TEST_F(PrefsTest, FileWithoutReadPermissionIsNeverWrittenOver) {
    if (runningAsRoot()) GTEST_SKIP() << "permissions do not stop root";
    const std::string original = R"({"Earnings": 12345})";
    writeFile(file(), original);
    ::chmod(file().c_str(), 0200);
    // Mode 0200 denies reading but permits writing, so the system would not protect the contents.
    // They survive only because the store declines to save over what it could not read.
    Prefs prefs(log);
    prefs.open(file());

    const auto warnings = logged(LogLevel::warning);
    ASSERT_THAT(warnings, SizeIs(1));
    EXPECT_THAT(warnings[0], HasSubstr(file().string()));
    EXPECT_THAT(warnings[0], HasSubstr("Permission denied"));
    prefs.setInt("Earnings", 1);
    EXPECT_FALSE(prefs.flush());

    ::chmod(file().c_str(), 0600);
    // Possible only after the mode is restored, as the test itself could not read the file before.
    EXPECT_EQ(readFile(file()), original);
}

}  // namespace
}  // namespace tl::testing
