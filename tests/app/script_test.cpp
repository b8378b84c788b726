// Script lines: what parses, and which line a mistake is reported on.
#include <gtest/gtest.h>

#include "app/script.hpp"

namespace tl {
namespace {

TEST(Script, EveryCommandParses) {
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
    ASSERT_EQ(parsed.lines.size(), 12u);
    EXPECT_EQ(parsed.lines[0].number, 2);
    EXPECT_DOUBLE_EQ(std::get<script::Wait>(parsed.lines[0].command).seconds, 1.5);
    const auto& tap = std::get<script::Tap>(parsed.lines[1].command);
    EXPECT_EQ(tap.x, 10.0f);
    EXPECT_EQ(tap.y, 20.0f);
    const auto& drag = std::get<script::Drag>(parsed.lines[5].command);
    EXPECT_EQ(drag.x2, 300.0f);
    EXPECT_DOUBLE_EQ(drag.seconds, 0.5);
    EXPECT_EQ(std::get<script::Aim>(parsed.lines[8].command).objectName, "Stag");
    const auto& pref = std::get<script::Expect>(parsed.lines[10].command);
    EXPECT_EQ(pref.kind, script::Expect::Kind::pref);
    EXPECT_EQ(pref.field, "Earnings");
    EXPECT_EQ(pref.value, "600");
    const auto& match = std::get<script::Expect>(parsed.lines[11].command);
    EXPECT_EQ(match.field, "missionfailed");
    EXPECT_EQ(match.value, "true");
}

struct BadLine {
    const char* text;
    const char* mentions;
};
class MalformedScript : public ::testing::TestWithParam<BadLine> {};

TEST_P(MalformedScript, NamesTheLineNumber) {
    const std::string script = std::string("wait 1\n# fine so far\n") + GetParam().text + "\nwait 1\n";
    const auto parsed = parseScript(script);
    ASSERT_TRUE(parsed.error);
    EXPECT_EQ(parsed.error->rfind("line 3: ", 0), 0u) << *parsed.error;
    EXPECT_NE(parsed.error->find(GetParam().mentions), std::string::npos) << *parsed.error;
}

INSTANTIATE_TEST_SUITE_P(Lines, MalformedScript,
                         ::testing::Values(BadLine{"wait", "wait SECONDS"}, BadLine{"wait -1", "non-negative"},
                                           BadLine{"wait soon", "'soon'"}, BadLine{"tap 10", "tap X Y"},
                                           BadLine{"tap 10 20 30", "tap X Y"}, BadLine{"tap 1e999 2", "'1e999'"},
                                           BadLine{"drag 1 2 3 4", "drag X1 Y1 X2 Y2 SECONDS"},
                                           BadLine{"key space", "unknown key"}, BadLine{"aim", "aim NAME"},
                                           BadLine{"expect scene", "NAME=VALUE"},
                                           BadLine{"expect pref.Earnings=lots", "whole number"},
                                           BadLine{"expect health=3", "match.FIELD"},
                                           BadLine{"jump 3", "unknown command 'jump'"}));

TEST(Script, ExpectedTextsMayHoldSpaces) {
    const auto parsed = parseScript("expect match.hint=\"Hunt Two Wolf's by sniper gun.\"\n");
    ASSERT_FALSE(parsed.error) << *parsed.error;
    EXPECT_EQ(std::get<script::Expect>(parsed.lines[0].command).value, "\"Hunt Two Wolf's by sniper gun.\"");
}

TEST(Script, CommentsAndBlankLinesAreSkippedAndWindowsLineEndsAccepted) {
    const auto parsed = parseScript("\n   \n# only a comment\r\nwait 2\r\n");
    ASSERT_FALSE(parsed.error);
    ASSERT_EQ(parsed.lines.size(), 1u);
    EXPECT_EQ(parsed.lines[0].number, 4);
}

}  // namespace
}  // namespace tl
