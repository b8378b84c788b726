// Preference store on POSIX files: commits land in the journal beside prefs.json, and a start-up reads the newest complete one.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>

#include "platform/prefs/prefs.hpp"
#include "platform/prefs/prefs_codec.hpp"
#include "platform/prefs/prefs_fixture.hpp"

namespace tl::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

/// Saves that never tidy on their own, so the test decides when prefs.json is rewritten.
constexpr SaveTiming kNoTidyOnItsOwn{.tidyWhenIdleFor = std::chrono::minutes(10), .tidyAtLeastEvery = std::chrono::minutes(10)};

class PrefsJournalTest : public PrefsTest {
protected:
    std::filesystem::path journal() const { return file().string() + ".journal"; }

    /// A run that commits each value of `earnings` and is then cut off without a tidy, as by a kill.
    void runCutOff(std::initializer_list<int> earnings) {
        Prefs prefs(log);
        prefs.setSaveTiming(kNoTidyOnItsOwn);
        prefs.open(file());
        for (int value : earnings) {
            prefs.setInt("Earnings", value);
            ASSERT_TRUE(prefs.waitForSaves());
        }
    }
    /// What a start-up reads now, without starting one (a Prefs would tidy).
    std::map<std::string, int> startUpReads() const {
        const ReadResult read = defaultSaveStore().read(file());
        EXPECT_EQ(read.outcome, ReadOutcome::ok);
        const DecodedPrefs decoded = decodePrefs(read.bytes);
        EXPECT_TRUE(decoded.ok) << decoded.problem;
        return {decoded.values.begin(), decoded.values.end()};
    }
    static struct stat statOf(const std::filesystem::path& path) {
        struct stat info {};
        EXPECT_EQ(::stat(path.c_str(), &info), 0) << path;
        return info;
    }
};

TEST_F(PrefsJournalTest, ACommitIsInTheJournalBeforePrefsJsonCatchesUp) {
    runCutOff({600});
    EXPECT_FALSE(std::filesystem::exists(file())) << "prefs.json waits for a tidy";
    EXPECT_EQ(startUpReads(), (std::map<std::string, int>{{"Earnings", 600}}));
    EXPECT_TRUE(defaultSaveStore().read(file()).plainFileBehind);

    // The next run reads the journal and brings prefs.json up to date; a clean quit leaves prefs.json alone.
    {
        Prefs prefs(log);
        prefs.open(file());
        EXPECT_EQ(prefs.getInt("Earnings"), 600);
        ASSERT_TRUE(prefs.flush());
        EXPECT_EQ(readFile(file()), "{\n  \"Earnings\": 600\n}\n");
    }
    EXPECT_THAT(folderEntries(), ElementsAre("prefs.json"));
    EXPECT_THAT(log.lines(), IsEmpty());
}

TEST_F(PrefsJournalTest, SteadyCommitsWriteTheJournalInPlace) {
    Prefs prefs(log);
    prefs.setSaveTiming(kNoTidyOnItsOwn);
    prefs.open(file());
    prefs.setInt("Earnings", 1);
    ASSERT_TRUE(prefs.waitForSaves());
    const struct stat first = statOf(journal());
    for (int value = 2; value <= 30; ++value) {
        prefs.setInt("Earnings", value);
        prefs.setInt("level" + std::to_string(value), value);
        ASSERT_TRUE(prefs.waitForSaves());
    }
    const struct stat last = statOf(journal());
    EXPECT_EQ(last.st_ino, first.st_ino) << "no new file per commit";
    EXPECT_EQ(last.st_size, first.st_size) << "no growth, so no metadata to flush";
    EXPECT_THAT(folderEntries(), ElementsAre("prefs.json.journal")) << "no temp files either";
    EXPECT_EQ(startUpReads().at("Earnings"), 30);
}

TEST_F(PrefsJournalTest, APrefsJsonEditedByHandAfterACutOffRunWinsOverTheJournal) {
    runCutOff({600, 700});
    writeFile(file(), R"({"Earnings": 5000, "Gun": 7})");
    EXPECT_EQ(startUpReads(), (std::map<std::string, int>{{"Earnings", 5000}, {"Gun", 7}}));

    // The next commit stands on the edited file, so it is the newest again.
    {
        Prefs prefs(log);
        prefs.setSaveTiming(kNoTidyOnItsOwn);
        prefs.open(file());
        prefs.setInt("FX", 1);
        ASSERT_TRUE(prefs.waitForSaves());
    }
    EXPECT_EQ(startUpReads(), (std::map<std::string, int>{{"Earnings", 5000}, {"FX", 1}, {"Gun", 7}}));
}

TEST_F(PrefsJournalTest, PrefsJsonRewrittenFromTheNewestCommitAgreesWithTheJournal) {
    {
        Prefs prefs(log);
        prefs.setSaveTiming(kNoTidyOnItsOwn);
        prefs.open(file());
        prefs.setInt("Earnings", 1);
        ASSERT_TRUE(prefs.flush());  // prefs.json = 1
        prefs.setInt("Earnings", 2);
        ASSERT_TRUE(prefs.waitForSaves());  // the journal = 2, on top of prefs.json = 1
    }
    EXPECT_EQ(startUpReads().at("Earnings"), 2);
    // Back to the value prefs.json holds: a commit that matches the plain file exactly.
    {
        Prefs prefs(log);
        prefs.setSaveTiming(kNoTidyOnItsOwn);
        prefs.open(file());
        prefs.setInt("Earnings", 1);
        ASSERT_TRUE(prefs.waitForSaves());
    }
    EXPECT_EQ(startUpReads().at("Earnings"), 1);
}

TEST_F(PrefsJournalTest, ATornNewestCommitFallsBackToTheOneBefore) {
    runCutOff({100, 200, 300});
    // Commit 3 sits in slot 1: damage a byte of its text, as a power cut mid-write would.
    const auto slotSize = static_cast<std::streamoff>(statOf(journal()).st_size / 2);
    {
        std::fstream out(journal(), std::ios::in | std::ios::out | std::ios::binary);
        out.seekp(slotSize + 64 + 5);
        out.put('#');
    }
    EXPECT_EQ(startUpReads().at("Earnings"), 200);
    Prefs prefs(log);
    prefs.open(file());
    EXPECT_EQ(prefs.getInt("Earnings"), 200);
    EXPECT_THAT(log.lines(), IsEmpty());
}

TEST_F(PrefsJournalTest, AJournalCutShortHoldsNothingAndIsMadeAnew) {
    writeFile(file(), R"({"Earnings": 50})");
    runCutOff({60});
    ASSERT_EQ(::truncate(journal().c_str(), 1000), 0);
    EXPECT_EQ(startUpReads().at("Earnings"), 50);

    Prefs prefs(log);
    prefs.setSaveTiming(kNoTidyOnItsOwn);
    prefs.open(file());
    prefs.setInt("Earnings", 70);
    ASSERT_TRUE(prefs.waitForSaves());
    EXPECT_GT(statOf(journal()).st_size, 1000);
    EXPECT_EQ(startUpReads().at("Earnings"), 70);
}

TEST_F(PrefsJournalTest, ATableThatOutgrowsItsSlotMovesToALargerJournal) {
    Prefs prefs(log);
    prefs.setSaveTiming(kNoTidyOnItsOwn);
    prefs.open(file());
    prefs.setInt("Earnings", 1);
    ASSERT_TRUE(prefs.waitForSaves());
    const auto smallSize = statOf(journal()).st_size;
    for (int i = 0; i < 4000; ++i) prefs.setInt("Animallevel" + std::to_string(i), i + 1);
    ASSERT_TRUE(prefs.waitForSaves());
    EXPECT_GT(statOf(journal()).st_size, smallSize);
    const auto reads = startUpReads();
    EXPECT_EQ(reads.size(), 4001u);
    EXPECT_EQ(reads.at("Animallevel3999"), 4000);
    EXPECT_FALSE(std::filesystem::exists(journal().string() + ".tmp"));
}

TEST_F(PrefsJournalTest, AJournalThatIsNotAFileKeepsTheRunInMemory) {
    writeFile(file(), R"({"Earnings": 50})");
    std::filesystem::create_directory(journal());
    Prefs prefs(log);
    prefs.open(file());
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0].text, "cannot read preferences file " + file().string() + " (read " + journal().string() +
                                       ": it is not a regular file); started from defaults, and this run will not "
                                       "save over it");
    prefs.setInt("Earnings", 60);
    EXPECT_FALSE(prefs.flush());
    EXPECT_EQ(readFile(file()), R"({"Earnings": 50})");
}

}  // namespace
}  // namespace tl::testing
