// Script lines: what parses into which typed command, and which line a mistake is reported on, with what.
#include <gtest/gtest.h>

#include <ostream>

#include <fmt/format.h>

#include "app/script.hpp"
#include "support/case_name.hpp"

namespace tl {
namespace {

/// A parsed command in one line of text, numbers in their shortest exact form and
/// expected values with their type, so a table can say what a line must become.
std::string describe(const ScriptCommand& command) {
    // The lambda is built once for each command type, and if constexpr drops the branches for the
    // other types. A plain if would not compile, since Wait has no x and Tap has no seconds.
    return std::visit(
        [](const auto& c) -> std::string {
            using T = std::decay_t<decltype(c)>;
            if constexpr (std::is_same_v<T, script::Wait>) {
                // The shortest form drops an empty fraction, so a wait written as 2.5e1 reads back
                // as "wait 25".
                return fmt::format("wait {}", c.seconds);
            } else if constexpr (std::is_same_v<T, script::Tap>) {
                return fmt::format("tap {} {}", c.x, c.y);
            } else if constexpr (std::is_same_v<T, script::Down>) {
                // The second finger shows as a 2 after the word and the first as nothing, which
                // gives back the script's own spelling: down2 or down.
                return fmt::format("down{} {} {}", c.finger == script::Finger::second ? "2" : "", c.x, c.y);
            } else if constexpr (std::is_same_v<T, script::Move>) {
                return fmt::format("move{} {} {}", c.finger == script::Finger::second ? "2" : "", c.x, c.y);
            } else if constexpr (std::is_same_v<T, script::Up>) {
                return fmt::format("up{} {} {}", c.finger == script::Finger::second ? "2" : "", c.x, c.y);
            } else if constexpr (std::is_same_v<T, script::Drag>) {
                // Start point, end point, then the duration, in the order the script writes them.
                return fmt::format("drag {} {} {} {} {}", c.x1, c.y1, c.x2, c.y2, c.seconds);
            } else if constexpr (std::is_same_v<T, script::Key>) {
                return "key " + c.name;
            } else if constexpr (std::is_same_v<T, script::Aim>) {
                return "aim " + c.objectName;
            } else {
                // What is left is Expect. A command type added to ScriptCommand without a branch
                // of its own also lands here, and fails to compile if it has no kind.
                switch (c.kind) {
                    case script::Expect::Kind::scene:
                        // value is a variant whose held type has to fit the kind. If the parser
                        // stored another type, std::get throws and the test fails.
                        return "scene " + std::get<std::string>(c.value);
                    case script::Expect::Kind::pref:
                        // int32 is written into the text because a pref is stored in 32 bits,
                        // while whole numbers for match fields have 64.
                        return fmt::format("pref {} int32 {}", c.field, std::get<std::int32_t>(c.value));
                    case script::Expect::Kind::match:
                        // A match value is itself a variant, so it leaves the switch and is opened
                        // by the second visit below.
                        break;
                }
                return std::visit(
                    [&](const auto& v) -> std::string {
                        using V = std::decay_t<decltype(v)>;
                        // For each value type one of these four lines is kept, so a type added to
                        // MatchValue needs a line of its own. Flags are spelt out, so true cannot
                        // be taken for 1.
                        if constexpr (std::is_same_v<V, bool>) return "match " + c.field + " bool " + (v ? "true" : "false");
                        if constexpr (std::is_same_v<V, std::int64_t>) return fmt::format("match {} whole {}", c.field, v);
                        // The kind has to be named: 6e2 prints as 600, just as a whole number
                        // would.
                        if constexpr (std::is_same_v<V, double>) return fmt::format("match {} decimal {}", c.field, v);
                        // The brackets show where the text starts and ends, so an empty one is
                        // visible as [].
                        if constexpr (std::is_same_v<V, std::string>) return "match " + c.field + " text [" + v + "]";
                    },
                    std::get<script::MatchValue>(c.value));
            }
        },
        command);
}

// One script line and the describe() text it has to turn into.
struct GoodLine {
    const char* name;
    const char* text;
    const char* parsed;  // describe() of the command it must become
};
// Quotes around the line make tabs and spaces at its ends visible in a failure.
void PrintTo(const GoodLine& c, std::ostream* os) { *os << c.name << ": '" << c.text << "'"; }

class WellFormedLine : public ::testing::TestWithParam<GoodLine> {};

TEST_P(WellFormedLine, ParsesIntoItsTypedCommand) {
    // Rows are written without a line end, so one is added to make each a complete script of one
    // line.
    const auto parsed = parseScript(std::string(GetParam().text) + "\n");
    // The streamed error is read only if the assertion fails, which is just when there is one to
    // read.
    ASSERT_FALSE(parsed.error) << *parsed.error;
    // Exactly one command, so that reading lines[0] next is valid and nothing extra came out of
    // the line.
    ASSERT_EQ(parsed.lines.size(), 1u);
    EXPECT_EQ(describe(parsed.lines[0].command), GetParam().parsed);
}

// The limits themselves are accepted: 0 and 1000000 seconds, 1000000 pixels either way, and both
// ends of the 32-bit range for prefs. An unquoted match value is a flag only as lower-case true or
// false, then a number if it reads as one, and otherwise text, so True is text. Quotes force text,
// which keeps "42" and "true" from becoming a number or a flag, and they allow an empty text. A
// point or an exponent makes a number decimal even when its value is whole, as in 6e2.
INSTANTIATE_TEST_SUITE_P(
    Lines, WellFormedLine,
    ::testing::Values(
        GoodLine{"WaitDecimal", "wait 1.5", "wait 1.5"}, GoodLine{"WaitZero", "wait 0", "wait 0"},
        GoodLine{"WaitLongest", "wait 1000000", "wait 1000000"},
        GoodLine{"WaitExponent", "wait 2.5e1", "wait 25"},
        GoodLine{"TapWhole", "tap 10 20", "tap 10 20"},
        GoodLine{"TapOffScreen", "tap -5 -0.5", "tap -5 -0.5"},
        GoodLine{"TapFarthest", "tap 1000000 -1000000", "tap 1000000 -1000000"},
        GoodLine{"Down", "down 1 2", "down 1 2"}, GoodLine{"Move", "move 3.25 4", "move 3.25 4"},
        GoodLine{"Up", "up 5 6", "up 5 6"},
        GoodLine{"SecondDown", "down2 1 2", "down2 1 2"}, GoodLine{"SecondMove", "move2 3.25 4", "move2 3.25 4"},
        GoodLine{"SecondUp", "up2 -5 6", "up2 -5 6"},
        GoodLine{"Drag", "drag 100 200 300 200 0.5", "drag 100 200 300 200 0.5"},
        GoodLine{"DragNoTime", "drag 1 2 3 4 0", "drag 1 2 3 4 0"},
        GoodLine{"TabsBetweenTokens", "tap\t7  8", "tap 7 8"},
        GoodLine{"KeyEscape", "key escape", "key escape"}, GoodLine{"KeyF", "key f", "key f"},
        GoodLine{"Aim", "aim Stag", "aim Stag"},
        GoodLine{"Scene", "expect scene=Level3", "scene Level3"},
        GoodLine{"PrefWhole", "expect pref.Earnings=600", "pref Earnings int32 600"},
        GoodLine{"PrefZero", "expect pref.Shoot=0", "pref Shoot int32 0"},
        GoodLine{"PrefNegative", "expect pref.Gun=-1", "pref Gun int32 -1"},
        GoodLine{"PrefLargest", "expect pref.Earnings=2147483647", "pref Earnings int32 2147483647"},
        GoodLine{"PrefSmallest", "expect pref.Earnings=-2147483648", "pref Earnings int32 -2147483648"},
        GoodLine{"MatchTrue", "expect match.missionfailed=true", "match missionfailed bool true"},
        GoodLine{"MatchFalse", "expect match.pause=false", "match pause bool false"},
        GoodLine{"MatchWhole", "expect match.firecount=2", "match firecount whole 2"},
        GoodLine{"MatchNegativeWhole", "expect match.score=-30", "match score whole -30"},
        GoodLine{"MatchLargestWhole", "expect match.score=9223372036854775807",
                 "match score whole 9223372036854775807"},
        GoodLine{"MatchDecimal", "expect match.health=99.5", "match health decimal 99.5"},
        GoodLine{"MatchLeadingPoint", "expect match.movingTime=.25", "match movingTime decimal 0.25"},
        GoodLine{"MatchExponent", "expect match.movingTime=6e2", "match movingTime decimal 600"},
        GoodLine{"MatchBareText", "expect match.Hit_Body.name=TargetBody", "match Hit_Body.name text [TargetBody]"},
        GoodLine{"MatchQuotedText", "expect match.hint=\"Hunt Two Wolf's by sniper gun.\"",
                 "match hint text [Hunt Two Wolf's by sniper gun.]"},
        GoodLine{"MatchQuotedNumber", "expect match.hint=\"42\"", "match hint text [42]"},
        GoodLine{"MatchQuotedTrue", "expect match.hint=\"true\"", "match hint text [true]"},
        GoodLine{"MatchEmptyText", "expect match.Hit_Body.name=\"\"", "match Hit_Body.name text []"},
        GoodLine{"MatchCapitalisedTrueIsText", "expect match.hint=True", "match hint text [True]"},
        GoodLine{"TrailingComment", "expect pref.Aim=1   # learnt", "pref Aim int32 1"},
        // Numbers are decimal: leading zeros never make one octal.
        GoodLine{"WaitLeadingZero", "wait 010", "wait 10"}, GoodLine{"TapLeadingZeros", "tap 08 09", "tap 8 9"},
        GoodLine{"PrefLeadingZero", "expect pref.Gun=010", "pref Gun int32 10"},
        GoodLine{"MatchLeadingZero", "expect match.firecount=010", "match firecount whole 10"}),
    testing::CaseName{});

// The table looks at one line at a time. This script of thirteen lines checks what needs several:
// order, line numbers, kept text and the fields themselves.
TEST(Script, EveryCommandParsesAndKeepsItsLineNumberAndText) {
    const auto parsed = parseScript(
        "# a playthrough\n"
        "wait 1.5\n"
        "tap 10 20   # the start button\n"
        "down 1 2\nmove 3 4\nup 5 6\n"
        "drag 100 200 300 200 0.5\n"
        "key escape\nkey f\n"
        "aim Stag\n"
        "expect scene=Level3\nexpect pref.Earnings=600\nexpect match.missionfailed=true\n");
    ASSERT_FALSE(parsed.error) << *parsed.error;
    // Thirteen lines go in and twelve commands come out, because the comment line leaves no entry.
    ASSERT_EQ(parsed.lines.size(), 12u);
    EXPECT_EQ(parsed.lines[0].number, 2);
    // The kept text ends before the comment, without the spaces that stood in front of it.
    EXPECT_EQ(parsed.lines[1].text, "tap 10 20");
    EXPECT_DOUBLE_EQ(std::get<script::Wait>(parsed.lines[0].command).seconds, 1.5);
    const auto& tap = std::get<script::Tap>(parsed.lines[1].command);
    EXPECT_EQ(tap.x, 10.0f);
    EXPECT_EQ(tap.y, 20.0f);
    const auto& drag = std::get<script::Drag>(parsed.lines[5].command);
    // x2 differs from x1, which is 100, so a mix-up of start and end would show.
    EXPECT_EQ(drag.x2, 300.0f);
    EXPECT_DOUBLE_EQ(drag.seconds, 0.5);
    EXPECT_EQ(std::get<script::Aim>(parsed.lines[8].command).objectName, "Stag");
    const auto& pref = std::get<script::Expect>(parsed.lines[10].command);
    EXPECT_EQ(pref.kind, script::Expect::Kind::pref);
    EXPECT_EQ(pref.field, "Earnings");
    // written keeps the characters from the script, while value holds the typed result: "600"
    // beside the number 600.
    EXPECT_EQ(pref.written, "600");
    // A pref holds its int32 directly, without the MatchValue wrapper that match fields use.
    EXPECT_EQ(std::get<std::int32_t>(pref.value), 600);
    const auto& match = std::get<script::Expect>(parsed.lines[11].command);
    EXPECT_EQ(parsed.lines[11].number, 13);
    EXPECT_EQ(match.field, "missionfailed");
    EXPECT_EQ(match.written, "true");
    // Variants are equal only if they hold the same type, so the text "true" would fail here.
    EXPECT_EQ(std::get<script::MatchValue>(match.value), script::MatchValue(true));
}

// A line that has to be refused and a piece of the error it has to give.
struct BadLine {
    const char* name;
    const char* text;
    // Any part of the message will do, so rows quote only the words that tell their mistake from
    // others.
    const char* mentions;
};
void PrintTo(const BadLine& c, std::ostream* os) { *os << c.name << ": '" << c.text << "'"; }

class MalformedScript : public ::testing::TestWithParam<BadLine> {};

// One bad line in the middle of a good script has to give an error with its line number and the
// reason.
TEST_P(MalformedScript, NamesTheLineNumberAndWhatIsWrong) {
    const std::string script = std::string("wait 1\n# fine so far\n") + GetParam().text + "\nwait 1\n";
    const auto parsed = parseScript(script);
    // The lines below dereference error, so the test stops if the script was accepted.
    ASSERT_TRUE(parsed.error);
    // Only a match at position 0 counts, so the message has to begin with the line number.
    EXPECT_EQ(parsed.error->rfind("line 3: ", 0), 0u) << *parsed.error;
    EXPECT_NE(parsed.error->find(GetParam().mentions), std::string::npos) << *parsed.error;
}

// Numbers must use up their whole token, so 1s, 10px and 1.2.3 fail although they start with
// digits, and a plus sign or hex is refused too. nan and inf are refused for not being finite,
// 1e999 for not fitting a double, and 1000001 for passing the limit by one. Prefs take plain
// digits only: 6e2 and 600.0 fail there, and 2147483648 is one above the largest int32. The whole
// number 99999999999999999999 passes 64 bits and is refused, not turned into a decimal. A lone
// quote must not count as its own closing one.
INSTANTIATE_TEST_SUITE_P(
    Lines, MalformedScript,
    ::testing::Values(
        // Shape of the line.
        BadLine{"WaitWithoutSeconds", "wait", "wait SECONDS"}, BadLine{"TapOneCoordinate", "tap 10", "tap X Y"},
        BadLine{"TapThreeCoordinates", "tap 10 20 30", "tap X Y"},
        BadLine{"DragWithoutSeconds", "drag 1 2 3 4", "drag X1 Y1 X2 Y2 SECONDS"},
        BadLine{"UnknownKey", "key space", "unknown key"}, BadLine{"AimWithoutName", "aim", "aim NAME"},
        BadLine{"ExpectWithoutValue", "expect scene", "NAME=VALUE"},
        BadLine{"ExpectUnknownSection", "expect health=3", "match.FIELD"},
        BadLine{"UnknownCommand", "jump 3", "unknown command 'jump'"},
        // Seconds.
        BadLine{"WaitNegative", "wait -1", "'-1' is out of range: seconds run from 0 to 1000000"},
        BadLine{"WaitText", "wait soon", "'soon' is not a number"},
        BadLine{"WaitWithUnit", "wait 1s", "'1s' is not a number"},
        BadLine{"WaitHex", "wait 0x10", "'0x10' is not a number"},
        BadLine{"WaitPlusSign", "wait +1", "'+1' is not a number"},
        BadLine{"WaitTooLong", "wait 1000001", "out of range: seconds run from 0 to 1000000"},
        BadLine{"WaitFarTooLong", "wait 1e18", "'1e18' is out of range: seconds run from 0 to 1000000"},
        BadLine{"WaitHexFloat", "wait 0x1p4", "'0x1p4' is not a number"},
        BadLine{"WaitBeyondDouble", "wait 1e999", "'1e999' is out of range"},
        BadLine{"WaitNaN", "wait nan", "'nan' is not a finite number"},
        BadLine{"WaitInfinite", "wait inf", "'inf' is not a finite number"},
        BadLine{"DragNegativeSeconds", "drag 1 2 3 4 -0.5", "'-0.5' is out of range: seconds"},
        BadLine{"DragInfiniteSeconds", "drag 1 2 3 4 infinity", "'infinity' is not a finite number"},
        // Pixel coordinates.
        BadLine{"TapBeyondFloat", "tap 1e999 2", "'1e999' is out of range"},
        BadLine{"TapTooFar", "tap 1000001 2", "out of range: pixel coordinates run from -1000000 to 1000000"},
        BadLine{"TapNaN", "tap 10 nan", "'nan' is not a finite number"},
        BadLine{"TapWithUnit", "tap 10px 20", "'10px' is not a number"},
        BadLine{"TapHex", "tap 0x10 20", "'0x10' is not a number"},
        BadLine{"DownTwoPoints", "down 1.2.3 4", "'1.2.3' is not a number"},
        BadLine{"MoveInfinite", "move -inf 4", "'-inf' is not a finite number"},
        BadLine{"UpText", "up left 4", "'left' is not a number"},
        BadLine{"SecondDownOneCoordinate", "down2 10", "expected 'down2 X Y'"},
        BadLine{"SecondMoveThreeCoordinates", "move2 1 2 3", "expected 'move2 X Y'"},
        BadLine{"SecondUpText", "up2 4 right", "'right' is not a number"},
        BadLine{"SecondUpTooFar", "up2 4 2000000", "'2000000' is out of range: pixel coordinates"},
        BadLine{"NoSecondTap", "tap2 1 2", "unknown command 'tap2'"},
        BadLine{"NoThirdFinger", "down3 1 2", "unknown command 'down3'"},
        BadLine{"DragNaNCoordinate", "drag 1 2 nan 4 1", "'nan' is not a finite number"},
        BadLine{"DragTooFar", "drag 1 -2000000 3 4 1", "'-2000000' is out of range"},
        // Scene.
        BadLine{"SceneEmpty", "expect scene=", "expect scene= has no scene name"},
        // Prefs: 32-bit whole numbers.
        BadLine{"PrefText", "expect pref.Earnings=lots", "whole number"},
        BadLine{"PrefBeyondInt64", "expect pref.Gun=99999999999999999999",
                "expect pref.Gun needs a whole number from -2147483648 to 2147483647, got '99999999999999999999', "
                "which is out of range"},
        BadLine{"PrefJustAboveInt32", "expect pref.Gun=2147483648", "'2147483648', which is out of range"},
        BadLine{"PrefJustBelowInt32", "expect pref.Gun=-2147483649", "'-2147483649', which is out of range"},
        BadLine{"PrefExponent", "expect pref.Earnings=6e2", "expect pref.Earnings needs a whole number, got '6e2'"},
        BadLine{"PrefDecimal", "expect pref.Earnings=1.5", "needs a whole number, got '1.5'"},
        BadLine{"PrefWholeDecimal", "expect pref.Earnings=600.0", "needs a whole number, got '600.0'"},
        BadLine{"PrefTrailingJunk", "expect pref.Earnings=600x", "needs a whole number, got '600x'"},
        BadLine{"PrefPlusSign", "expect pref.Earnings=+600", "needs a whole number, got '+600'"},
        BadLine{"PrefHex", "expect pref.Gun=0x10", "needs a whole number, got '0x10'"},
        BadLine{"PrefSpaceInside", "expect pref.Earnings=6 00", "needs a whole number, got '6 00'"},
        BadLine{"PrefEmpty", "expect pref.Earnings=", "expect pref.Earnings has no value"},
        BadLine{"PrefWithoutKey", "expect pref.=3", "pref.KEY="},
        // Match values.
        BadLine{"MatchEmpty", "expect match.firecount=", "expect match.firecount: no value"},
        BadLine{"MatchTrailingJunk", "expect match.firecount=3x", "'3x' is not a number"},
        BadLine{"MatchTwoPoints", "expect match.health=1.2.3", "'1.2.3' is not a number"},
        BadLine{"MatchPlusSign", "expect match.firecount=+3", "'+3' is not a number"},
        BadLine{"MatchHex", "expect match.firecount=0x10", "'0x10' is not a number"},
        BadLine{"MatchWholeBeyondInt64", "expect match.score=99999999999999999999",
                "'99999999999999999999' is out of range for a whole number"},
        BadLine{"MatchDecimalBeyondDouble", "expect match.health=1e999", "'1e999' is out of range"},
        BadLine{"MatchInfinite", "expect match.health=-inf", "'-inf' is not a finite number"},
        BadLine{"MatchUnclosedQuote", "expect match.hint=\"Hunt Two", "has no closing"},
        BadLine{"MatchLoneQuote", "expect match.hint=\"", "has no closing"},
        BadLine{"MatchWithoutField", "expect match.=1", "match.FIELD="}),
    testing::CaseName{});

TEST(Script, TheFirstBadLineIsTheOneReported) {
    // 1e3 is a good number elsewhere but not for a pref, which takes no exponent.
    const auto parsed = parseScript("wait 1\nexpect pref.Gun=1e3\nwait nan\n");
    ASSERT_TRUE(parsed.error);
    EXPECT_EQ(parsed.error->rfind("line 2: ", 0), 0u) << *parsed.error;
    // The bad line is repeated after the line number, so the mistake can be found without opening
    // the script.
    EXPECT_NE(parsed.error->find(": expect pref.Gun=1e3"), std::string::npos) << "the line itself is quoted";
}

// A quoted text runs to its closing quote, so the spaces and the apostrophe inside do not split or
// end it.
TEST(Script, ExpectedTextsMayHoldSpaces) {
    const auto parsed = parseScript("expect match.hint=\"Hunt Two Wolf's by sniper gun.\"\n");
    ASSERT_FALSE(parsed.error) << *parsed.error;
    const auto& e = std::get<script::Expect>(parsed.lines[0].command);
    // written still has the quotes, while the value checked next has lost them.
    EXPECT_EQ(e.written, "\"Hunt Two Wolf's by sniper gun.\"");
    EXPECT_EQ(std::get<script::MatchValue>(e.value), script::MatchValue(std::string("Hunt Two Wolf's by sniper gun.")));
}

// Four lines: one empty, one of spaces, one comment and one command, the last two ending in a
// carriage return and line feed.
TEST(Script, CommentsAndBlankLinesAreSkippedAndWindowsLineEndsAccepted) {
    // If the carriage return stayed on the line, the last token would be 2 with a stray character,
    // and that is not a number.
    const auto parsed = parseScript("\n   \n# only a comment\r\nwait 2\r\n");
    ASSERT_FALSE(parsed.error);
    ASSERT_EQ(parsed.lines.size(), 1u);
    EXPECT_EQ(parsed.lines[0].number, 4);
}

}  // namespace
}  // namespace tl
