// Replay files: a run survives the round trip to the bit, and every kind of broken file is refused by name.
#include "app/replay_file.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace tl::replay {
namespace {

using ::testing::HasSubstr;
using ::testing::StartsWith;

// Builds one sample run, encodes it to bytes and decodes it back, checking that a whole run
// returns equal and that a damaged one returns no replay and an error with the expected start. The
// small event builders feed the sample run, and both the round trip and the table of broken files
// start from it, so a change to its values can shift the numbers the table expects. Damage comes
// in two kinds: edits to the encoded bytes, and edits to the run before encoding, which leave the
// checksum right and so reach the checks on the values themselves.
Event pointerEvent(Event::Kind kind, int pointer, float x, float y) {
    Event e;
    e.kind = kind;
    e.pointer = pointer;
    e.x = x;
    e.y = y;
    return e;
}

Event keyEvent(int key) {
    Event e;
    e.kind = Event::Kind::key;
    e.key = key;
    return e;
}

Event aimEvent(const std::string& target) {
    Event e;
    e.kind = Event::Kind::aim;
    e.target = target;
    return e;
}

// The values here depend on one another: the frame-time counts add up to frames (100 + 1 + 2 + 1 +
// 296 = 400), the last input and the last shot sit on frame 399, and prefs are in byte order,
// capitals before "neg". The table of broken files also reaches in by position: shared[1] must
// stay a text, shared[2] a number and input[2] an aim.
Replay sampleRun() {
    Replay r;
    r.build = "0.1.0";
    r.scene = "Level4";
    // The escapes are a two-, a three- and a four-byte UTF-8 character, so the text check has to
    // accept multi-byte sequences as well as refuse bad ones.
    r.mission = "Hunt Two Wolf's by sniper gun. \xc3\xa9\xe2\x82\xac\xf0\x9f\xa6\x8c";
    // The largest 64-bit value: a seed passed through a double or a signed type would not come
    // back equal.
    r.seed = 18446744073709551615ULL;
    r.random = {1u, 0xffffffffu, 77u, 123456789u};
    r.clock.time = 12.345678901;
    r.clock.realTime = 13.5;
    r.clock.fixedTime = 12.34;
    r.clock.deltaTime = 1.0f / 60.0f;
    r.clock.unscaledDeltaTime = 1.0f / 60.0f;
    r.clock.frameCount = 741;
    r.width = 1280;
    r.height = 720;
    // The smallest int is written as a subtraction because 2147483648 does not fit an int, so its
    // negated literal would have a wider type.
    r.prefs = {{"Earnings", 600}, {"Gun", 3}, {"Wolflevel1", 1}, {"neg", -2147483647 - 1}};
    r.handling.lookSensitivity = 2.5f;
    r.handling.zoomMultipliers[0] = 0.05f;
    r.handling.zoomMultipliers[7] = 1.35f;
    r.handling.leftHanded = true;
    r.shared = {{"gameover", Value(true)}, {"hint", Value(std::string("Hunt"))}, {"playerhealth", Value(37.25)},
                {"time_Limit", Value(-5)}};
    r.frames = 400;
    // A headless run's exact 1/60, a window's whole milliseconds near and far from each other.
    r.frameTimes = {{100, 1.0f / 60.0f}, {1, 0.016f}, {2, 0.017f}, {1, 0.250f}, {296, 0.0f}};
    r.screens = {{0, 1280, 720}, {200, 1920, 1080}};
    r.input = {
        {0, {pointerEvent(Event::Kind::down, 0, 512.0f, 615.0f), keyEvent(1)}},
        {1, {pointerEvent(Event::Kind::move, 3, 512.25f, -0.0f), pointerEvent(Event::Kind::up, 3, -40.0f, 16777215.0f)}},
        {399, {aimEvent("wolf1/body/wolf1")}},
    };
    r.shots = {5, 90, 399};
    r.endedByLoad = true;
    r.endHash = 0x0123456789abcdefULL;
    return r;
}

TEST(ReplayFile, ARunComesBackAsItWentInToTheBit) {
    const Replay run = sampleRun();
    const std::string bytes = encode(run);
    const DecodeResult back = decode(bytes, "0.1.0");
    ASSERT_TRUE(back.replay) << back.error;
    EXPECT_EQ(*back.replay, run);
    // -0.0 and 0.0 compare equal; the replay must still hand the engine the very same bits.
    EXPECT_TRUE(std::signbit(back.replay->input[1].events[0].y));
    // The runs unfold to one length per frame, so the five entries give 400 values.
    EXPECT_EQ(frameLengths(*back.replay).size(), 400u);
}

// Lengths go 16, 17, 17 ms and repeat, so three frames make two runs and 3600 frames make 2400.
// With 120 input entries on top, the 4096-byte limit leaves fewer than two bytes for a run:
// storing a plain count and float for each would fail.
TEST(ReplayFile, AMinuteOfWindowFramesWithATapASecondTakesAFewKilobytes) {
    Replay r;
    r.build = "0.1.0";
    r.scene = "Level1";
    for (uint32_t f = 0; f < 3600; ++f) {
        const float length = (f % 3 == 0) ? 0.016f : 0.017f;
        // Exact float comparison is sound here, since length takes one of just two literals.
        if (!r.frameTimes.empty() && r.frameTimes.back().seconds == length) {
            ++r.frameTimes.back().count;
        } else {
            r.frameTimes.push_back({1, length});
        }
        if (f % 60 == 0) r.input.push_back({f, {pointerEvent(Event::Kind::down, 0, 904, 648)}});
        if (f % 60 == 2) r.input.push_back({f, {pointerEvent(Event::Kind::up, 0, 904, 648)}});
    }
    // Must equal the sum of the run counts, or decode refuses the file.
    r.frames = 3600;
    const std::string bytes = encode(r);
    EXPECT_LT(bytes.size(), 4096u);
    ASSERT_TRUE(decode(bytes, "").replay);
}

struct Broken {
    const char* name;
    std::function<std::string(std::string)> damage;
    const char* message;
};

class ReplayFileRefuses : public ::testing::TestWithParam<Broken> {};

// A file made right in length and checksum around a value no recorder writes, as a forger would.
std::function<std::string(std::string)> forge(std::function<void(Replay&)> change) {
    // Ignores the encoded bytes it is handed and encodes a freshly changed sample instead. The
    // change is captured by value because the returned function is called long after forge has
    // returned.
    return [change](std::string) {
        Replay r = sampleRun();
        change(r);
        return encode(r);
    };
}

TEST_P(ReplayFileRefuses, WithAMessageNamingTheFault) {
    // A case's message is matched as a prefix, so a case can leave out details that follow, such
    // as the sizes after "truncated: ".
    const std::string bytes = GetParam().damage(encode(sampleRun()));
    const DecodeResult result = decode(bytes, "0.1.0");
    EXPECT_FALSE(result.replay);
    EXPECT_THAT(result.error, StartsWith(GetParam().message));
}

// Forged cases keep the other rules intact so that the intended check is the one that answers.
// InputAfterTheLastFrame, for example, lowers frames to 399 and the last run from 296 to 295
// together; the sums still agree, and the input on frame 399 is what lies past the last frame,
// 398. ShotsOutOfOrder likewise drops the last input and puts a shot on 400, one past frame 399.
const Broken kBroken[] = {
        Broken{"Empty", [](std::string) { return std::string(); }, "not a replay file: it is empty"},
        Broken{"Foreign", [](std::string) { return std::string("{\n  \"Earnings\": 600\n}\n"); },
               "not a replay file: it does not start with"},
        Broken{"CutInTheHeader", [](std::string b) { return b.substr(0, 10); }, "truncated: the file ends inside its header"},
        Broken{"CutShort", [](std::string b) { return b.substr(0, b.size() - 9); }, "truncated: "},
        Broken{"CutToHalf", [](std::string b) { return b.substr(0, b.size() / 2); }, "truncated: "},
        Broken{"BytesAfterTheEnd", [](std::string b) { return b + "xx"; }, "damaged: 2 bytes follow"},
        Broken{"OneBitFlipped",
               [](std::string b) {
                   // Flips a single bit and leaves the length alone, so the size checks pass and
                   // the checksum has to catch it.
                   b[b.size() / 2] ^= 0x10;
                   return b;
               },
               "damaged: its checksum does not match"},
        Broken{"OtherFormat",
               [](std::string b) {
                   // Byte 8 holds the low byte of the format number. The checksum is not redone,
                   // so this message appears only if decode looks at the format before the
                   // checksum.
                   b[8] = 1;
                   return b;
               },
               "replay format 1, this build of timberline reads format 2"},
        Broken{"OtherBuild", forge([](Replay& r) { r.build = "0.0.9"; }), "recorded by timberline 0.0.9; this is timberline 0.1.0"},
        Broken{"ControlCharacterInScene", forge([](Replay& r) { r.scene = "Level1\n; rm -rf /"; }),
               "damaged: the scene holds a control character"},
        Broken{"KeyNotUtf8", forge([](Replay& r) { r.prefs.back().first = "neg\xff"; }),
               "damaged: a saved key is not UTF-8 text"},
        Broken{"HintWithASurrogate", forge([](Replay& r) { r.shared[1].second = Value(std::string("\xed\xa0\x80")); }),
               "damaged: a shared text is not UTF-8 text"},
        Broken{"AimOverlong", forge([](Replay& r) { r.input[2].events[0].target = "\xc0\xaf"; }),
               "damaged: an aim's target is not UTF-8 text"},
        Broken{"LongName", forge([](Replay& r) { r.scene = std::string(300, 'a'); }), "damaged: the scene is 300 bytes long"},
        Broken{"TooFewFrameLengths", forge([](Replay& r) { r.frameTimes.back().count -= 1; }),
               "damaged: the frame-time runs hold 399 frames"},
        Broken{"InputAfterTheLastFrame", forge([](Replay& r) { r.frames = 399; r.frameTimes.back().count -= 1; }),
               "damaged: input for frame 399"},
        Broken{"ShotsOutOfOrder", forge([](Replay& r) { r.input.pop_back(); r.shots = {400}; }),
               "damaged: a shot after the last frame"},
        Broken{"KeysOutOfOrder", forge([](Replay& r) { std::swap(r.prefs[0], r.prefs[1]); }),
               "damaged: the saved keys are not in order"},
        Broken{"TinyScreen", forge([](Replay& r) { r.width = 3; }), "damaged: the screen width 3 is out of range"},
        Broken{"ClockInThePast", forge([](Replay& r) { r.clock.time = -1.0; }), "damaged: the clock holds times"},
        Broken{"SensitivityBeyondTheScreensRange", forge([](Replay& r) { r.handling.lookSensitivity = 400.0f; }),
               "damaged: the look sensitivity is out of range"},
        Broken{"ZoomMultiplierNotANumber",
               forge([](Replay& r) { r.handling.zoomMultipliers[3] = std::nanf(""); }),
               "damaged: the turn multiplier of zoom step 3 is out of range"},
        Broken{"NotANumber", forge([](Replay& r) { r.shared[2].second = Value(std::nan("")); }),
               "damaged: a shared number is not finite"},
};

// The case name becomes part of the test name, so it must be unique and made of letters and
// digits, without spaces or dashes.
INSTANTIATE_TEST_SUITE_P(Cases, ReplayFileRefuses, ::testing::ValuesIn(kBroken),
                         [](const ::testing::TestParamInfo<Broken>& info) { return std::string(info.param.name); });

TEST(ReplayFile, ResealedNoiseIsRefusedNeverRead) {
    // What the fuzzer does, in miniature: any bytes behind a right header and checksum.
    std::string bytes = encode(sampleRun());
    // Starts past the format number and stops before the last eight bytes. Changing every third
    // byte keeps the test short.
    for (size_t i = 13; i + 8 < bytes.size(); i += 3) {
        std::string copy = bytes;
        // XOR with a non-zero value always alters the byte, and the fresh copy keeps one round's
        // damage out of the next.
        copy[i] = static_cast<char>(copy[i] ^ 0x5a);
        const DecodeResult result = decode(reseal(copy), "");
        // Some changed bytes still make a valid run, for instance another letter in a name, so
        // acceptance is no failure; a refusal must give a reason.
        if (!result.replay) {
            EXPECT_FALSE(result.error.empty());
        }
    }
}

}  // namespace
}  // namespace tl::replay
