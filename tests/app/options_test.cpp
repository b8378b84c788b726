// The command line: defaults, accepted values, and rejections that name the flag.
#include <gtest/gtest.h>

#include <ostream>
#include <vector>

#include "app/exit_codes.hpp"
#include "app/options.hpp"
#include "support/case_name.hpp"

namespace tl {
namespace {

// Each test puts together a list of flags, runs it through parseOptions and looks at the exitCode,
// message and options that come back. An empty exitCode means the run can go ahead with options; a
// filled one carries the code to leave with, and message holds the text that goes with it. The
// helper puts a program name in front, because parseOptions takes a count and an array as main
// does, so the tests list only flags. Rejections are rows of a table run through one shared test.
ParsedOptions parse(std::vector<const char*> args) {
    args.insert(args.begin(), "timberline");
    // The vector has no null pointer after its last element, unlike the argv that main gets, so
    // the count alone marks the end.
    return parseOptions(static_cast<int>(args.size()), args.data());
}

TEST(Options, DefaultsMatchTheDocumentedOnes) {
    const auto parsed = parse({"--headless"});
    ASSERT_FALSE(parsed.exitCode);
    EXPECT_EQ(parsed.options.width, 1024);
    EXPECT_EQ(parsed.options.height, 768);
    EXPECT_EQ(parsed.options.fps, 60);
    EXPECT_EQ(parsed.options.seed, 1u);
    EXPECT_FALSE(parsed.options.frames);
    EXPECT_FALSE(parsed.options.adsTest) << "adverts stay offline unless asked for";
}

TEST(Options, AdsTestPicksTheTestAdvertServiceInBothRuns) {
    EXPECT_TRUE(parse({"--headless", "--ads-test"}).options.adsTest);
    // Without --headless this is a window run, so the flag has to work there too.
    EXPECT_TRUE(parse({"--ads-test", "--size", "1280x720"}).options.adsTest);
}

TEST(Options, AcceptsEveryHeadlessFlag) {
    const auto parsed = parse({"--headless", "--prefs", "/tmp/p.json", "--mission", "wolf:3", "--size", "1280x720",
                               "--fps", "30", "--seed", "9", "--script", "s.txt", "--seconds", "2.5", "--report", "-"});
    ASSERT_FALSE(parsed.exitCode) << parsed.message;
    EXPECT_EQ(parsed.options.width, 1280);
    EXPECT_EQ(parsed.options.height, 720);
    EXPECT_EQ(parsed.options.fps, 30);
    EXPECT_EQ(parsed.options.seed, 9u);
    // seconds is optional and is dereferenced here because --seconds was given above.
    EXPECT_DOUBLE_EQ(*parsed.options.seconds, 2.5);
    EXPECT_EQ(parsed.options.mission, "wolf:3");
    EXPECT_EQ(parsed.options.reportPath, "-");
}

struct Rejection {
    const char* name;
    std::vector<const char*> args;
    // Text that the message has to contain, here the flag at fault.
    const char* names;
};
// googletest finds this by argument lookup, so it has to stay in the same namespace as Rejection.
void PrintTo(const Rejection& c, std::ostream* os) {
    *os << c.name << ":";
    for (const char* arg : c.args) *os << " " << arg;
}
class RejectedOptions : public ::testing::TestWithParam<Rejection> {};

TEST_P(RejectedOptions, ExitTwoNamingTheFlag) {
    const auto parsed = parse(GetParam().args);
    // ASSERT stops the test here, since the next line dereferences exitCode.
    ASSERT_TRUE(parsed.exitCode);
    EXPECT_EQ(*parsed.exitCode, exitUsage);
    EXPECT_NE(parsed.message.find(GetParam().names), std::string::npos) << parsed.message;
}

// When two flags clash, the row fixes which one is named: --frames for frames with seconds,
// --mission for scene with mission.
INSTANTIATE_TEST_SUITE_P(
    Flags, RejectedOptions,
    ::testing::Values(Rejection{"UnknownFlag", {"--bogus"}, "--bogus"},
                      Rejection{"SizeWithoutHeight", {"--headless", "--size", "800"}, "--size"},
                      Rejection{"SizeZero", {"--headless", "--size", "0x0"}, "--size"},
                      Rejection{"SizeHeightMissing", {"--headless", "--size", "1280x"}, "--size"},
                      Rejection{"SizeWithLetters", {"--headless", "--size", "12a4x720"}, "--size"},
                      Rejection{"SizeThreeParts", {"--headless", "--size", "1280x720x2"}, "--size"},
                      Rejection{"SizeTooWide", {"--headless", "--size", "999999x720"}, "--size"},
                      Rejection{"FpsZero", {"--headless", "--fps", "0"}, "--fps"},
                      Rejection{"FpsText", {"--headless", "--fps", "sixty"}, "--fps"},
                      Rejection{"FramesNegative", {"--headless", "--frames", "-1"}, "--frames"},
                      Rejection{"FramesAndSeconds", {"--headless", "--frames", "2", "--seconds", "1"}, "--frames"},
                      Rejection{"SeedNegative", {"--headless", "--seed", "-3"}, "--seed"},
                      Rejection{"SceneAndMission", {"--scene", "Level1", "--mission", "wolf:1"}, "--mission"}),
    testing::CaseName{});

TEST(Options, AWindowRunTakesAScriptAndAReport) {
    const auto parsed = parse({"--script", "s.txt", "--report", "r.json", "--seconds", "20"});
    ASSERT_FALSE(parsed.exitCode) << parsed.message;
    EXPECT_FALSE(parsed.options.headless);
    EXPECT_EQ(parsed.options.scriptPath, "s.txt");
    EXPECT_EQ(parsed.options.reportPath, "r.json");
}

TEST(Options, HelpAndVersionExitZero) {
    const auto help = parse({"--help"});
    ASSERT_TRUE(help.exitCode);
    EXPECT_EQ(*help.exitCode, exitOk);
    EXPECT_NE(help.message.find("--headless"), std::string::npos);
    const auto version = parse({"--version"});
    EXPECT_EQ(*version.exitCode, exitOk);
    // rfind from position 0 can only match at the very start, so 0 means the message begins with
    // this text.
    EXPECT_EQ(version.message.rfind("timberline ", 0), 0u);
}

}  // namespace
}  // namespace tl
