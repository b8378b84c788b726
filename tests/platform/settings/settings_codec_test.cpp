// Settings file text: every key read on its own, bad values named and defaulted, and the written text read back.
#include <gtest/gtest.h>

#include <string>

#include "platform/settings/settings_codec.hpp"

namespace tl::testing {
namespace {

// Feeds short texts to decodeSettings and checks what comes back, with no file or engine involved.
// A decoded result answers on two levels: text that cannot be parsed sets unreadable and puts the
// place in syntaxError, while a key that parses but is not accepted adds one entry to problems and
// leaves the rest standing. Values are mostly compared as a whole struct against a default-built
// SettingsValues, so a stray change to some other setting also fails. The tests share no state and
// can run in any order.
TEST(SettingsCodec, WrittenTextReadsBackTheSameValues) {
    SettingsValues v;
    v.lookSensitivity = 1.7f;
    v.zoomMultipliers[0] = 0.45f;
    v.zoomMultipliers[4] = 0.1f;
    v.invertVertical = true;
    v.leftHanded = true;
    v.masterVolume = 0.3f;
    v.musicVolume = 0.0f;
    v.effectsVolume = 0.9f;
    v.ambienceVolume = 0.6f;
    v.fullscreen = true;
    v.captions = true;
    v.nightPalette = NightPalette::blueYellow;
    const DecodedSettings back = decodeSettings(encodeSettings(v));
    EXPECT_FALSE(back.unreadable);
    // The streamed message is evaluated only when the check fails, which means problems has an
    // entry, so front() is never called on an empty list.
    EXPECT_TRUE(back.problems.empty()) << back.problems.front();
    EXPECT_EQ(back.values, v);
}

// An empty document is valid TOML with no keys, so it counts as readable and must not be mistaken
// for damage.
TEST(SettingsCodec, EmptyTextIsTheDefaults) {
    const DecodedSettings decoded = decodeSettings("");
    EXPECT_FALSE(decoded.unreadable);
    EXPECT_TRUE(decoded.problems.empty());
    EXPECT_EQ(decoded.values, SettingsValues{});
}

// TOML keeps integers and floats as separate types, so 2 and 0 arrive as integers and have to be
// accepted for settings held as floats.
TEST(SettingsCodec, WholeNumbersCountAsNumbers) {
    const DecodedSettings decoded = decodeSettings("[look]\nsensitivity = 2\n[audio]\nmaster = 0\n");
    EXPECT_TRUE(decoded.problems.empty());
    EXPECT_FLOAT_EQ(decoded.values.lookSensitivity, 2.0f);
    EXPECT_FLOAT_EQ(decoded.values.masterVolume, 0.0f);
}

// One row of the table below. The name becomes part of the test's name, so it must be unique and
// use only letters, digits and underscores.
struct BadValue {
    const char* name;
    // A fragment pasted in right after the [audio] table. Without a header of its own it adds to
    // that table, as "ambience = -1" does, which is why its problem is named audio.ambience.
    const char* text;
    const char* problemStart;  // the key the one problem names
};

class SettingsBadValue : public ::testing::TestWithParam<BadValue> {};

// One bad key next to good ones: it alone falls back, and it alone is named.
TEST_P(SettingsBadValue, FallsBackAloneAndIsNamed) {
    // The good keys stand on both sides of the bad one: music shows that what was read before it
    // is kept, left_handed that reading goes on after it.
    const std::string text = std::string("[audio]\nmusic = 0.25\n") + GetParam().text +
                             "\n[controls]\nleft_handed = true\n";
    const DecodedSettings decoded = decodeSettings(text);
    ASSERT_FALSE(decoded.unreadable) << decoded.syntaxError;
    // ASSERT rather than EXPECT, because the next line indexes the first problem.
    ASSERT_EQ(decoded.problems.size(), 1u);
    // rfind with position 0 can match only at the start, so this is a starts-with test that leaves
    // the rest of the wording free.
    EXPECT_EQ(decoded.problems[0].rfind(GetParam().problemStart, 0), 0u) << decoded.problems[0];
    EXPECT_FLOAT_EQ(decoded.values.musicVolume, 0.25f);
    EXPECT_TRUE(decoded.values.leftHanded);
    SettingsValues expected;
    expected.musicVolume = 0.25f;
    expected.leftHanded = true;
    EXPECT_EQ(decoded.values, expected);
}

// The nan row matters because nan compares false with both bounds: a check written as "below the
// minimum or above the maximum" would let it through.
INSTANTIATE_TEST_SUITE_P(
    Cases, SettingsBadValue,
    ::testing::Values(BadValue{"SensitivityTooHigh", "[look]\nsensitivity = 9.0", "look.sensitivity: 9.0 is outside"},
                      BadValue{"SensitivityText", "[look]\nsensitivity = \"fast\"", "look.sensitivity: \"fast\" is not"},
                      BadValue{"SensitivityNan", "[look]\nsensitivity = nan", "look.sensitivity: nan is outside"},
                      BadValue{"FlagAsNumber", "[look]\ninvert_vertical = 1", "look.invert_vertical: 1 is neither"},
                      BadValue{"UnknownPalette", "[display]\nnight_vision = \"red\"", "display.night_vision: \"red\""},
                      BadValue{"ZoomStepOutOfRange", "[look.zoom_steps]\n2 = 5.0", "look.zoom_steps.2: 5.0 is not"},
                      BadValue{"ZoomStepBeyondScopes", "[look.zoom_steps]\n9 = 0.5", "look.zoom_steps.9: is not a zoom"},
                      BadValue{"UnknownKey", "[display]\nbrightness = 3", "display.brightness: is not a setting"},
                      BadValue{"UnknownSection", "[graphics]\nshadows = true", "graphics: is not a setting"},
                      BadValue{"VolumeBelowZero", "ambience = -1", "audio.ambience: -1 is outside"}),
    [](const auto& info) { return std::string(info.param.name); });

// TOML allows no control characters but tab and line ends; a NUL in a table header is refused with its place.
TEST(SettingsCodec, AControlCharacterMakesTheTextUnreadableWithItsPlace) {
    // The length is given because a plain C string would end at the NUL. The 15 characters are 7
    // for the first line and 8 for the second, where the NUL comes right after the bracket, hence
    // column 2.
    const DecodedSettings decoded = decodeSettings(std::string("[look]\n[\0look]\n", 15));
    EXPECT_TRUE(decoded.unreadable);
    EXPECT_EQ(decoded.syntaxError.rfind("line 2, column 2:", 0), 0u) << decoded.syntaxError;
    EXPECT_FALSE(decodeSettings("[look]\r\n\tsensitivity = 2\r\n").unreadable) << "tabs and CRLF are fine";
}

// No setting needs a character other than ASCII, and the packaged parser met one outside a comment
// with undefined behaviour (the fuzzer's finds): it is refused there, with its place, and kept in comments.
TEST(SettingsCodec, ACharacterOtherThanAsciiOutsideACommentIsRefusedWithItsPlace) {
    struct Case {
        const char* text;
        const char* error;  // empty: the text reads
    };
    constexpr const char* kRefused = "a character other than ASCII outside a comment";
    // In each refused row the column is that of the first byte of the character: "sensitivity = 1"
    // fills columns 1 to 15, so the next is 16. The row with 10x is not valid TOML anyway, yet the
    // character is what gets reported. The last two rows put a # inside a string, which must not
    // be taken for the comment that follows it.
    const Case cases[] = {
        {"[look\xc3\xa9]\n", "line 1, column 6"},
        {"[look]\nsens\xc3\xa9 = 1\n", "line 2, column 5"},
        {"[look]\nsensitivity = 1\xef\xb3\xbf\n", "line 2, column 16"},
        {"[display]\nnight_vision = \"caf\xc3\xa9\"\n", "line 2, column 20"},
        {"[look]\nsensitivity = 10x'''a\xc2\xbd'''\n", "line 2, column 22"},
        {"# caf\xc3\xa9\n[look]\nsensitivity = 2 # \xc3\xa9\n", ""},
        {"[display]\nnight_vision = \"a \\\" # \" # \xc3\xa9\n", ""},
        {"[display]\nnight_vision = '''a\n#'''  # \xc3\xa9\n", ""},
    };
    for (const Case& c : cases) {
        const DecodedSettings decoded = decodeSettings(c.text);
        // Only the ASCII refusal is ruled out here, since some of these rows hold palette names
        // that need not be accepted.
        if (*c.error == '\0') {
            EXPECT_EQ(decoded.syntaxError.find("ASCII"), std::string::npos) << c.text << ": " << decoded.syntaxError;
        } else {
            EXPECT_TRUE(decoded.unreadable) << c.text;
            EXPECT_EQ(decoded.syntaxError, std::string(c.error) + ": " + kRefused);
        }
    }
}

TEST(SettingsCodec, TextThatIsNotTomlIsUnreadableWithItsLine) {
    const DecodedSettings decoded = decodeSettings("[look]\nsensitivity = = 2\n");
    EXPECT_TRUE(decoded.unreadable);
    EXPECT_NE(decoded.syntaxError.find("line 2"), std::string::npos) << decoded.syntaxError;
    // Unreadable text gives plain defaults, not the keys read before the error.
    EXPECT_EQ(decoded.values, SettingsValues{});
}

}  // namespace
}  // namespace tl::testing
