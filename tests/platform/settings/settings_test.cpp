// Settings on disk: read at open, bad values logged one a line, a change written whole, damaged files moved aside.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/prefs/memory_store.hpp"
#include "platform/scene/engine.hpp"
#include "platform/settings/settings.hpp"
#include "platform/settings/settings_codec.hpp"

namespace tl::testing {
namespace {

// Runs Settings against a real folder and compares three things: the values in memory, the text on
// disk and the warnings in the engine's log. The usual path is open, then change, then flush or
// endOfFrame, which does the saving; a test that needs a damaged file writes it before open. Each
// test has its own engine and its own folder, named after the process and the test, so parallel
// runs do not meet. The failed-save test swaps the disk for a MemoryStore, and the last test
// checks only the default path and needs no fixture.
class SettingsFile : public ::testing::Test {
protected:
    void SetUp() override {
        folder_ = std::filesystem::temp_directory_path() /
                  ("timberline-settings-" + std::to_string(::getpid()) + "-" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears what an earlier run with the same process id may have left. The folder is not
        // created again, so a test starts without one and can tell whether Settings made it.
        std::filesystem::remove_all(folder_);
        path_ = folder_ / "timberline" / "settings.toml";
    }
    void TearDown() override { std::filesystem::remove_all(folder_); }

    // Creates the folders first, because an ofstream does not. The stream is a temporary that
    // closes at the end of its statement, so the text is on disk before a test calls open.
    void write(const std::string& text) {
        std::filesystem::create_directories(path_.parent_path());
        std::ofstream(path_) << text;
    }
    // A missing file reads as an empty string, which decodes to the defaults, so a check for a
    // changed value still fails if nothing was saved.
    std::string read() const {
        std::ifstream in(path_);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    std::vector<std::string> warnings() {
        std::vector<std::string> lines;
        for (const LogLine& line : engine_.log().lines()) {
            if (line.level == LogLevel::warning) lines.push_back(line.text);
        }
        return lines;
    }

    Engine engine_;
    // Initialised from engine_, so it must stay declared after it.
    Settings& settings_ = engine_.system<Settings>();
    std::filesystem::path folder_;
    std::filesystem::path path_;
};

TEST_F(SettingsFile, MissingFileGivesDefaultsSilentlyAndWritesNothingUntilAChange) {
    settings_.open(path_);
    EXPECT_EQ(settings_.values(), SettingsValues{});
    EXPECT_TRUE(warnings().empty());
    // With nothing changed, flush has nothing to save and still reports success.
    EXPECT_TRUE(settings_.flush());
    EXPECT_FALSE(std::filesystem::exists(path_));

    settings_.change([](SettingsValues& v) { v.captions = true; });
    // The end of a frame saves a pending change without a call to flush.
    settings_.endOfFrame();
    ASSERT_TRUE(std::filesystem::exists(path_));
    EXPECT_TRUE(decodeSettings(read()).values.captions);
    EXPECT_FALSE(std::filesystem::exists(path_.string() + ".tmp")) << "no temp file once it is in place";
}

TEST_F(SettingsFile, BadValueFallsBackIsLoggedOnceAndOthersKeepTheirs) {
    write("[look]\nsensitivity = 12\ninvert_vertical = true\n[audio]\nmusic = 0.4\n");
    settings_.open(path_);
    EXPECT_FLOAT_EQ(settings_.values().lookSensitivity, 1.0f);
    EXPECT_TRUE(settings_.values().invertVertical);
    EXPECT_FLOAT_EQ(settings_.values().musicVolume, 0.4f);
    const auto lines = warnings();
    // Stops here on any other count, since the lines below index the first warning.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find(path_.string()), std::string::npos) << lines[0];
    EXPECT_NE(lines[0].find("look.sensitivity: 12 is outside 0.1 to 4.0, so it stays 1.0"), std::string::npos)
        << lines[0];
    // Left as the person wrote it until the game has something to save.
    EXPECT_NE(read().find("sensitivity = 12"), std::string::npos);
}

TEST_F(SettingsFile, TextThatIsNotTomlIsMovedAsideAndNamed) {
    // The header is never closed, so the whole text fails to parse, unlike a bad value, which
    // costs only its own key.
    write("[look\nsensitivity = 2\n");
    settings_.open(path_);
    EXPECT_EQ(settings_.values(), SettingsValues{});
    const auto lines = warnings();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("is not TOML"), std::string::npos) << lines[0];
    EXPECT_NE(lines[0].find(".bad-"), std::string::npos) << lines[0];
    EXPECT_FALSE(std::filesystem::exists(path_));
    // Moving the damaged file aside leaves the path free, so the next change writes a fresh file
    // there.
    settings_.change([](SettingsValues& v) { v.leftHanded = true; });
    EXPECT_TRUE(settings_.flush());
    EXPECT_TRUE(decodeSettings(read()).values.leftHanded);
}

TEST_F(SettingsFile, ChangesSurviveAReopen) {
    settings_.open(path_);
    settings_.change([](SettingsValues& v) {
        v.zoomMultipliers[2] = 0.35f;
        v.nightPalette = NightPalette::mono;
    });
    ASSERT_TRUE(settings_.flush());
    // A second engine has its own Settings, so equal values can only have come through the file.
    Engine second;
    Settings& again = second.system<Settings>();
    again.open(path_);
    EXPECT_EQ(again.values(), settings_.values());
}

TEST_F(SettingsFile, InMemoryWritesNothing) {
    settings_.openInMemory();
    settings_.change([](SettingsValues& v) { v.fullscreen = true; });
    EXPECT_TRUE(settings_.flush());
    EXPECT_TRUE(settings_.values().fullscreen);
    // Checks the folder and not just the file, so even an empty directory left behind would fail.
    EXPECT_FALSE(std::filesystem::exists(folder_));
}

TEST_F(SettingsFile, RevisionCountsOnlyRealChanges) {
    settings_.open(path_);
    const auto before = settings_.revision();
    // A change that leaves the values as they were must not count, so the revision follows the
    // result and not the number of calls. It is compared with an earlier reading because open may
    // already have moved it.
    settings_.change([](SettingsValues&) {});
    EXPECT_EQ(settings_.revision(), before);
    settings_.change([](SettingsValues& v) { v.masterVolume = 0.5f; });
    EXPECT_EQ(settings_.revision(), before + 1);
}

// A full disk or a folder the game may not write: one line, the values hold, the next change tries again.
TEST_F(SettingsFile, AFailedSaveIsLoggedOnceAndTriedAtTheNextChange) {
    MemoryStore store;
    // The store is set before open, so the path is only a key in memory and nothing under /cfg is
    // touched.
    settings_.setStore(store);
    settings_.open("/cfg/settings.toml");
    store.failWrites(ENOSPC);
    settings_.change([](SettingsValues& v) { v.captions = true; });
    settings_.endOfFrame();
    // The second frame has no new change. One warning and one recorded replace after two frames
    // show that the failed save is not repeated by itself.
    settings_.endOfFrame();
    const auto lines = warnings();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("could not save /cfg/settings.toml"), std::string::npos) << lines[0];
    EXPECT_EQ(store.replaced().size(), 1u) << "not tried again every frame";
    EXPECT_TRUE(settings_.values().captions);
    store.failWrites(0);
    settings_.change([](SettingsValues& v) { v.leftHanded = true; });
    settings_.endOfFrame();
    // The first change never reached the store by itself; it is saved along with the second
    // because a save writes all the values.
    const DecodedSettings saved = decodeSettings(store.file("/cfg/settings.toml"));
    EXPECT_TRUE(saved.values.captions);
    EXPECT_TRUE(saved.values.leftHanded);
}

TEST(SettingsDefaultPath, FollowsXdgConfigHome) {
    const char* old = std::getenv("XDG_CONFIG_HOME");
    // Copied at once, because the setenv calls below may invalidate the pointer that getenv
    // returned.
    const std::string kept = old ? old : "";
    const char* oldHome = std::getenv("HOME");
    const std::string keptHome = oldHome ? oldHome : "";
    ::setenv("XDG_CONFIG_HOME", "/tmp/cfg", 1);
    EXPECT_EQ(Settings::defaultPath(), std::filesystem::path("/tmp/cfg/timberline/settings.toml"));
    ::setenv("XDG_CONFIG_HOME", "relative", 1);
    ::setenv("HOME", "/home/someone", 1);
    // The XDG rules require an absolute path, so "relative" is ignored and the path falls back to
    // .config under HOME.
    EXPECT_EQ(Settings::defaultPath(), std::filesystem::path("/home/someone/.config/timberline/settings.toml"));
    if (oldHome) ::setenv("HOME", keptHome.c_str(), 1);
    // An unset variable is not the same as an empty one, so it is removed again rather than set to
    // the kept empty string. The environment belongs to the whole process and later tests would
    // see the difference.
    if (old) {
        ::setenv("XDG_CONFIG_HOME", kept.c_str(), 1);
    } else {
        ::unsetenv("XDG_CONFIG_HOME");
    }
}

}  // namespace
}  // namespace tl::testing
