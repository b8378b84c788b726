// Preference store writer: hand-overs return at once, commits keep their order and coalesce, failures retry at the next change.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <future>
#include <random>
#include <string>
#include <thread>

#include "platform/prefs/memory_store.hpp"
#include "platform/prefs/prefs.hpp"
#include "platform/prefs/prefs_codec.hpp"

namespace tl::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::SizeIs;
using namespace std::chrono_literals;

/// Polls until `done` holds, for at most ten seconds.
bool eventually(const std::function<bool()>& done) {
    // The condition is tested before the deadline, so one that already holds returns without
    // sleeping. The steady clock keeps a change of the system time from shortening or stretching
    // the wait.
    const auto deadline = std::chrono::steady_clock::now() + 10s;
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(1ms);
    }
    return true;
}

// Expected files go through the same header's encoder, so comparisons with them pin down which
// values were saved, not the text format itself.
std::string fileWith(const PrefsValues& values) { return encodePrefs(values); }

/// "key7" from "key" and 7 (appended: GCC 12 warns falsely about `"key" + std::to_string(7)`).
std::string numbered(const char* prefix, long number) {
    std::string name(prefix);
    name += std::to_string(number);
    return name;
}

// Each test gets its own log, in-memory store and opened prefs, so counts of commits, tidies and
// errors start from zero.
class PrefsWriterTest : public ::testing::Test {
protected:
    void SetUp() override { prefs.open("prefs.json"); }
    // Keeps only error lines, so a test can count reported failures without being upset by
    // messages of other levels.
    std::vector<std::string> errors() const {
        std::vector<std::string> found;
        for (const auto& line : log.lines()) {
            if (line.level == LogLevel::error) found.push_back(line.text);
        }
        return found;
    }

    // The log and the store are declared before the prefs that refer to them. Members are
    // destroyed in reverse order, so both outlive the prefs and any commit their destruction still
    // finishes.
    Log log;
    MemoryStore store;
    Prefs prefs{log, store};
};

TEST_F(PrefsWriterTest, TheGameThreadGoesOnWhileACommitIsOnItsWay) {
    // The hold must be in place before the hand-over, or the first commit could land before the
    // test looks. Once waitUntilHeld returns, that commit already carries 600, and the later 650
    // has to go into another.
    store.holdReplaces();
    prefs.setInt("Earnings", 600);
    prefs.queueSave();
    store.waitUntilHeld();

    // The writer is stuck in the store; the game reads, writes and ends frames regardless.
    prefs.setInt("Earnings", 650);
    EXPECT_EQ(prefs.getInt("Earnings"), 650);
    prefs.queueSave();
    EXPECT_TRUE(prefs.dirty());
    EXPECT_FALSE(store.has("prefs.json"));

    store.release();
    EXPECT_TRUE(prefs.waitForSaves());
    EXPECT_FALSE(prefs.dirty());
    // Both files appear, in order: the second change could not be folded into a commit that had
    // already reached the store.
    EXPECT_THAT(store.replaced(),
                ElementsAre(fileWith({{"Earnings", 600}}), fileWith({{"Earnings", 650}})));
    EXPECT_EQ(store.file("prefs.json"), fileWith({{"Earnings", 650}}));
}

TEST_F(PrefsWriterTest, HandOversWaitingForABusyWriterLandAsOneCommitOfTheLatest) {
    store.holdReplaces();
    prefs.setInt("a", 1);
    prefs.queueSave();
    store.waitUntilHeld();
    // Four hand-overs pile up behind the held commit. Each also adds a key of its own, b2 to b5,
    // so a writer that kept only the last hand-over's changes would lose b2, b3 and b4.
    for (int value = 2; value <= 5; ++value) {
        prefs.setInt("a", value);
        prefs.setInt(numbered("b", value), value);
        prefs.queueSave();
    }
    store.release();
    ASSERT_TRUE(prefs.waitForSaves());
    // Five hand-overs give two commits: the held one with a = 1, then one for everything queued
    // behind it.
    EXPECT_THAT(store.replaced(), SizeIs(2));
    EXPECT_EQ(store.replaced().back(), fileWith({{"a", 5}, {"b2", 2}, {"b3", 3}, {"b4", 4}, {"b5", 5}}));
}

TEST_F(PrefsWriterTest, TheSavedFileFollowsEveryChangeInOrder) {
    // Frames of random writes, zeros and rewrites of the same key included; the
    // writer gets only the changes, so its table must end equal to the game's.
    std::mt19937 random(15);
    // The fixed seed gives the same writes on every run. Each frame makes 0 to 5 of them over 40
    // keys with values from -1 to 3, so keys soon repeat and some frames change nothing.
    for (int frame = 0; frame < 300; ++frame) {
        const int writes = static_cast<int>(random() % 6);
        for (int i = 0; i < writes; ++i) {
            prefs.setInt(numbered("key", static_cast<long>(random() % 40)), static_cast<int>(random() % 5) - 1);
        }
        prefs.queueSave();
        // Waiting only at frames 0, 50, 100 and so on mixes moments when the writer has caught up
        // with stretches where hand-overs may pile up.
        if (frame % 50 == 0) {
            ASSERT_TRUE(prefs.waitForSaves());
        }
    }
    ASSERT_TRUE(prefs.waitForSaves());
    const DecodedPrefs saved = decodePrefs(store.file("prefs.json"));
    ASSERT_TRUE(saved.ok);
    // Copying into a std::map makes the comparison independent of the order in which the decoder
    // yields entries. The extra parentheses keep the commas between the template arguments from
    // splitting the macro's arguments.
    EXPECT_EQ((std::map<std::string, int>(saved.values.begin(), saved.values.end())), prefs.snapshot());
}

TEST_F(PrefsWriterTest, AFailedSaveIsLoggedOnceAndRetriedAtTheNextChangeOnly) {
    store.failWrites(ENOSPC);
    prefs.setInt("Earnings", 900);
    prefs.queueSave();
    // The commit fails on the writer's thread, so the test polls the failure count before checking
    // what the failure leaves behind.
    ASSERT_TRUE(eventually([&] { return prefs.saveStats().failedCommits == 1; }));

    // Frames without a change: the game plays on, nothing is retried, the failure is logged once.
    for (int frame = 0; frame < 20; ++frame) prefs.queueSave();
    // Gives the writer time to make an unwanted retry, which would show up in the count below.
    std::this_thread::sleep_for(20ms);
    prefs.queueSave();
    // The store lists refused replaces too: the one failed commit counts as 1, and a retry would
    // make it 2.
    EXPECT_THAT(store.replaced(), SizeIs(1));
    ASSERT_THAT(errors(), SizeIs(1));
    EXPECT_THAT(errors()[0], HasSubstr("could not save preferences file prefs.json"));
    EXPECT_THAT(errors()[0], HasSubstr("No space left on device"));
    EXPECT_THAT(errors()[0], HasSubstr("retried at the next change"));
    EXPECT_EQ(prefs.getInt("Earnings"), 900);
    EXPECT_TRUE(prefs.dirty());

    // The next change retries the whole table; the same reason is not logged again.
    prefs.setInt("Gun", 2);
    prefs.queueSave();
    ASSERT_TRUE(eventually([&] { return prefs.saveStats().failedCommits == 2; }));
    prefs.queueSave();
    EXPECT_THAT(errors(), SizeIs(1));

    // Another reason is news.
    store.failWrites(EROFS);
    prefs.setInt("Gun", 3);
    prefs.queueSave();
    ASSERT_TRUE(eventually([&] { return prefs.saveStats().failedCommits == 3; }));
    prefs.queueSave();
    ASSERT_THAT(errors(), SizeIs(2));
    EXPECT_THAT(errors()[1], HasSubstr("Read-only file system"));

    // Zero lifts the failure, so the next commit goes through.
    store.failWrites(0);
    prefs.setInt("FX", 1);
    prefs.queueSave();
    ASSERT_TRUE(prefs.waitForSaves());
    EXPECT_FALSE(prefs.dirty());
    // Only FX changed since the last failure, yet Earnings and the latest Gun are in the file as
    // well: changes from failed commits stay due until one succeeds.
    EXPECT_EQ(store.file("prefs.json"), fileWith({{"Earnings", 900}, {"FX", 1}, {"Gun", 3}}));
    EXPECT_THAT(errors(), SizeIs(2));
}

TEST_F(PrefsWriterTest, FlushWaitsForTheLastCommitThenTidies) {
    store.holdReplaces();
    prefs.setInt("Earnings", 700);
    prefs.queueSave();
    store.waitUntilHeld();
    // flush blocks while the store holds the commit, so it runs on a second thread and leaves this
    // one free to release it.
    auto flushed = std::async(std::launch::async, [&] { return prefs.flush(); });
    EXPECT_EQ(flushed.wait_for(50ms), std::future_status::timeout) << "quit must wait for the commit";
    // This has to run before the future goes out of scope: a future from std::async waits in its
    // destructor, and the flush cannot end while the store is held.
    store.release();
    EXPECT_TRUE(flushed.get());
    EXPECT_EQ(store.file("prefs.json"), fileWith({{"Earnings", 700}}));
    EXPECT_EQ(store.tidies(), 1);
}

TEST_F(PrefsWriterTest, AFlushAfterAFailureRetriesWithoutAChange) {
    store.failWrites(EIO);
    prefs.setInt("Gun", 4);
    // Nothing was queued beforehand, so flush hands the change over itself and reports the refused
    // commit through its result.
    EXPECT_FALSE(prefs.flush());
    EXPECT_EQ(store.tidies(), 0) << "nothing new to show";
    store.failWrites(0);
    // No value has changed since the failure. Unlike queueSave, flush tries again anyway, so
    // quitting gets another chance to save.
    EXPECT_TRUE(prefs.flush());
    EXPECT_EQ(store.file("prefs.json"), fileWith({{"Gun", 4}}));
}

TEST(PrefsWriterTiming, AHandOverIsPickedUpByTheWriterAndAWaiterFetchesItAtOnce) {
    Log log;
    MemoryStore store;
    Prefs prefs(log, store);
    // Ten minutes puts the writer's own pick-up and tidying far beyond the test's length, so a
    // second commit can only come from being woken.
    prefs.setSaveTiming({.pickUpEvery = std::chrono::minutes(10),
                         .tidyWhenIdleFor = std::chrono::minutes(10),
                         .tidyAtLeastEvery = std::chrono::minutes(10)});
    prefs.open("prefs.json");
    prefs.setInt("a", 1);
    // No queueSave comes first, yet the single replace counted below is this save: waiting also
    // hands over changes still pending.
    ASSERT_TRUE(prefs.waitForSaves());
    // The hand-over does not wake the sleeping writer (that would cost the game thread a system call)...
    prefs.setInt("a", 2);
    prefs.queueSave();
    std::this_thread::sleep_for(50ms);
    EXPECT_THAT(store.replaced(), SizeIs(1));
    // ...but whoever waits for the save wakes it.
    ASSERT_TRUE(prefs.waitForSaves());
    EXPECT_EQ(store.file("prefs.json"), fileWith({{"a", 2}}));
}

TEST(PrefsWriterTiming, AnIdleWriterPicksUpAHandOverOnItsOwn) {
    Log log;
    MemoryStore store;
    Prefs prefs(log, store);
    // Nobody waits for the save here; the poll below only reads the store, so the commit has to
    // come from the writer's own 2 ms pick-up.
    prefs.setSaveTiming({.pickUpEvery = std::chrono::milliseconds(2)});
    prefs.open("prefs.json");
    prefs.setInt("a", 1);
    ASSERT_TRUE(prefs.waitForSaves());
    prefs.setInt("a", 2);
    prefs.queueSave();
    EXPECT_TRUE(eventually([&] { return store.file("prefs.json") == fileWith({{"a", 2}}); }));
}

TEST(PrefsWriterTiming, TheWriterTidiesOnceItHasBeenIdle) {
    Log log;
    MemoryStore store;
    Prefs prefs(log, store);
    // The idle rule is short and the other one 10 s, so the tidy expected here is the one that
    // follows a quiet spell after the commit.
    prefs.setSaveTiming({.tidyWhenIdleFor = std::chrono::milliseconds(5), .tidyAtLeastEvery = std::chrono::milliseconds(10000)});
    prefs.open("prefs.json");
    prefs.setInt("Earnings", 800);
    prefs.queueSave();
    EXPECT_TRUE(eventually([&] { return store.tidies() == 1; }));
    EXPECT_EQ(prefs.saveStats().tidies, 1u);
}

TEST(PrefsWriterTiming, ASteadyStreamOfCommitsStillLetsATidyThrough) {
    Log log;
    MemoryStore store;
    Prefs prefs(log, store);
    prefs.setSaveTiming({.tidyWhenIdleFor = std::chrono::milliseconds(10000), .tidyAtLeastEvery = std::chrono::milliseconds(20)});
    prefs.open("prefs.json");
    int value = 0;
    // Never idle for the 10 s the first rule waits for; the second rule lets one in after 20 ms.
    EXPECT_TRUE(eventually([&] {
        // A new value on each poll makes every hand-over a real change; repeating a value would
        // let the writer fall idle.
        prefs.setInt("frame", ++value);
        prefs.queueSave();
        return store.tidies() >= 1;
    }));
}

TEST(PrefsWriterLifetime, DestructionFinishesTheCommitsHandedOverAndSavesNoMore) {
    Log log;
    MemoryStore store;
    {
        // The inner scope destroys the prefs while the store lives on to be inspected. The file
        // must hold 1, because destruction completes what was queued but does not hand over the
        // later 2.
        Prefs prefs(log, store);
        prefs.open("prefs.json");
        prefs.setInt("a", 1);
        prefs.queueSave();
        prefs.setInt("a", 2);  // never handed over
    }
    EXPECT_EQ(store.file("prefs.json"), fileWith({{"a", 1}}));
}

TEST(PrefsWriterLimits, AStoreGrownPastTheLargestSaveIsKeptInMemoryAndSaidSo) {
    Log log;
    MemoryStore store;
    Prefs prefs(log, store);
    prefs.open("prefs.json");
    const std::string padding(100, 'k');
    // 12000 names of more than 100 characters each come to over 1.2 million characters before any
    // values, which is past the limit.
    for (int i = 0; i < 12000; ++i) prefs.setInt(numbered(padding.c_str(), i), i + 1);
    EXPECT_FALSE(prefs.flush());
    EXPECT_TRUE(store.replaced().empty()) << "a save the next start would refuse is never written";
    ASSERT_THAT(log.lines(), SizeIs(1));
    EXPECT_THAT(log.lines()[0].text, HasSubstr("more than the 1 MB a save may hold"));
    // The refused save costs no data in memory: the last key, number 11999, still reads 11999 + 1.
    EXPECT_EQ(prefs.getInt(numbered(padding.c_str(), 11999)), 12000);
}

}  // namespace
}  // namespace tl::testing
