// Cached program binaries on disk: the round trip, every way a file can be damaged or stale, where
// the files live, and reads and writes that refuse what is not a plain file of ours.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "platform/backend/gl/program_binary_file.hpp"
#include "support/case_name.hpp"

namespace tl {
namespace {

namespace fs = std::filesystem;

// Checks cached program binaries from bytes to disk: encoding and decoding in memory, the key that
// ties a file to its driver and sources, the choice of folder and file name, and real reads and
// writes in a scratch folder. A decode gives either a binary or a problem with a reason, where
// corrupt means damaged bytes and stale means another layout version or key. The disk functions
// explain a refusal through the string passed as their last argument. Most decoding cases start
// from the same sample binary, encoded under this key.
constexpr std::uint64_t kKey = 0x1234'5678'9abc'def0ull;

ProgramBinary sampleBinary() {
    ProgramBinary binary;
    binary.format = 0x8740;
    // The cast wraps modulo 256, and as 7 is odd the 300 bytes take every value from 0 to 255,
    // zeros included.
    for (int i = 0; i < 300; ++i) binary.bytes.push_back(static_cast<unsigned char>(i * 7));
    return binary;
}

TEST(ProgramBinaryFileTest, RoundTripGivesBackTheDriversBytes) {
    const ProgramBinary binary = sampleBinary();
    const DecodedProgramFile decoded = decodeProgramFile(encodeProgramFile(kKey, binary), kKey);
    ASSERT_TRUE(decoded.binary.has_value()) << decoded.reason;
    EXPECT_EQ(decoded.problem, ProgramFileProblem::none);
    EXPECT_EQ(decoded.binary->format, binary.format);
    EXPECT_EQ(decoded.binary->bytes, binary.bytes);
}

struct DamageCase {
    const char* name;
    std::function<void(std::vector<unsigned char>&)> damage;
    ProgramFileProblem problem;
    // The key to decode with. The file is encoded under kKey whatever this holds, so a different
    // value makes an undamaged file stale.
    std::uint64_t key = kKey;
};
void PrintTo(const DamageCase& c, std::ostream* os) { *os << c.name; }

class DamagedProgramFileTest : public ::testing::TestWithParam<DamageCase> {};

TEST_P(DamagedProgramFileTest, IsRefusedWithAReason) {
    const DamageCase& c = GetParam();
    std::vector<unsigned char> file = encodeProgramFile(kKey, sampleBinary());
    c.damage(file);
    const DecodedProgramFile decoded = decodeProgramFile(file, c.key);
    EXPECT_FALSE(decoded.binary.has_value());
    EXPECT_EQ(decoded.problem, c.problem);
    EXPECT_FALSE(decoded.reason.empty());
}

using P = ProgramFileProblem;
// The edits rely on the byte layout: a 32-byte header with the magic at 0, the version at 4, the
// length at 20 and the checksum at 24. Offset 100 is then byte 68 of the 300-byte binary. A change
// of layout has to move these offsets, and OtherLayoutVersion needs a number that differs from the
// current version. ZeroedFile loses its version as well as its magic, yet must count as corrupt,
// not stale.
INSTANTIATE_TEST_SUITE_P(
    Damage, DamagedProgramFileTest,
    ::testing::Values(
        DamageCase{"Empty", [](auto& f) { f.clear(); }, P::corrupt},
        DamageCase{"HeaderCutShort", [](auto& f) { f.resize(20); }, P::corrupt},
        DamageCase{"BinaryCutShort", [](auto& f) { f.resize(f.size() - 1); }, P::corrupt},
        DamageCase{"BytesAfterTheBinary", [](auto& f) { f.push_back(0); }, P::corrupt},
        DamageCase{"OnlyTheHeader", [](auto& f) { f.resize(32); }, P::corrupt},
        DamageCase{"WrongMagic", [](auto& f) { f[0] = 'X'; }, P::corrupt},
        DamageCase{"FlippedBinaryByte", [](auto& f) { f[100] ^= 0x01; }, P::corrupt},
        DamageCase{"FlippedChecksum", [](auto& f) { f[24] ^= 0x80; }, P::corrupt},
        DamageCase{"LengthSaysMore", [](auto& f) { f[20] = 0xff; }, P::corrupt},
        DamageCase{"ZeroedFile", [](auto& f) { std::fill(f.begin(), f.end(), 0); }, P::corrupt},
        DamageCase{"OtherLayoutVersion", [](auto& f) { f[4] = 2; }, P::stale},
        DamageCase{"OtherDriverOrSources", [](auto&) {}, P::stale, kKey + 1}),
    testing::CaseName{});

TEST(ProgramBinaryFileTest, AFileLargerThanTheCapIsRefusedBeforeItsChecksum) {
    std::vector<unsigned char> file = encodeProgramFile(kKey, sampleBinary());
    file.resize(kMaxProgramFileBytes + 1);
    EXPECT_EQ(decodeProgramFile(file, kKey).problem, ProgramFileProblem::corrupt);
}

struct KeyCase {
    const char* name;
    const char* driver;
    const char* program;
    const char* vertex;
    const char* fragment;
};
void PrintTo(const KeyCase& c, std::ostream* os) { *os << c.name; }

class ProgramKeyTest : public ::testing::TestWithParam<KeyCase> {};

TEST_P(ProgramKeyTest, ChangesWithEveryPart) {
    // The cases repeat these four strings with one of them changed, except TextMovedBetweenStages,
    // which changes two but keeps their joined text. If a string here changes, the table has to
    // follow, or a case would no longer test its own part alone.
    const std::uint64_t base = programKey("Mesa llvmpipe 22.3", "sky", "void main() {}", "out vec4 c;");
    const KeyCase& c = GetParam();
    EXPECT_NE(programKey(c.driver, c.program, c.vertex, c.fragment), base);
}

INSTANTIATE_TEST_SUITE_P(
    Parts, ProgramKeyTest,
    ::testing::Values(KeyCase{"Driver", "Mesa llvmpipe 23.0", "sky", "void main() {}", "out vec4 c;"},
                      KeyCase{"Name", "Mesa llvmpipe 22.3", "gui", "void main() {}", "out vec4 c;"},
                      KeyCase{"VertexSource", "Mesa llvmpipe 22.3", "sky", "void main() { }", "out vec4 c;"},
                      KeyCase{"FragmentSource", "Mesa llvmpipe 22.3", "sky", "void main() {}", "out vec4 d;"},
                      // The same text split differently between the stages is another program.
                      KeyCase{"TextMovedBetweenStages", "Mesa llvmpipe 22.3", "sky", "void main() {}out",
                              " vec4 c;"}),
    testing::CaseName{});

TEST(ProgramKeyTest, IsTheSameForTheSameInput) {
    EXPECT_EQ(programKey("d", "n", "v", "f"), programKey("d", "n", "v", "f"));
}

struct FolderCase {
    const char* name;
    std::map<std::string, std::string> environment;
    const char* folder;
};
void PrintTo(const FolderCase& c, std::ostream* os) { *os << c.name << " -> \"" << c.folder << "\""; }

class ProgramCacheFolderTest : public ::testing::TestWithParam<FolderCase> {};

TEST_P(ProgramCacheFolderTest, FollowsTheBaseDirectoryRules) {
    const auto& environment = GetParam().environment;
    // Answers as getenv does: null for an unset name, otherwise a pointer to the value.
    // EmptyCacheHome therefore arrives as an empty string and not as null. The pointers stay valid
    // because the map belongs to the test parameter, which outlives the call.
    const fs::path folder = desktopCacheFolder([&environment](const char* name) -> const char* {
        const auto it = environment.find(name);
        return it == environment.end() ? nullptr : it->second.c_str();
    });
    EXPECT_EQ(folder, fs::path(GetParam().folder));
}

// XDG_CACHE_HOME counts only when it is an absolute path; an empty or relative one gives way to
// HOME with .cache added. When HOME is missing or relative too, the result is an empty path,
// meaning no folder.
INSTANTIATE_TEST_SUITE_P(
    Environments, ProgramCacheFolderTest,
    ::testing::Values(FolderCase{"CacheHome", {{"XDG_CACHE_HOME", "/c"}, {"HOME", "/h"}}, "/c/timberline"},
                      FolderCase{"OnlyHome", {{"HOME", "/h"}}, "/h/.cache/timberline"},
                      FolderCase{"EmptyCacheHome", {{"XDG_CACHE_HOME", ""}, {"HOME", "/h"}}, "/h/.cache/timberline"},
                      FolderCase{"RelativeCacheHomeIsIgnored", {{"XDG_CACHE_HOME", "c"}, {"HOME", "/h"}},
                                 "/h/.cache/timberline"},
                      FolderCase{"RelativeHome", {{"HOME", "h"}}, ""}, FolderCase{"Neither", {}, ""}),
    testing::CaseName{});

TEST(ProgramFilePathTest, KeepsEveryNameInsideTheFolder) {
    EXPECT_EQ(programFilePath("/c", "night vision"), fs::path("/c/night_vision.glprogram"));
    // Dots and slashes are replaced one for one: "../../" becomes six underscores and the slash
    // after etc a seventh, so no separator is left to climb out with. An empty name becomes a
    // single underscore.
    EXPECT_EQ(programFilePath("/c", "../../etc/x"), fs::path("/c/______etc_x.glprogram"));
    EXPECT_EQ(programFilePath("/c", ""), fs::path("/c/_.glprogram"));
}

class ProgramFileIoTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and test name keep test processes running at the same time out of each
        // other's folders.
        folder = fs::temp_directory_path() /
                 ("timberline-program-files-" + std::to_string(::getpid()) + "-" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A process id can come round again, so leftovers of an earlier run are cleared first.
        fs::remove_all(folder);
        fs::create_directories(folder);
    }
    void TearDown() override { fs::remove_all(folder); }
    // Lists files and folders at every depth as relative paths. Directory iteration has no fixed
    // order, so the names are sorted before they are compared.
    std::vector<std::string> entries() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::recursive_directory_iterator(folder)) {
            names.push_back(fs::relative(entry.path(), folder).string());
        }
        std::sort(names.begin(), names.end());
        return names;
    }
    fs::path folder;
};

TEST_F(ProgramFileIoTest, WriteMakesTheFolderAndReadGivesTheBytesBack) {
    const fs::path path = folder / "cache" / "timberline" / "sky.glprogram";
    const std::vector<unsigned char> bytes = encodeProgramFile(kKey, sampleBinary());
    std::string why;
    ASSERT_TRUE(writeProgramFile(path, bytes, why)) << why;
    const auto read = readProgramFile(path, why);
    ASSERT_TRUE(read.has_value()) << why;
    EXPECT_EQ(*read, bytes);
    // No temporary file is left beside it.
    EXPECT_EQ(entries(), (std::vector<std::string>{"cache", "cache/timberline", "cache/timberline/sky.glprogram"}));
}

TEST_F(ProgramFileIoTest, WriteReplacesADamagedFileWhole) {
    const fs::path path = folder / "gui.glprogram";
    // The unnamed stream closes at the end of this statement, so the garbage is in the file before
    // the write starts.
    std::ofstream(path) << "garbage that is much longer than what replaces it, so a partial write would show";
    const std::vector<unsigned char> bytes = {1, 2, 3};
    std::string why;
    ASSERT_TRUE(writeProgramFile(path, bytes, why)) << why;
    EXPECT_EQ(readProgramFile(path, why), bytes);
}

TEST_F(ProgramFileIoTest, WriteFailsCleanlyWhereNoFolderCanBeMade) {
    std::ofstream(folder / "plain") << "a file where the cache folder should be";
    std::string why;
    // The parent path is a regular file, so creating the folder must fail; the listing below shows
    // that the attempt left nothing behind.
    EXPECT_FALSE(writeProgramFile(folder / "plain" / "sky.glprogram", {1, 2, 3}, why));
    EXPECT_FALSE(why.empty());
    EXPECT_EQ(entries(), (std::vector<std::string>{"plain"}));
}

TEST_F(ProgramFileIoTest, AMissingFileIsNothingToReport) {
    // Filled beforehand so that the check below proves the read clears it. No value with an empty
    // reason means the file is absent, while a refusal gives a reason.
    std::string why = "left over";
    EXPECT_FALSE(readProgramFile(folder / "absent.glprogram", why).has_value());
    EXPECT_TRUE(why.empty());
}

TEST_F(ProgramFileIoTest, AFolderInThePlaceOfTheFileIsRefused) {
    fs::create_directory(folder / "mesh.glprogram");
    std::string why;
    EXPECT_FALSE(readProgramFile(folder / "mesh.glprogram", why).has_value());
    EXPECT_EQ(why, "not a regular file");
}

TEST_F(ProgramFileIoTest, AFifoInThePlaceOfTheFileDoesNotBlock) {
    const fs::path path = folder / "sky.glprogram";
    // A plain open of a FIFO for reading waits until a writer opens it, and no writer comes here,
    // so the read must find out what the path is without waiting.
    ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
    const auto start = std::chrono::steady_clock::now();
    std::string why;
    EXPECT_FALSE(readProgramFile(path, why).has_value());
    EXPECT_EQ(why, "not a regular file");
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
}

TEST_F(ProgramFileIoTest, AFileOverTheCapIsNotRead) {
    const fs::path path = folder / "huge.glprogram";
    // Sparse: the size is there without the disk space.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT, 0600);
    ASSERT_GE(fd, 0);
    // One byte over the cap, the smallest size that must be refused.
    ASSERT_EQ(::ftruncate(fd, static_cast<off_t>(kMaxProgramFileBytes) + 1), 0);
    ::close(fd);
    std::string why;
    EXPECT_FALSE(readProgramFile(path, why).has_value());
    EXPECT_NE(why.find("larger"), std::string::npos) << why;
}

}  // namespace
}  // namespace tl
