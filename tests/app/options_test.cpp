// The command line: defaults, accepted values, and rejections that name the flag.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "app/exit_codes.hpp"
#include "app/options.hpp"
#include "support/case_name.hpp"

namespace tl {
namespace {

// Hands made-up command lines to parseOptions and checks what comes back: either an exit code with
// a message, or no exit code and filled-in options. The helper puts a program name in front, since
// the first argument is not read as a flag. Refusals are rows of tables that share one
// parameterised test, which looks for the usage exit code and a piece of text in the message.
// Accepted numbers have a table of their own and are compared as text through valueOf(). A new
// case is therefore mostly a new row, placed in the table for its kind.
ParsedOptions parse(std::vector<const char*> args) {
    args.insert(args.begin(), "timberline");
    return parseOptions(static_cast<int>(args.size()), args.data());
}

TEST(Options, DefaultsMatchTheDocumentedOnes) {
    const auto parsed = parse({"--headless"});
    // The exit code is optional. Unset means the program goes on to run, so the options are worth
    // reading only after this check.
    ASSERT_FALSE(parsed.exitCode);
    EXPECT_EQ(parsed.options.width, 1024);
    EXPECT_EQ(parsed.options.height, 768);
    EXPECT_EQ(parsed.options.fps, 60);
    EXPECT_EQ(parsed.options.seed, 1u);
    // Left unset rather than 0, because 0 frames is a valid request of its own, as the FramesZero
    // row shows.
    EXPECT_FALSE(parsed.options.frames);
    EXPECT_FALSE(parsed.options.adsTest) << "adverts stay offline unless asked for";
}

TEST(Options, AdsTestPicksTheTestAdvertServiceInBothRuns) {
    // The flag is tried with and without --headless, so it is not tied to one kind of run.
    EXPECT_TRUE(parse({"--headless", "--ads-test"}).options.adsTest);
    EXPECT_TRUE(parse({"--ads-test", "--size", "1280x720"}).options.adsTest);
}

TEST(Options, AcceptsEveryHeadlessFlag) {
    const auto parsed = parse({"--headless", "--prefs", "/tmp/p.json", "--mission", "wolf:3", "--size", "1280x720",
                               "--fps", "30", "--seed", "9", "--script", "s.txt", "--seconds", "2.5", "--report", "-"});
    // Stops here on a refusal and prints its message; the seconds read below would otherwise come
    // from an empty optional.
    ASSERT_FALSE(parsed.exitCode) << parsed.message;
    EXPECT_EQ(parsed.options.width, 1280);
    EXPECT_EQ(parsed.options.height, 720);
    EXPECT_EQ(parsed.options.fps, 30);
    EXPECT_EQ(parsed.options.seed, 9u);
    EXPECT_DOUBLE_EQ(*parsed.options.seconds, 2.5);
    // The mission stays as the text that was typed; splitting the name from the number is not
    // checked here.
    EXPECT_EQ(parsed.options.mission, "wolf:3");
    // A lone dash counts as a value although it starts like a flag, unlike "--seed=2" after
    // --report, which is refused.
    EXPECT_EQ(parsed.options.reportPath, "-");
}

// One command line that must be refused. The tables below are split by subject but feed the same
// test.
struct Rejection {
    const char* name;
    // The arguments without the program name, which parse() adds.
    std::vector<const char*> args;
    // Text the message must contain. Often just the flag, but where that would not tell two
    // reasons apart it holds more, such as "--prefs: no value" for an empty value that must not
    // swallow the next argument.
    const char* names;
};
// GoogleTest finds this by its name and argument type and prints the command line of a failing
// case instead of raw bytes.
void PrintTo(const Rejection& c, std::ostream* os) {
    *os << c.name << ":";
    for (const char* arg : c.args) *os << " " << arg;
}
// The four tables below are all instantiated on this class, so the suite prefix tells in the
// output which table a failing row belongs to.
class RejectedOptions : public ::testing::TestWithParam<Rejection> {};

TEST_P(RejectedOptions, ExitTwoNamingTheFlag) {
    const auto parsed = parse(GetParam().args);
    // Has to be an ASSERT: the next line dereferences the optional, which is undefined when the
    // command line was accepted.
    ASSERT_TRUE(parsed.exitCode);
    EXPECT_EQ(*parsed.exitCode, exitUsage);
    // This is a plain substring search, so "--replay" would also be found in a message about
    // "--replay-speed". Rows where that matters give a longer text, such as "--replay-shot needs".
    EXPECT_NE(parsed.message.find(GetParam().names), std::string::npos) << parsed.message;
}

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

// Numbers are decimal, whole tokens, and refused rather than clamped when out of range.
INSTANTIATE_TEST_SUITE_P(
    Numbers, RejectedOptions,
    ::testing::Values(Rejection{"FpsHex", {"--headless", "--fps", "0x10"}, "--fps"},
                      Rejection{"FpsPlusSign", {"--headless", "--fps", "+30"}, "--fps"},
                      Rejection{"FpsLeadingSpace", {"--headless", "--fps", " 30"}, "--fps"},
                      Rejection{"FpsFraction", {"--headless", "--fps", "30.5"}, "--fps"},
                      Rejection{"FpsExponent", {"--headless", "--fps", "3e1"}, "--fps"},
                      Rejection{"FpsTooHigh", {"--headless", "--fps", "1001"}, "--fps"},
                      Rejection{"FpsEmpty", {"--headless", "--fps="}, "--fps"},
                      Rejection{"SeedHex", {"--headless", "--seed", "0x10"}, "--seed"},
                      Rejection{"SeedOneOverTheLargest", {"--headless", "--seed", "18446744073709551616"}, "--seed"},
                      Rejection{"SeedFarTooBig", {"--headless", "--seed", "99999999999999999999999"}, "--seed"},
                      Rejection{"FramesHex", {"--headless", "--frames", "0x10"}, "--frames"},
                      Rejection{"FramesOverTheCap", {"--headless", "--frames", "1000000001"}, "--frames"},
                      Rejection{"FramesBeyondALong", {"--headless", "--frames", "99999999999999999999"}, "--frames"},
                      Rejection{"SecondsHex", {"--headless", "--seconds", "0x10"}, "--seconds"},
                      Rejection{"SecondsHexFloat", {"--headless", "--seconds", "0x1p4"}, "--seconds"},
                      Rejection{"SecondsInfinite", {"--headless", "--seconds", "inf"}, "--seconds"},
                      Rejection{"SecondsNotANumber", {"--headless", "--seconds", "nan"}, "--seconds"},
                      Rejection{"SecondsFarTooLong", {"--headless", "--seconds", "1e18"}, "--seconds"},
                      Rejection{"SecondsNegative", {"--headless", "--seconds", "-1"}, "--seconds"}),
    testing::CaseName{});

// A save path that cannot be a file, and a soak that is missing what keeps it safe.
INSTANTIATE_TEST_SUITE_P(
    PathsAndSoak, RejectedOptions,
    ::testing::Values(Rejection{"PrefsEmpty", {"--headless", "--prefs", ""}, "--prefs"},
                      Rejection{"PrefsEmptyAfterEquals", {"--headless", "--prefs="}, "--prefs"},
                      Rejection{"PrefsEmptyAfterEqualsBeforeAFlag", {"--prefs=", "--headless"}, "--prefs: no value"},
                      Rejection{"SeedEmptyAfterEqualsBeforeANumber", {"--headless", "--seed=", "5"},
                                "--seed: no value"},
                      Rejection{"PrefsFolderWithSlash", {"--headless", "--prefs", "saves/"}, "--prefs"},
                      Rejection{"PrefsFolderDot", {"--headless", "--prefs", "saves/."}, "--prefs"},
                      Rejection{"PrefsParentFolder", {"--headless", "--prefs", ".."}, "--prefs"},
                      Rejection{"PrefsFollowedByAFlagWithAValue", {"--headless", "--prefs", "--fps=30"}, "--prefs"},
                      Rejection{"ReportFollowedByAFlagWithAValue", {"--headless", "--report", "--seed=2"}, "--report"},
                      Rejection{"SoakWithoutHeadless", {"--soak", "5", "--prefs", "p.json"}, "--headless"},
                      Rejection{"SoakWithoutPrefs", {"--headless", "--soak", "5"}, "--prefs"},
                      Rejection{"SoakWithScript", {"--headless", "--soak", "5", "--prefs", "p.json", "--script", "s"},
                                "--soak"},
                      Rejection{"SoakWithFrames", {"--headless", "--soak", "5", "--prefs", "p.json", "--frames", "2"},
                                "--soak"},
                      Rejection{"SoakTooLong", {"--headless", "--soak", "1e7", "--prefs", "p.json"}, "--soak"},
                      Rejection{"SoakHex", {"--headless", "--soak", "0x20", "--prefs", "p.json"}, "--soak"}),
    testing::CaseName{});

// Replays: a file that cannot be one, steering values out of range, and what a replay brings itself.
INSTANTIATE_TEST_SUITE_P(
    Replays, RejectedOptions,
    ::testing::Values(Rejection{"ReplayEmpty", {"--headless", "--replay", ""}, "--replay: expected the path"},
                      Rejection{"ReplayFolder", {"--headless", "--replay", "replays/"}, "--replay"},
                      Rejection{"RecordFolder", {"--headless", "--record", ".."}, "--record"},
                      Rejection{"SpeedTooSlow", {"--replay", "r.tlreplay", "--replay-speed", "0.2"}, "--replay-speed"},
                      Rejection{"SpeedTooFast", {"--replay", "r.tlreplay", "--replay-speed", "8"}, "--replay-speed"},
                      Rejection{"SpeedText", {"--replay", "r.tlreplay", "--replay-speed", "fast"}, "--replay-speed"},
                      Rejection{"ShotZero", {"--replay", "r.tlreplay", "--replay-shot", "0"}, "--replay-shot"},
                      Rejection{"ShotWithoutReplay", {"--headless", "--replay-shot", "2"}, "--replay-shot needs"},
                      Rejection{"ListWithoutReplay", {"--replay-list"}, "--replay-list needs"},
                      Rejection{"ReplayWithMission", {"--replay", "r.tlreplay", "--mission", "wolf:1"}, "--mission"},
                      Rejection{"ReplayWithPrefs", {"--replay", "r.tlreplay", "--prefs", "p.json"}, "--prefs"},
                      Rejection{"ReplayWithScript", {"--replay", "r.tlreplay", "--script", "s"}, "--script"},
                      Rejection{"ReplayWithSeed", {"--replay", "r.tlreplay", "--seed", "3"}, "--seed"},
                      Rejection{"SoakWithRecord", {"--headless", "--soak", "5", "--prefs", "p.json", "--record", "r"},
                                "--record"},
                      Rejection{"ReplayWithRecord", {"--replay", "r.tlreplay", "--record", "b.tlreplay"}, "--record"}),
    testing::CaseName{});

TEST(Options, ReplayFlagsAreRead) {
    // A speed of 0.25 is accepted while the table above refuses 0.2, so this also pins the low
    // side of the range.
    const auto parsed = parse({"--replay", "r.tlreplay", "--replay-speed", "0.25", "--replay-shot", "3",
                               "--replay-paused", "--report", "-"});
    ASSERT_FALSE(parsed.exitCode) << parsed.message;
    EXPECT_EQ(parsed.options.replayPath, "r.tlreplay");
    // Exact comparison works because 0.25 has an exact binary form.
    EXPECT_EQ(parsed.options.replaySpeed, 0.25);
    EXPECT_EQ(parsed.options.replayShot, 3);
    EXPECT_TRUE(parsed.options.replayPaused);
    // Recording gets a command line of its own because --record and --mission are both refused
    // together with --replay.
    EXPECT_EQ(parse({"--headless", "--mission", "wolf:1", "--record", "run.tlreplay"}).options.recordPath,
              "run.tlreplay");
}

// One number that must be accepted. Several rows sit right on a limit whose other side is in the
// refusal table: 1000 fps passes and 1001 does not, and 1000000000 frames pass while one more does
// not.
struct Accepted {
    const char* name;
    // Also passed to valueOf() to pick the option to read back, so it must be one of the flags
    // listed there.
    const char* flag;
    const char* value;
    const char* reads;  // the option's value after parsing, as text
};
// Gives a failing case a readable name, flag and value in the test output.
void PrintTo(const Accepted& c, std::ostream* os) { *os << c.name << ": " << c.flag << " " << c.value; }
class AcceptedNumbers : public ::testing::TestWithParam<Accepted> {};

// Turns the option behind a flag into text, so one table can hold whole numbers and fractions.
// std::to_string writes six decimals for a double, which is why 1e3 seconds is expected as
// "1000.000000".
std::string valueOf(const Options& o, std::string_view flag) {
    if (flag == "--fps") return std::to_string(o.fps);
    if (flag == "--seed") return std::to_string(o.seed);
    // An unset option gets its own word, so a flag that was ignored can't pass for one that was
    // read as 0.
    if (flag == "--frames") return o.frames ? std::to_string(*o.frames) : "unset";
    if (flag == "--seconds") return o.seconds ? std::to_string(*o.seconds) : "unset";
    if (flag == "--soak") return o.soakSeconds ? std::to_string(*o.soakSeconds) : "unset";
    // A flag without a branch above ends here and matches no expected value, so a new row for
    // another flag fails until its branch is added.
    return "?";
}

TEST_P(AcceptedNumbers, ReadAsDecimal) {
    const Accepted& c = GetParam();
    // --soak is refused without both --headless and --prefs, so each case carries them; the other
    // flags accept their presence.
    const auto parsed = parse({"--headless", "--prefs", "p.json", c.flag, c.value});
    ASSERT_FALSE(parsed.exitCode) << parsed.message;
    // Leading zeros must not switch to octal: "060" has to give 60 and not 48, and "010" has to
    // give 10 and not 8. The largest seed, 18446744073709551615, fits only an unsigned 64-bit
    // number.
    EXPECT_EQ(valueOf(parsed.options, c.flag), c.reads);
}

INSTANTIATE_TEST_SUITE_P(
    Numbers, AcceptedNumbers,
    ::testing::Values(Accepted{"FpsLeadingZeroIsNotOctal", "--fps", "060", "60"},
                      Accepted{"FpsHighest", "--fps", "1000", "1000"},
                      Accepted{"SeedZero", "--seed", "0", "0"},
                      Accepted{"SeedLeadingZeros", "--seed", "010", "10"},
                      Accepted{"SeedLargest", "--seed", "18446744073709551615", "18446744073709551615"},
                      Accepted{"FramesZero", "--frames", "0", "0"},
                      Accepted{"FramesCap", "--frames", "1000000000", "1000000000"},
                      Accepted{"SecondsExponent", "--seconds", "1e3", "1000.000000"},
                      Accepted{"SecondsLeadingZero", "--seconds", "08.5", "8.500000"},
                      Accepted{"SecondsCap", "--seconds", "1000000", "1000000.000000"},
                      Accepted{"SoakFraction", "--soak", "20.5", "20.500000"}),
    testing::CaseName{});

TEST(Options, AWindowRunTakesAScriptAndAReport) {
    // A script, a report and a time limit are all given without --headless, which shows that none
    // of them requires it, unlike --soak.
    const auto parsed = parse({"--script", "s.txt", "--report", "r.json", "--seconds", "20"});
    ASSERT_FALSE(parsed.exitCode) << parsed.message;
    EXPECT_FALSE(parsed.options.headless);
    EXPECT_EQ(parsed.options.scriptPath, "s.txt");
    EXPECT_EQ(parsed.options.reportPath, "r.json");
}

TEST(Options, HelpAndVersionExitZero) {
    const auto help = parse({"--help"});
    // Help sets an exit code although nothing went wrong: a set code means stop now, and its value
    // tells success from misuse.
    ASSERT_TRUE(help.exitCode);
    EXPECT_EQ(*help.exitCode, exitOk);
    EXPECT_NE(help.message.find("--headless"), std::string::npos);
    const auto version = parse({"--version"});
    EXPECT_EQ(*version.exitCode, exitOk);
    // Searching backwards from position 0 can only match at the very start, so this checks that
    // the message begins with the program name and a space.
    EXPECT_EQ(version.message.rfind("timberline ", 0), 0u);
}

}  // namespace
}  // namespace tl
