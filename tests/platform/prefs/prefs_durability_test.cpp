// Preference store: a writer killed at random moments always leaves either no file yet or one complete save.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>

#include "platform/prefs/prefs.hpp"
#include "platform/prefs/prefs_fixture.hpp"

namespace tl::testing {
namespace {

/// Every save writes the same counter under a, b, c and a hundred more keys,
/// so a torn or mixed file shows as unequal values.
[[noreturn]] void saveForever(const std::filesystem::path& path) {
    Log log;
    Prefs prefs(log);
    prefs.open(path);
    if (!log.lines().empty()) ::_exit(2);
    for (int counter = prefs.getInt("a") + 1;; ++counter) {
        for (const char* key : {"a", "b", "c"}) prefs.setInt(key, counter);
        for (int filler = 0; filler < 100; ++filler) prefs.setInt("level" + std::to_string(filler), counter);
        if (!prefs.flush()) ::_exit(3);
    }
}

TEST_F(PrefsTest, KillDuringSavesLeavesACompleteFile) {
    int lastCounter = 0;
    for (int round = 0; round < 40; ++round) {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0) << "fork failed";
        if (child == 0) saveForever(file());

        // 0.3 ms to about 20 ms, spread so kills fall before, inside and between saves.
        std::this_thread::sleep_for(std::chrono::microseconds(300 + (round * 7919) % 20000));
        ASSERT_EQ(::kill(child, SIGKILL), 0);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
            << "the writer stopped by itself with exit code " << WEXITSTATUS(status);

        if (!std::filesystem::exists(file())) {
            ASSERT_EQ(lastCounter, 0) << "round " << round << ": the file vanished after a save";
            continue;
        }
        Log readLog;
        Prefs reader(readLog);
        reader.open(file());
        ASSERT_THAT(readLog.lines(), ::testing::IsEmpty()) << "round " << round << ": " << readFile(file());
        const int counter = reader.getInt("a");
        ASSERT_GT(counter, 0);
        ASSERT_EQ(reader.getInt("b"), counter) << "round " << round;
        ASSERT_EQ(reader.getInt("c"), counter) << "round " << round;
        ASSERT_EQ(reader.getInt("level99"), counter) << "round " << round;
        ASSERT_GE(counter, lastCounter) << "round " << round << ": an older save came back";
        lastCounter = counter;

        ASSERT_LE(folderEntries().size(), 2u) << "temp files pile up";
        for (const auto& name : folderEntries()) {
            ASSERT_TRUE(name == "prefs.json" || name == "prefs.json.tmp") << name;
        }
    }
    EXPECT_GT(lastCounter, 0) << "the writer never finished a save";
}

}  // namespace
}  // namespace tl::testing
