// Preference store: a scratch copy for replays, which reads and writes in memory and saves nothing.
#include "platform/prefs/prefs.hpp"

#include <gtest/gtest.h>

#include "platform/prefs/prefs_fixture.hpp"

namespace tl::testing {
namespace {

TEST_F(PrefsTest, ScratchCopyHoldsItsOwnValuesAndTheFileKeepsTheRealOnes) {
    Prefs prefs(log);
    prefs.open(file());
    prefs.setInt("Earnings", 900);
    prefs.setInt("Gun", 2);
    ASSERT_TRUE(prefs.flush());
    // Kept for the last check: the final flush has to change these bytes, since Music joins them.
    const std::string saved = readFile(file());

    prefs.setInt("Music", 1);  // not handed over yet when the copy begins
    prefs.beginScratch({{"Earnings", 600}, {"Wolflevel3", 1}});
    EXPECT_TRUE(prefs.inScratch());
    EXPECT_EQ(prefs.getInt("Earnings"), 600);
    EXPECT_EQ(prefs.getInt("Gun"), 0) << "the copy holds only what it was given";
    prefs.setInt("Earnings", 1234);
    prefs.setInt("WolfLevelCompleted", 4);
    // Neither call has anything to write in scratch, yet flush still reports success and the two
    // changes above don't count as dirty.
    prefs.queueSave();
    EXPECT_TRUE(prefs.flush());
    EXPECT_FALSE(prefs.dirty());

    // Ending the copy drops its table and brings the real one back: Earnings goes from 1234 to
    // 900, and Music, set but never flushed, is still there to save.
    prefs.endScratch();
    EXPECT_FALSE(prefs.inScratch());
    EXPECT_EQ(prefs.getInt("Earnings"), 900);
    EXPECT_EQ(prefs.getInt("WolfLevelCompleted"), 0);
    EXPECT_EQ(prefs.getInt("Music"), 1);
    ASSERT_TRUE(prefs.flush());
    const std::string after = readFile(file());
    EXPECT_NE(after.find("\"Music\": 1"), std::string::npos) << "the change made before the copy is saved";
    // A bare search for the digits is enough, because the real values 900, 2 and 1 can't contain
    // 1234.
    EXPECT_EQ(after.find("1234"), std::string::npos) << after;
    EXPECT_EQ(after.find("WolfLevelCompleted"), std::string::npos) << after;
    EXPECT_NE(saved, after);
}

TEST_F(PrefsTest, ScratchCopyOnAStoreWithoutAFileLeavesNoFileBehind) {
    Prefs prefs(log);
    // No open came first, so there is no path to save to.
    prefs.beginScratch({{"Earnings", 600}});
    prefs.setInt("Earnings", 700);
    EXPECT_TRUE(prefs.flush());
    prefs.endScratch();
    EXPECT_EQ(prefs.getInt("Earnings"), 0);
    EXPECT_TRUE(folderEntries().empty());
}

}  // namespace
}  // namespace tl::testing
