// The two-slot commit journal: a slot torn at any sector leaves a complete commit, and a file system that refuses unbuffered writes still gets durable commits.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sched.h>
#include <stdlib.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>

#include "platform/backend/posix/commit_journal.hpp"

namespace tl {
namespace {

namespace fs = std::filesystem;

/// A folder made with mkdtemp, removed with everything in it at the end.
class Scratch {
public:
    Scratch() {
        std::string pattern = (fs::temp_directory_path() / "tl-journal-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) throw std::system_error(errno, std::generic_category(), "mkdtemp");
        path_ = pattern;
    }
    ~Scratch() {
        std::error_code ignored;
        fs::remove_all(path_, ignored);
    }
    Scratch(const Scratch&) = delete;
    Scratch& operator=(const Scratch&) = delete;
    const fs::path& path() const { return path_; }

private:
    fs::path path_;
};

std::string readBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void writeBytes(const fs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

/// A save's text of about `keys` entries, each holding `value`.
std::string saveText(int keys, int value) {
    std::string text = "{\n";
    for (int i = 0; i < keys; ++i) {
        text += "  \"Animallevel" + std::to_string(i) + "\": " + std::to_string(value) + (i + 1 < keys ? ",\n" : "\n");
    }
    return text + "}\n";
}

/// What a start-up finds in the journal: the newest complete commit's sequence and text.
struct Found {
    std::uint64_t sequence = 0;
    std::string payload;
    bool operator==(const Found&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Found& found) {
    return out << "commit " << found.sequence << " (" << found.payload.size() << " bytes)";
}

Found newestIn(const fs::path& journal) {
    const JournalScan scan = CommitJournal::scan(journal);
    EXPECT_TRUE(scan.status.ok()) << scan.status.message();
    if (!scan.top) return {};
    return {scan.top->sequence, scan.top->payload};
}

constexpr std::size_t kSector = 512;

/// A power cut during a commit may leave any whole sectors of the page written
/// and the others as they were, in any order; the commit in the other slot
/// must then be what a start-up finds, never a mix.
TEST(CommitJournalTest, ASlotTornAtAnySectorLeavesTheNewCommitOrTheOneBefore) {
    Scratch scratch;
    const fs::path path = scratch.path() / "prefs.json.journal";
    // Commits 1 and 3 share a slot; their texts differ in length and in every value.
    const std::string first = saveText(140, 11111);
    const std::string second = saveText(120, 22222);
    const std::string third = saveText(100, 333);
    CommitJournal journal(path);
    journal.adopt(CommitJournal::scan(path));
    ASSERT_TRUE(journal.commit(1, {}, first).ok());
    ASSERT_TRUE(journal.commit(2, {}, second).ok());
    const std::string before = readBytes(path);
    ASSERT_TRUE(journal.commit(3, {}, third).ok());
    const std::string after = readBytes(path);
    ASSERT_EQ(before.size(), after.size());
    ASSERT_EQ(newestIn(path), (Found{3, third}));

    const std::size_t slot = after.size() / 2;
    const std::size_t used = (64 + third.size() + kSector - 1) / kSector * kSector;
    for (std::size_t cut = kSector; cut < used + kSector; cut += kSector) {
        // New sectors up to the cut, old ones after it; then the other way round.
        std::string headFirst = before;
        headFirst.replace(slot, cut, after, slot, cut);
        writeBytes(path, headFirst);
        const Found expected = cut >= used ? Found{3, third} : Found{2, second};
        EXPECT_EQ(newestIn(path), expected) << "new sectors before byte " << cut;

        std::string tailFirst = after;
        tailFirst.replace(slot, cut, before, slot, cut);
        writeBytes(path, tailFirst);
        EXPECT_EQ(newestIn(path), (Found{2, second})) << "old sectors before byte " << cut;
    }
}

TEST(CommitJournalTest, AJournalWithNoCompleteSlotHoldsNoCommit) {
    Scratch scratch;
    const fs::path path = scratch.path() / "prefs.json.journal";
    CommitJournal journal(path);
    journal.adopt(CommitJournal::scan(path));
    ASSERT_TRUE(journal.commit(1, {}, saveText(10, 1)).ok());
    ASSERT_TRUE(journal.commit(2, {}, saveText(10, 2)).ok());
    std::string bytes = readBytes(path);
    const std::size_t slot = bytes.size() / 2;
    bytes[64 + 3] ^= 1;
    bytes[slot + 64 + 3] ^= 1;
    writeBytes(path, bytes);
    const JournalScan scan = CommitJournal::scan(path);
    EXPECT_TRUE(scan.status.ok());
    EXPECT_EQ(scan.slotSize, slot) << "still shaped like a journal, so it is written in place";
    EXPECT_FALSE(scan.top.has_value());
}

/// ramfs keeps files in the page cache only and refuses O_DIRECT at open, as
/// some file systems a home folder may sit on do (FUSE, stacked encryption).
/// Mounted in a mount namespace of this test process; needs root, skips otherwise.
class CommitJournalWithoutUnbufferedWritesTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (::geteuid() != 0) GTEST_SKIP() << "mounting a file system needs root";
        if (::unshare(CLONE_NEWNS) != 0 || ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) {
            GTEST_SKIP() << "no mount namespace here: " << std::strerror(errno);
        }
        disk_ = scratch_.path() / "disk";
        fs::create_directory(disk_);
        if (::mount("ramfs", disk_.c_str(), "ramfs", 0, "mode=0700") != 0) {
            GTEST_SKIP() << "cannot mount a ramfs: " << std::strerror(errno);
        }
        mounted_ = true;
        const fs::path probe = disk_ / "probe";
        writeBytes(probe, "x");
        const int fd = ::open(probe.c_str(), O_RDWR | O_DIRECT);
        const int error = errno;
        if (fd >= 0) ::close(fd);
        fs::remove(probe);
        if (fd >= 0) GTEST_SKIP() << "this kernel's ramfs takes O_DIRECT, so there is no refusal to test";
        ASSERT_EQ(error, EINVAL);
    }
    void TearDown() override {
        if (mounted_) ::umount2(disk_.c_str(), MNT_DETACH);
    }

    Scratch scratch_;
    fs::path disk_;
    bool mounted_ = false;
};

TEST_F(CommitJournalWithoutUnbufferedWritesTest, CommitsGoThroughThePageCacheInPlace) {
    const fs::path path = disk_ / "prefs.json.journal";
    CommitJournal journal(path);
    journal.adopt(CommitJournal::scan(path));
    ASSERT_TRUE(journal.commit(1, {}, saveText(20, 1)).ok());
    struct stat made {};
    ASSERT_EQ(::stat(path.c_str(), &made), 0);
    for (int sequence = 2; sequence <= 6; ++sequence) {
        const IoStatus status = journal.commit(sequence, {}, saveText(20, sequence));
        ASSERT_TRUE(status.ok()) << status.message();
        EXPECT_EQ(newestIn(path), (Found{static_cast<std::uint64_t>(sequence), saveText(20, sequence)}));
    }
    struct stat now {};
    ASSERT_EQ(::stat(path.c_str(), &now), 0);
    EXPECT_EQ(now.st_ino, made.st_ino) << "written in place, not made anew";
    EXPECT_EQ(now.st_size, made.st_size);

    // A table that outgrows its slot moves to a larger journal there too.
    const std::string large = saveText(2000, 7);
    ASSERT_TRUE(journal.commit(7, {}, large).ok());
    EXPECT_EQ(newestIn(path), (Found{7, large}));
    ASSERT_TRUE(journal.commit(8, {}, saveText(20, 8)).ok());
    EXPECT_EQ(newestIn(path), (Found{8, saveText(20, 8)}));
    EXPECT_FALSE(fs::exists(journal.tempPath()));
}

}  // namespace
}  // namespace tl
