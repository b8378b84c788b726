// Preference store over a handed-in save store: every read, write and move-aside goes through it, none to the disk.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "platform/prefs/memory_store.hpp"
#include "platform/prefs/prefs.hpp"

namespace tl::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

class PrefsStoreTest : public ::testing::Test {
protected:
    Log log;
    MemoryStore store;
};

TEST_F(PrefsStoreTest, SavesAndReloadsThroughTheStore) {
    Prefs prefs(log, store);
    prefs.open("saves/prefs.json");
    prefs.setInt("Earnings", 1200);
    ASSERT_TRUE(prefs.flush());
    EXPECT_EQ(store.file("saves/prefs.json"), "{\n  \"Earnings\": 1200\n}\n");

    Prefs reloaded(log, store);
    reloaded.open("saves/prefs.json");
    EXPECT_EQ(reloaded.getInt("Earnings"), 1200);
    // The whole sequence is pinned: one replace for the one flush, and none from the second store,
    // which only reads and binds because it changed nothing.
    EXPECT_THAT(store.calls(), ElementsAre("read saves/prefs.json", "bind saves/prefs.json",
                                           "replace saves/prefs.json", "read saves/prefs.json",
                                           "bind saves/prefs.json"));
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(PrefsStoreTest, ADamagedFileIsMovedAsideByTheStoreAndAGoodOnePutBack) {
    store.put("prefs.json", "{ not json");
    Prefs prefs(log, store);
    prefs.open("prefs.json");
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_THAT(log.lines()[0].text, HasSubstr("moved it to prefs.json.bad-"));
    // Dirty straight after open(), with no value set: the damaged file has left its place, so a
    // good one is still owed and the next flush writes an empty object.
    EXPECT_TRUE(prefs.dirty());
    ASSERT_TRUE(prefs.flush());
    EXPECT_EQ(store.file("prefs.json"), "{}\n");
    // Entry 0 is the read, so the move comes directly after it and before any write to that name.
    EXPECT_EQ(store.calls()[1], "moveAside prefs.json");
}

TEST_F(PrefsStoreTest, AFailedReplaceKeepsTheValuesAndNamesTheStoresReason) {
    store.failWrites();
    Prefs prefs(log, store);
    prefs.open("prefs.json");
    prefs.setInt("Coins", 5);
    EXPECT_FALSE(prefs.flush());
    // A failed write must not clear the pending mark, or a later flush would take the value for
    // saved and lose it.
    EXPECT_TRUE(prefs.dirty());
    EXPECT_EQ(prefs.getInt("Coins"), 5);
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_THAT(log.lines()[0].text, HasSubstr("put prefs.json"));
}

TEST_F(PrefsStoreTest, AStoreHandedInBeforeOpenIsTheOneUsed) {
    Prefs prefs(log);
    // Has to come before open(), which is the first step to touch a store. The file turning up in
    // the memory store shows that the default one was bypassed.
    prefs.setStore(store);
    prefs.open("elsewhere.json");
    prefs.setInt("Level", 2);
    ASSERT_TRUE(prefs.flush());
    EXPECT_TRUE(store.has("elsewhere.json"));
}

}  // namespace
}  // namespace tl::testing
