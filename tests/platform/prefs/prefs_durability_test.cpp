// Preference store: a writer killed at random moments always leaves a complete committed state, and no acknowledged save is lost.
#include <fcntl.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <random>
#include <string>
#include <thread>

#include "platform/prefs/prefs.hpp"
#include "platform/prefs/prefs_codec.hpp"
#include "platform/prefs/prefs_fixture.hpp"

namespace tl::testing {
namespace {

/// ./test runs a short form; scripts/kill-saves sets TIMBERLINE_KILL_ROUNDS=1000 (and a seed to repeat a run).
int killRounds() {
    const char* rounds = std::getenv("TIMBERLINE_KILL_ROUNDS");
    return rounds != nullptr && std::atoi(rounds) > 0 ? std::atoi(rounds) : 50;
}

unsigned killSeed() {
    const char* seed = std::getenv("TIMBERLINE_KILL_SEED");
    return seed != nullptr && *seed != '\0' ? static_cast<unsigned>(std::strtoul(seed, nullptr, 10))
                                            : std::random_device{}();
}

std::string filler(int i) {
    std::string name = "level";
    name += std::to_string(i);
    return name;
}

constexpr int kFirstFillers = 100;
constexpr int kMostFillers = 2500;

/// Every save sets the same counter under a, b, c and every filler key, so a
/// torn or mixed state shows as unequal values. After each save the child
/// knows is on disk (waitForSaves or flush returned true) it tells the parent
/// the counter through `ackFd`. Frames mostly hand over and go on, as the game
/// does; tidies are due after a millisecond, so kills land in them too; and
/// now and then the table grows, so commits outgrow their slot.
[[noreturn]] void saveForever(const std::filesystem::path& path, int ackFd, unsigned seed) {
    Log log;
    Prefs prefs(log);
    prefs.setSaveTiming({.tidyWhenIdleFor = std::chrono::milliseconds(1), .tidyAtLeastEvery = std::chrono::milliseconds(5)});
    prefs.open(path);
    if (!log.lines().empty()) ::_exit(2);
    std::mt19937 random(seed);
    int fillers = std::max(kFirstFillers, prefs.getInt("fillers"));
    for (int counter = prefs.getInt("a") + 1;; ++counter) {
        if (random() % 64 == 0 && fillers < kMostFillers) fillers += 150;
        prefs.setInt("fillers", fillers);
        for (const char* key : {"a", "b", "c"}) prefs.setInt(key, counter);
        for (int i = 0; i < fillers; ++i) prefs.setInt(filler(i), counter);
        const unsigned pick = random() % 8;
        bool acknowledged = false;
        if (pick == 0) {
            acknowledged = prefs.flush();
        } else if (pick <= 2) {
            acknowledged = prefs.waitForSaves();
        } else {
            prefs.queueSave();
            std::this_thread::sleep_for(std::chrono::microseconds(random() % 300));
        }
        if (pick <= 2 && !acknowledged) ::_exit(3);
        if (acknowledged && ::write(ackFd, &counter, sizeof counter) != sizeof counter) ::_exit(4);
        if (!log.lines().empty()) ::_exit(5);
    }
}

/// The counter of a complete state, or why it is not one.
struct StateCheck {
    int counter = 0;
    std::string problem;
};

StateCheck checkState(const std::map<std::string, int>& values) {
    StateCheck check;
    check.counter = values.count("a") ? values.at("a") : 0;
    const int fillers = values.count("fillers") ? values.at("fillers") : 0;
    if (check.counter <= 0 || fillers < kFirstFillers) check.problem = "no counter or filler count";
    for (const char* key : {"b", "c"}) {
        if (!values.count(key) || values.at(key) != check.counter) check.problem = std::string("key ") + key + " differs";
    }
    for (int i = 0; i < fillers && check.problem.empty(); ++i) {
        const auto found = values.find(filler(i));
        if (found == values.end() || found->second != check.counter) check.problem = filler(i) + " differs";
    }
    return check;
}

/// Reads what the child acknowledged before it died: the last whole counter in the pipe.
int lastAcknowledged(int readFd) {
    int last = 0;
    int counter = 0;
    while (::read(readFd, &counter, sizeof counter) == sizeof counter) last = counter;
    return last;
}

TEST_F(PrefsTest, KillDuringSavesLeavesACompleteCommittedState) {
    const int rounds = killRounds();
    const unsigned seed = killSeed();
    SCOPED_TRACE("TIMBERLINE_KILL_SEED=" + std::to_string(seed) + " repeats this run");
    std::mt19937 random(seed);
    int lastCounter = 0;
    int acknowledgedTotal = 0;
    int roundsWithPlainFileBehind = 0;
    for (int round = 0; round < rounds; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        int ack[2];
        ASSERT_EQ(::pipe(ack), 0);
        const unsigned childSeed = static_cast<unsigned>(random());
        const pid_t child = ::fork();
        ASSERT_GE(child, 0) << "fork failed";
        if (child == 0) {
            ::close(ack[0]);
            saveForever(file(), ack[1], childSeed);
        }
        ::close(ack[1]);

        // Mostly anywhere in 40 ms of saving; one round in eight in the first
        // two, where the child reads the file, makes the journal and grows it.
        const auto delay = random() % 8 == 0 ? std::chrono::microseconds(random() % 2000)
                                             : std::chrono::microseconds(random() % 40000);
        std::this_thread::sleep_for(delay);
        ASSERT_EQ(::kill(child, SIGKILL), 0);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
            << "the writer stopped by itself with exit code " << WEXITSTATUS(status);
        const int acknowledged = lastAcknowledged(ack[0]);
        ::close(ack[0]);
        if (acknowledged > 0) ++acknowledgedTotal;

        // The file a person reads is always complete, and never ahead of the commits.
        int plainCounter = 0;
        if (std::filesystem::exists(file())) {
            const DecodedPrefs plain = decodePrefs(readFile(file()));
            ASSERT_TRUE(plain.ok) << plain.problem << "\n" << readFile(file());
            const StateCheck check = checkState({plain.values.begin(), plain.values.end()});
            ASSERT_EQ(check.problem, "") << "prefs.json is not one saved state";
            plainCounter = check.counter;
        }

        Log readLog;
        Prefs reader(readLog);
        reader.open(file());
        ASSERT_THAT(readLog.lines(), ::testing::IsEmpty());
        if (reader.snapshot().empty()) {
            ASSERT_EQ(lastCounter, 0) << "the saves vanished";
            ASSERT_EQ(acknowledged, 0) << "an acknowledged save vanished";
            continue;
        }
        const StateCheck restart = checkState(reader.snapshot());
        ASSERT_EQ(restart.problem, "") << "the restart did not read one saved state";
        ASSERT_GE(restart.counter, acknowledged) << "an acknowledged save was lost";
        ASSERT_GE(restart.counter, lastCounter) << "an older save came back";
        ASSERT_GE(restart.counter, plainCounter);
        if (restart.counter > plainCounter) ++roundsWithPlainFileBehind;
        lastCounter = restart.counter;

        for (const auto& name : folderEntries()) {
            ASSERT_TRUE(name == "prefs.json" || name == "prefs.json.tmp" || name == "prefs.json.journal" ||
                        name == "prefs.json.journal.tmp")
                << name;
        }
    }
    EXPECT_GT(lastCounter, 0) << "the writer never finished a save";
    EXPECT_GT(acknowledgedTotal, 0) << "no round saw an acknowledged save";
    std::cout << rounds << " kills: the last restart read save " << lastCounter << "; " << acknowledgedTotal
              << " rounds had acknowledged saves, " << roundsWithPlainFileBehind
              << " restarts found the journal ahead of prefs.json\n";
}

}  // namespace
}  // namespace tl::testing
