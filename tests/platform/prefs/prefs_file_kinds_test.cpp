// Preference store: what stands where the save should be (a FIFO, a device, a huge file, a link) never hangs, exhausts or forks it.
#include <fcntl.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <future>
#include <ostream>

#include "platform/prefs/prefs.hpp"
#include "platform/prefs/prefs_fixture.hpp"
#include "support/case_name.hpp"

namespace tl::testing {
namespace {

using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::SizeIs;
using namespace std::chrono_literals;

// Uses lstat because it examines the link itself, where stat would follow it and report on the
// target. A path that does not exist makes lstat fail, so the answer is false.
bool isLink(const std::filesystem::path& path) {
    struct stat info {};
    return ::lstat(path.c_str(), &info) == 0 && S_ISLNK(info.st_mode);
}

struct NotAFile {
    const char* name;
    /// Puts the thing at `path`; returns the file the store ends up naming (a link is followed).
    std::function<std::filesystem::path(const std::filesystem::path& path)> make;
    // Compared as part of the whole log line, so it has to match the store's wording exactly.
    const char* reason;
};

// GoogleTest finds this overload through the type's namespace and prints the case name in failures
// instead of the raw bytes of the struct.
void PrintTo(const NotAFile& c, std::ostream* os) { *os << c.name; }

class PrefsNotAFileTest : public PrefsTest, public ::testing::WithParamInterface<NotAFile> {};

TEST_P(PrefsNotAFileTest, IsRefusedAtOnceAndNeverWritten) {
    // For the FIFO and the socket this is file() itself, but for the link it is /dev/zero, since
    // the log is expected to name the target and not the link.
    const std::filesystem::path named = GetParam().make(file());
    Prefs prefs(log);
    // A plain blocking open of a FIFO waits for a writer for ever: give it a few seconds, then play the writer.
    auto opened = std::async(std::launch::async, [&] { prefs.open(file()); });
    // The future of std::async waits for its task when destroyed, so merely leaving the test while
    // open() is stuck would hang the test too. The reader has to be released first.
    if (opened.wait_for(5s) != std::future_status::ready) {
        // With O_NONBLOCK, opening a FIFO for writing succeeds if a reader is waiting and fails at
        // once if there is none, so this call cannot get stuck in its turn.
        const int unblock = ::open(file().c_str(), O_WRONLY | O_NONBLOCK);
        opened.wait();
        if (unblock >= 0) ::close(unblock);
        FAIL() << "open() blocked on " << GetParam().name;
    }
    // An ASSERT and not an EXPECT, because the next check indexes the first line and must not run
    // on an empty log.
    ASSERT_THAT(log.lines(), SizeIs(1));
    EXPECT_EQ(log.lines()[0].text, "cannot read preferences file " + named.string() + " (read " + named.string() +
                                       ": " + GetParam().reason + "); started from defaults, and this run will not "
                                                                  "save over it");
    // A refused file still leaves a usable store: values are held in memory for the run, while
    // flush() reports false because nothing may be saved over what stands there.
    prefs.setInt("Gun", 2);
    EXPECT_EQ(prefs.getInt("Gun"), 2);
    EXPECT_FALSE(prefs.flush());
    // The single entry also shows that the thing was not moved aside under another name, unlike an
    // oversized file, and that no journal or temp file was left.
    EXPECT_THAT(folderEntries(), ::testing::ElementsAre("prefs.json")) << "nothing written beside it";
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, PrefsNotAFileTest,
    ::testing::Values(NotAFile{"Fifo",
                               [](const std::filesystem::path& path) {
                                   // The makers check with EXPECT because a fatal ASSERT returns
                                   // without a value and so does not compile in a lambda that
                                   // returns a path.
                                   EXPECT_EQ(::mkfifo(path.c_str(), 0600), 0);
                                   return path;
                               },
                               "it is a FIFO, not a regular file"},
                      NotAFile{"Socket",
                               [](const std::filesystem::path& path) {
                                   const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
                                   sockaddr_un address {};
                                   address.sun_family = AF_UNIX;
                                   // string::copy adds no terminator. Stopping one byte short of
                                   // the array keeps the final zero that the value-initialised
                                   // address already holds.
                                   path.string().copy(address.sun_path, sizeof address.sun_path - 1);
                                   // Binding is what creates the entry in the folder. The entry
                                   // stays after the descriptor is closed, so the store meets a
                                   // socket nobody listens on.
                                   EXPECT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
                                   ::close(fd);
                                   return path;
                               },
                               "it is a socket, not a regular file"},
                      NotAFile{"LinkToADevice",
                               [](const std::filesystem::path& path) {
                                   // Reading /dev/zero never reaches an end, so a store that read
                                   // first and checked the kind later would fill memory. The
                                   // expected reason speaks of a device, which means the kind is
                                   // judged after following the link.
                                   std::filesystem::create_symlink("/dev/zero", path);
                                   return std::filesystem::path("/dev/zero");
                               },
                               "it is a device, not a regular file"}),
    CaseName{});

struct FileSize {
    const char* name;
    std::uint64_t size;
    // Chooses the branch of the test: true expects a silent, normal read, false expects the file
    // moved aside and a start from defaults.
    bool accepted;
};

void PrintTo(const FileSize& c, std::ostream* os) { *os << c.name << ": " << c.size << " bytes"; }

class PrefsFileSizeTest : public PrefsTest, public ::testing::WithParamInterface<FileSize> {};

TEST_P(PrefsFileSizeTest, AFileOverTheCapIsMovedAsideUnread) {
    // A valid object padded with spaces, stretched (sparse) to the size of the case.
    const std::string object = "{\"Earnings\": 600}";
    writeFile(file(), object);
    // Growing a file with truncate adds a hole that reads as zero bytes and takes up no disk
    // blocks, so even the 100 GB case costs next to nothing.
    ASSERT_EQ(::truncate(file().c_str(), static_cast<off_t>(GetParam().size)), 0);
    // Zero bytes are not JSON whitespace, so sizes below 16,777,216 bytes are written again with
    // real spaces. The case at the cap needs this to parse: the object is 17 bytes and the rest is
    // padding. The gigabyte cases skip it and stay sparse, as they must be refused before their
    // contents matter.
    if (GetParam().size > object.size() && GetParam().size < (1u << 24)) {
        writeFile(file(), object + std::string(GetParam().size - object.size(), ' '));
    }
    Prefs prefs(log);
    prefs.open(file());
    if (GetParam().accepted) {
        EXPECT_THAT(log.lines(), IsEmpty());
        EXPECT_EQ(prefs.getInt("Earnings"), 600);
        return;
    }
    EXPECT_EQ(prefs.getInt("Earnings"), 0);
    ASSERT_THAT(log.lines(), SizeIs(1));
    // The message is matched in pieces because the size differs per case and what follows ".bad-"
    // is not fixed here.
    EXPECT_THAT(log.lines()[0].text,
                HasSubstr("preferences file " + file().string() + " is too large to be a save ("));
    EXPECT_THAT(log.lines()[0].text, HasSubstr("; a save is at most 1.0 MB); moved it to " + file().string() +
                                               ".bad-"));
    EXPECT_THAT(log.lines()[0].text, HasSubstr(" and started from defaults"));
    EXPECT_FALSE(std::filesystem::exists(file()));
    // No value was set, yet a flush has to write: after the move the path is empty, and the store
    // puts a valid empty save there.
    ASSERT_TRUE(prefs.flush());
    EXPECT_EQ(readFile(file()), "{}\n");
}

// The first two cases pin the limit as inclusive: exactly kMaxSaveBytes is read, one byte more is
// refused. The shifts start from a 64-bit value because 8 << 30 is 8,589,934,592, which does not
// fit in a 32-bit int.
INSTANTIATE_TEST_SUITE_P(
    Sizes, PrefsFileSizeTest,
    ::testing::Values(FileSize{"AtTheCap", kMaxSaveBytes, true}, FileSize{"OneByteOver", kMaxSaveBytes + 1, false},
                      FileSize{"SparseEightGigabytes", std::uint64_t{8} << 30, false},
                      FileSize{"SparseHundredGigabytes", std::uint64_t{100} << 30, false}),
    CaseName{});

TEST_F(PrefsTest, TheSizeOfAHugeFileIsGivenInWords) {
    writeFile(file(), "{}");
    // 100 << 30 is 107,374,182,400 bytes and is expected to read as 100.0 GB, so the units in the
    // message are powers of 1024.
    ASSERT_EQ(::truncate(file().c_str(), static_cast<off_t>(std::uint64_t{100} << 30)), 0);
    Prefs prefs(log);
    prefs.open(file());
    ASSERT_THAT(log.lines(), SizeIs(1));
    EXPECT_THAT(log.lines()[0].text, HasSubstr("is too large to be a save (100.0 GB; a save is at most 1.0 MB)"));
}

/// A save reached through a link: where the link is, and the file it leads to.
struct LinkedSave {
    const char* name;
    // Creates the real save holding 600 and the link to it, then returns the real path that the
    // store is expected to arrive at.
    std::function<std::filesystem::path(const std::filesystem::path& folder, const std::filesystem::path& link)> make;
};

void PrintTo(const LinkedSave& c, std::ostream* os) { *os << c.name; }

class PrefsLinkedSaveTest : public PrefsTest, public ::testing::WithParamInterface<LinkedSave> {};

TEST_P(PrefsLinkedSaveTest, ReadsAndWritesTheFileTheLinkLeadsTo) {
    const std::filesystem::path real = GetParam().make(folder.path(), file());
    {
        Prefs prefs(log);
        prefs.open(file());
        // Paths compare element by element, so the relative case passes only if
        // "saves/../saves/real.json" has been reduced to "saves/real.json" under the test folder.
        EXPECT_EQ(prefs.path(), real);
        prefs.setInt("Earnings", prefs.getInt("Earnings") + 1);
        // Waits for the commit to reach the journal, without asking for the tidy that flush()
        // performs, so that the next two checks can see where the journal was put.
        ASSERT_TRUE(prefs.waitForSaves());
        EXPECT_TRUE(std::filesystem::exists(real.string() + ".journal")) << "commits go beside the real file";
        EXPECT_FALSE(std::filesystem::exists(file().string() + ".journal"));
        ASSERT_TRUE(prefs.flush());
    }
    // A save replaces its target by renaming a new file over it. Done on the path given to open(),
    // that would turn the link into a regular file and leave the real save stale.
    EXPECT_TRUE(isLink(file())) << "the link is left a link";
    EXPECT_EQ(readFile(real), "{\n  \"Earnings\": 601\n}\n");
    Prefs reloaded(log);
    reloaded.open(file());
    EXPECT_EQ(reloaded.getInt("Earnings"), 601);
    EXPECT_THAT(log.lines(), IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    Links, PrefsLinkedSaveTest,
    ::testing::Values(
        LinkedSave{"Absolute",
                   [](const std::filesystem::path& folder, const std::filesystem::path& link) {
                       std::filesystem::create_directory(folder / "elsewhere");
                       // The temporary stream is closed at the end of the statement, so the
                       // contents are in the file before the store reads it.
                       std::ofstream(folder / "elsewhere" / "real.json") << R"({"Earnings": 600})";
                       std::filesystem::create_symlink(folder / "elsewhere" / "real.json", link);
                       return folder / "elsewhere" / "real.json";
                   }},
        LinkedSave{"Relative",
                   [](const std::filesystem::path& folder, const std::filesystem::path& link) {
                       std::filesystem::create_directory(folder / "saves");
                       std::ofstream(folder / "saves" / "real.json") << R"({"Earnings": 600})";
                       // A relative target is resolved from the folder that holds the link, not
                       // from the working directory of the test.
                       std::filesystem::create_symlink("saves/../saves/real.json", link);
                       return folder / "saves" / "real.json";
                   }},
        LinkedSave{"Chain",
                   [](const std::filesystem::path& folder, const std::filesystem::path& link) {
                       std::ofstream(folder / "real.json") << R"({"Earnings": 600})";
                       // Two hops, one relative and one absolute: prefs.json leads to middle.json,
                       // which leads to real.json. Following only one would name middle.json as
                       // the save.
                       std::filesystem::create_symlink("real.json", folder / "middle.json");
                       std::filesystem::create_symlink(folder / "middle.json", link);
                       return folder / "real.json";
                   }}),
    CaseName{});

TEST_F(PrefsTest, ALinkToASaveYetToBeMadeMakesItThere) {
    // Neither the target nor its folder "later" exists. The dangling link counts as a first run,
    // so nothing is logged, and the flush creates the folder as well as the file.
    std::filesystem::create_symlink(folder.path() / "later" / "real.json", file());
    Prefs prefs(log);
    prefs.open(file());
    EXPECT_THAT(log.lines(), IsEmpty());
    prefs.setInt("Gun", 3);
    ASSERT_TRUE(prefs.flush());
    EXPECT_TRUE(isLink(file()));
    EXPECT_EQ(readFile(folder.path() / "later" / "real.json"), "{\n  \"Gun\": 3\n}\n");
}

TEST_F(PrefsTest, TheLinkIsFollowedOnceAtOpen) {
    std::ofstream(folder.path() / "first.json") << R"({"Earnings": 1})";
    std::ofstream(folder.path() / "second.json") << R"({"Earnings": 2})";
    std::filesystem::create_symlink("first.json", file());
    Prefs prefs(log);
    prefs.open(file());
    // Pointed elsewhere mid-run: the run goes on writing the save it started with.
    std::filesystem::remove(file());
    // Removing a symlink leaves its target alone, so first.json is still there to be written when
    // the name starts leading to second.json.
    std::filesystem::create_symlink("second.json", file());
    prefs.setInt("Earnings", 10);
    ASSERT_TRUE(prefs.flush());
    EXPECT_EQ(readFile(folder.path() / "first.json"), "{\n  \"Earnings\": 10\n}\n");
    // Still in its original one-line form, which shows it was not even rewritten with the same
    // value.
    EXPECT_EQ(readFile(folder.path() / "second.json"), R"({"Earnings": 2})");
}

TEST_F(PrefsTest, ALoopOfLinksIsReportedAndNeverWritten) {
    // prefs.json leads to b.json and b.json back to prefs.json, so resolving the name never
    // arrives at a file. The system reports this as an error, not as a missing file, and the store
    // must not take it for a first run.
    std::filesystem::create_symlink("b.json", file());
    std::filesystem::create_symlink("prefs.json", folder.path() / "b.json");
    Prefs prefs(log);
    prefs.open(file());
    ASSERT_THAT(log.lines(), SizeIs(1));
    EXPECT_THAT(log.lines()[0].text, HasSubstr("Too many levels of symbolic links"));
    prefs.setInt("Gun", 2);
    EXPECT_FALSE(prefs.flush());
    EXPECT_TRUE(isLink(file()));
}

}  // namespace
}  // namespace tl::testing
