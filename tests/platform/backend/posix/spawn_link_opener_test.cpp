// The link opener: the link is one argument, the game does not wait, and no finished opener stays a zombie.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/backend/posix/spawn_link_opener.hpp"

namespace tl {
namespace {

namespace fs = std::filesystem;

struct Child {
    int pid;
    char state;  // 'Z' for a zombie
};

/// This process's children as /proc shows them.
std::vector<Child> children() {
    std::vector<Child> found;
    for (const auto& entry : fs::directory_iterator("/proc")) {
        const std::string name = entry.path().filename().string();
        if (name.find_first_not_of("0123456789") != std::string::npos) continue;
        std::ifstream stat(entry.path() / "stat");
        std::string line;
        if (!std::getline(stat, line)) continue;
        // pid (comm) state ppid …; the program name may hold spaces and parentheses.
        std::istringstream rest(line.substr(line.rfind(')') + 1));
        char state = 0;
        int parent = 0;
        if (rest >> state >> parent && parent == getpid()) found.push_back({std::stoi(name), state});
    }
    return found;
}

/// Waits up to five seconds for `done`; true once it holds.
template <class Predicate>
bool eventually(Predicate done) {
    for (int i = 0; i < 500; ++i) {
        if (done()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return done();
}

class SpawnLinkOpenerTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("spawn_link_opener_" + std::to_string(getpid()));
        fs::create_directories(dir_);
        ASSERT_TRUE(children().empty()) << "the test process already has children";
    }
    void TearDown() override { fs::remove_all(dir_); }

    /// A program of the given shell body, made executable in the test folder.
    std::string program(const std::string& name, const std::string& body) {
        const fs::path path = dir_ / name;
        std::ofstream(path) << "#!/bin/sh\n" << body << "\n";
        fs::permissions(path, fs::perms::owner_all);
        return path.string();
    }

    fs::path dir_;
};

TEST_F(SpawnLinkOpenerTest, TheLinkIsOneArgumentThatNoShellReads) {
    const fs::path out = dir_ / "argv";
    SpawnLinkOpener opener(program("record", "printf '%s\\n' \"$#\" \"$1\" > '" + out.string() + "'"));
    const std::string link = "https://example.com/a b;touch '" + (dir_ / "ran").string() + "'&x=$(id)";
    ASSERT_TRUE(opener.open(link));
    ASSERT_TRUE(eventually([] { return children().empty(); }));
    std::ifstream recorded(out);
    std::string count, argument;
    std::getline(recorded, count);
    std::getline(recorded, argument);
    EXPECT_EQ(count, "1");
    EXPECT_EQ(argument, link);
    EXPECT_FALSE(fs::exists(dir_ / "ran"));
}

TEST_F(SpawnLinkOpenerTest, FinishedOpenersAreReapedNotLeftAsZombies) {
    SpawnLinkOpener opener(program("quick", "exit 0"));
    for (int i = 0; i < 5; ++i) ASSERT_TRUE(opener.open("https://example.com/" + std::to_string(i)));
    EXPECT_TRUE(eventually([] { return children().empty(); }))
        << children().size() << " openers are still children of the game, the first in state " << children()[0].state;
}

TEST_F(SpawnLinkOpenerTest, TheGameGoesOnWhileTheOpenerRunsAndReapsItWhenItEnds) {
    const fs::path gate = dir_ / "gate";
    ASSERT_EQ(mkfifo(gate.c_str(), 0600), 0);
    // Opening the FIFO blocks the opener until the test opens the other end.
    SpawnLinkOpener opener(program("held", "cat '" + gate.string() + "' > /dev/null"));
    ASSERT_TRUE(opener.open("https://example.com/"));
    ASSERT_EQ(children().size(), 1u);
    EXPECT_NE(children()[0].state, 'Z');
    std::ofstream(gate) << "go\n";
    EXPECT_TRUE(eventually([] { return children().empty(); }));
}

TEST_F(SpawnLinkOpenerTest, AMissingProgramIsReportedAndLeavesNothingBehind) {
    SpawnLinkOpener opener((dir_ / "no-such-opener").string());
    EXPECT_FALSE(opener.open("https://example.com/"));
    EXPECT_TRUE(children().empty());
}

}  // namespace
}  // namespace tl
