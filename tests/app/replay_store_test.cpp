// The replay folder: where it is, and that it keeps the last 20 runs and never touches a file of another form.
#include "app/replay_store.hpp"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <fstream>
#include <set>
#include <string>

#include "platform/prefs/prefs_fixture.hpp"

namespace tl::testing {
namespace {

// Saves more runs than the replay folder may hold and checks which files remain, then checks how
// the folder's path is chosen from the environment. The first test works in a temporary folder
// seeded with old replays and look-alike names; the second changes process-wide variables and puts
// back the values it saved.
replay::Replay tinyRun(const std::string& scene) {
    replay::Replay r;
    r.build = "0.1.0";
    r.scene = scene;
    r.frames = 1;
    // One run of one frame, in step with frames above.
    r.frameTimes = {{1, 1.0f / 60.0f}};
    return r;
}

std::set<std::string> namesIn(const std::filesystem::path& folder) {
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) names.insert(entry.path().filename().string());
    return names;
}

TEST(ReplayStore, KeepsTheLastTwentyRunsAndLeavesOtherFilesAlone) {
    TempFolder temp;
    const auto folder = temp.path() / "state" / "timberline" / "replays";
    std::filesystem::create_directories(folder);
    for (const char* name : {"20200101-000001-Level1.tlreplay", "20200101-000002-Level4.tlreplay", "notes.txt",
                             "20200101-000003-Level1.tlreplay.bak", "mine.tlreplay"}) {
        std::ofstream(folder / name) << "x";
    }
    std::string error;
    std::filesystem::path last;
    // Two old replays and 22 new ones make 24, so four must go: both from 2020 and the first two
    // saved here. Saves this quick can fall within one second, and the count of 20 holds only if
    // none overwrites another.
    for (int i = 0; i < 22; ++i) {
        last = keepReplay(folder, tinyRun(i % 2 ? "Level1" : "Level9"), error);
        ASSERT_FALSE(last.empty()) << error;
    }
    const std::set<std::string> names = namesIn(folder);
    int kept = 0;
    for (const std::string& name : names) {
        // The length test comes first so that name[8] is in range. It already drops
        // "mine.tlreplay", which has 13 characters, while the .bak file fails on its ending.
        if (name.size() > 16 && name.ends_with(".tlreplay") && name[8] == '-' && name != "mine.tlreplay") ++kept;
    }
    EXPECT_EQ(kept, 20);
    EXPECT_FALSE(names.count("20200101-000001-Level1.tlreplay")) << "the oldest go first";
    EXPECT_FALSE(names.count("20200101-000002-Level4.tlreplay"));
    for (const char* other : {"notes.txt", "20200101-000003-Level1.tlreplay.bak", "mine.tlreplay"}) {
        EXPECT_TRUE(names.count(other)) << other << " is not a kept replay and stays";

    }
    EXPECT_TRUE(names.count(last.filename().string())) << "the newest run is kept";
}

TEST(ReplayStore, TheFolderFollowsXdgStateHomeAndFallsBackToHome) {
    const char* savedState = std::getenv("XDG_STATE_HOME");
    const char* savedHome = std::getenv("HOME");
    // Copied before the first setenv, which may invalidate the pointers getenv returned; after
    // that they serve only to tell whether a variable was set.
    const std::string state = savedState ? savedState : "";
    const std::string home = savedHome ? savedHome : "";
    setenv("XDG_STATE_HOME", "/var/tmp/st", 1);
    EXPECT_EQ(defaultReplayFolder(), std::filesystem::path("/var/tmp/st/timberline/replays"));
    setenv("XDG_STATE_HOME", "relative/st", 1);
    setenv("HOME", "/home/hunter", 1);
    // EXPECT rather than ASSERT, so a failed check still goes on to restore the environment.
    EXPECT_EQ(defaultReplayFolder(), std::filesystem::path("/home/hunter/.local/state/timberline/replays"))
        << "a relative XDG_STATE_HOME is ignored";
    unsetenv("XDG_STATE_HOME");
    EXPECT_EQ(defaultReplayFolder(), std::filesystem::path("/home/hunter/.local/state/timberline/replays"));
    if (savedState) setenv("XDG_STATE_HOME", state.c_str(), 1);
    if (savedHome) setenv("HOME", home.c_str(), 1);
}

}  // namespace
}  // namespace tl::testing
