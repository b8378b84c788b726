// Preference store on a full disk and a read-only one (a small tmpfs, as root; a file size limit for anyone): the game plays on, logs once, retries at the next change.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sched.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <fstream>
#include <functional>
#include <thread>

#include "platform/prefs/prefs.hpp"
#include "platform/prefs/prefs_fixture.hpp"

namespace tl::testing {
namespace {

using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::SizeIs;
using namespace std::chrono_literals;

bool eventually(const std::function<bool()>& done) {
    const auto deadline = std::chrono::steady_clock::now() + 10s;
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(1ms);
    }
    return true;
}

/// A 256 KB tmpfs of its own, in a mount namespace of this test process, so
/// nothing is left mounted if the test dies. Needs root; skips otherwise.
class PrefsDiskFaultTest : public PrefsTest {
protected:
    void SetUp() override {
        if (!runningAsRoot()) GTEST_SKIP() << "mounting a small file system needs root";
        if (::unshare(CLONE_NEWNS) != 0 || ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) {
            GTEST_SKIP() << "no mount namespace here: " << std::strerror(errno);
        }
        disk_ = folder.path() / "disk";
        std::filesystem::create_directory(disk_);
        if (::mount("tmpfs", disk_.c_str(), "tmpfs", 0, "size=256k,mode=0700") != 0) {
            GTEST_SKIP() << "cannot mount a tmpfs: " << std::strerror(errno);
        }
        mounted_ = true;
    }
    void TearDown() override {
        if (mounted_) ::umount2(disk_.c_str(), MNT_DETACH);
    }

    std::filesystem::path save() const { return disk_ / "prefs.json"; }
    std::filesystem::path filler() const { return disk_ / "filler"; }
    /// Writes a filler file until the disk has no room left.
    void fillTheDisk() {
        std::ofstream out(filler(), std::ios::binary | std::ios::app);
        const std::string block(4096, 'x');
        while (out.write(block.data(), block.size()) && out.flush()) {
        }
    }
    void remount(unsigned long flags) {
        ASSERT_EQ(::mount(nullptr, disk_.c_str(), nullptr, MS_REMOUNT | flags, "size=256k"), 0) << std::strerror(errno);
    }
    std::vector<std::string> diskEntries() const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(disk_)) {
            names.push_back(entry.path().filename().string());
        }
        std::sort(names.begin(), names.end());
        return names;
    }

    std::filesystem::path disk_;
    bool mounted_ = false;
};

TEST_F(PrefsDiskFaultTest, AFullDiskBeforeTheFirstSaveIsLoggedOnceAndRetriedAtTheNextChange) {
    fillTheDisk();
    Prefs prefs(log);
    prefs.open(save());
    prefs.setInt("Earnings", 900);
    prefs.queueSave();
    ASSERT_TRUE(eventually([&] { return prefs.saveStats().failedCommits == 1; }));

    for (int frame = 0; frame < 30; ++frame) prefs.queueSave();  // frames without a change
    std::this_thread::sleep_for(20ms);
    prefs.queueSave();
    EXPECT_EQ(prefs.saveStats().commits, 1u) << "no retry without a change";
    ASSERT_THAT(logged(LogLevel::error), SizeIs(1));
    EXPECT_THAT(logged(LogLevel::error)[0], HasSubstr("could not save preferences file " + save().string()));
    EXPECT_THAT(logged(LogLevel::error)[0], HasSubstr("No space left on device"));
    EXPECT_EQ(prefs.getInt("Earnings"), 900) << "the game plays on";
    EXPECT_THAT(diskEntries(), ::testing::ElementsAre("filler")) << "a failed commit leaves nothing behind";

    std::filesystem::remove(filler());
    prefs.setInt("Gun", 2);
    prefs.queueSave();
    ASSERT_TRUE(prefs.waitForSaves());
    ASSERT_TRUE(prefs.flush());
    EXPECT_THAT(logged(LogLevel::error), SizeIs(1));

    Log readLog;
    Prefs reloaded(readLog);
    reloaded.open(save());
    EXPECT_EQ(reloaded.snapshot(), (std::map<std::string, int>{{"Earnings", 900}, {"Gun", 2}}));
    EXPECT_THAT(readLog.lines(), IsEmpty());
}

TEST_F(PrefsDiskFaultTest, CommitsGoOnOnAFullDiskAndPrefsJsonCatchesUpOnceThereIsRoom) {
    Prefs prefs(log);
    prefs.open(save());
    prefs.setInt("Earnings", 100);
    ASSERT_TRUE(prefs.flush());
    fillTheDisk();

    // The journal's blocks were written when it was made, so a commit needs no new space.
    prefs.setInt("Earnings", 200);
    prefs.setInt("Gun", 3);
    EXPECT_TRUE(prefs.waitForSaves());
    EXPECT_THAT(log.lines(), IsEmpty());
    const ReadResult read = defaultSaveStore().read(save());
    EXPECT_EQ(read.bytes, "{\n  \"Earnings\": 200,\n  \"Gun\": 3\n}\n") << "a start-up now would read the commit";

    // Rewriting prefs.json needs room for a temp file: one warning, and no temp file left.
    EXPECT_TRUE(prefs.flush()) << "the save itself is safe";
    ASSERT_THAT(logged(LogLevel::warning), SizeIs(1));
    EXPECT_THAT(logged(LogLevel::warning)[0], HasSubstr("could not bring preferences file " + save().string()));
    EXPECT_THAT(logged(LogLevel::warning)[0], HasSubstr("No space left on device"));
    EXPECT_THAT(diskEntries(), ::testing::ElementsAre("filler", "prefs.json", "prefs.json.journal"));
    EXPECT_EQ(readFile(save()), "{\n  \"Earnings\": 100\n}\n");

    std::filesystem::remove(filler());
    prefs.setInt("FX", 1);
    ASSERT_TRUE(prefs.flush());
    EXPECT_EQ(readFile(save()), "{\n  \"Earnings\": 200,\n  \"FX\": 1,\n  \"Gun\": 3\n}\n");
    EXPECT_THAT(log.lines(), SizeIs(1));
}

TEST_F(PrefsDiskFaultTest, AReadOnlyDiskIsLoggedOnceAndRetriedOnceWritableAgain) {
    writeFile(save(), R"({"Earnings": 5})");
    remount(MS_RDONLY);
    Prefs prefs(log);
    prefs.open(save());
    EXPECT_EQ(prefs.getInt("Earnings"), 5);
    EXPECT_THAT(log.lines(), IsEmpty()) << "reading is fine";

    prefs.setInt("Earnings", 6);
    prefs.queueSave();
    ASSERT_TRUE(eventually([&] { return prefs.saveStats().failedCommits == 1; }));
    for (int frame = 0; frame < 30; ++frame) prefs.queueSave();
    std::this_thread::sleep_for(20ms);
    prefs.queueSave();
    EXPECT_EQ(prefs.saveStats().commits, 1u);
    ASSERT_THAT(logged(LogLevel::error), SizeIs(1));
    EXPECT_THAT(logged(LogLevel::error)[0], HasSubstr("Read-only file system"));

    remount(0);
    prefs.setInt("Gun", 7);
    prefs.queueSave();
    ASSERT_TRUE(prefs.waitForSaves());
    ASSERT_TRUE(prefs.flush());
    EXPECT_EQ(readFile(save()), "{\n  \"Earnings\": 6,\n  \"Gun\": 7\n}\n");
    EXPECT_THAT(log.lines(), SizeIs(1));
}

/// A file size limit makes writes past it fail (EFBIG) as a full disk would, without root.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        ::getrlimit(RLIMIT_FSIZE, &old_);
        oldSignal_ = ::signal(SIGXFSZ, SIG_IGN);  // the write fails instead of ending the process
        rlimit limit = old_;
        limit.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit() {
        ::setrlimit(RLIMIT_FSIZE, &old_);
        ::signal(SIGXFSZ, oldSignal_);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit old_ {};
    sighandler_t oldSignal_ = SIG_DFL;
};

TEST_F(PrefsTest, AWriteThatFailsHalfWayLeavesNoTempFileBehind) {
    Prefs prefs(log);
    prefs.open(file());
    prefs.setInt("Earnings", 900);
    {
        // The journal is made in a temp file first; it cannot grow past 8 KB now.
        FileSizeLimit limit(8192);
        EXPECT_FALSE(prefs.waitForSaves());
    }
    EXPECT_THAT(folderEntries(), IsEmpty()) << "no 0-byte or half-written temp file is left";
    ASSERT_THAT(logged(LogLevel::error), SizeIs(1));
    EXPECT_THAT(logged(LogLevel::error)[0], HasSubstr("File too large"));
    EXPECT_EQ(prefs.getInt("Earnings"), 900);

    prefs.setInt("Gun", 2);
    ASSERT_TRUE(prefs.flush());
    EXPECT_EQ(readFile(file()), "{\n  \"Earnings\": 900,\n  \"Gun\": 2\n}\n");
}

}  // namespace
}  // namespace tl::testing
