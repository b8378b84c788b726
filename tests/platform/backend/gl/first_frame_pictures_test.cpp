// The first frame's picture list: what is written comes back, and a damaged list asks for nothing unsafe.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "platform/backend/gl/first_frame_pictures.hpp"
#include "support/case_name.hpp"

namespace tl {
namespace {

// Checks the text form of the picture list, one name and one detail per line, by writing and
// parsing it and by parsing lines that must be dropped. Parsing has no error result: a bad line is
// left out and the good lines around it are kept. The last tests cover the cap on entries and the
// file name made from the first scene's name.
TEST(FirstFramePicturesTest, AWrittenListReadsBackTheSame) {
    const std::vector<PictureUse> pictures = {{"ui/logo", 0.5f}, {"ui/menu_play", 0.75f}, {"ui/scope", 1.0f},
                                              {"ui/tiny", 0.125f}};
    EXPECT_EQ(parsePictureList(formatPictureList(pictures)), pictures);
}

struct LineCase {
    const char* name;
    const char* text;
    std::vector<PictureUse> read;
};
// GoogleTest finds this by argument-dependent lookup; without it a failing case would print as raw
// bytes.
void PrintTo(const LineCase& c, std::ostream* os) { *os << c.name << ": \"" << c.text << "\""; }

class PictureListLineTest : public ::testing::TestWithParam<LineCase> {};

TEST_P(PictureListLineTest, KeepsOnlySafeNamesAtKnownDetails) {
    EXPECT_EQ(parsePictureList(GetParam().text), GetParam().read);
}

// RepeatedName shows that the first detail given for a name wins, 0.5 over the later 1.
// BinaryGarbage expects nothing even from its last line, which differs from a good one only by its
// leading space.
INSTANTIATE_TEST_SUITE_P(
    Lines, PictureListLineTest,
    ::testing::Values(LineCase{"Plain", "ui/fire 0.5\n", {{"ui/fire", 0.5f}}},
                      LineCase{"NoFinalNewline", "ui/fire 1", {{"ui/fire", 1.0f}}},
                      LineCase{"LeavesTheFolder", "../../etc/passwd 1\nui/fire 1\n", {{"ui/fire", 1.0f}}},
                      LineCase{"AbsolutePath", "/etc/passwd 1\n", {}},
                      LineCase{"UnknownDetail", "ui/fire 0.6\nui/zoom 2\nui/pause 0\n", {}},
                      LineCase{"NotANumber", "ui/fire half\nui/zoom 0.5x\n", {}},
                      LineCase{"NoDetail", "ui/fire\n", {}},
                      LineCase{"OddCharacters", "ui/fi re 1\nui/f;re 1\n", {}},
                      LineCase{"RepeatedName", "ui/fire 0.5\nui/fire 1\n", {{"ui/fire", 0.5f}}},
                      LineCase{"BinaryGarbage", "\x01\x02\xff\n\n ui/fire 1\n", {}},
                      LineCase{"Empty", "", {}}),
    testing::CaseName{});

TEST(FirstFramePicturesTest, ReadsNoMoreThanTheCap) {
    std::string text;
    // The hundred names all differ, so the rule about repeats drops none of them and the cap alone
    // sets the size.
    for (int i = 0; i < 100; ++i) text += "ui/p" + std::to_string(i) + " 1\n";
    EXPECT_EQ(parsePictureList(text).size(), kMaxFirstFramePictures);
}

TEST(FirstFramePicturesTest, OneListPerFirstScene) {
    EXPECT_EQ(pictureListPath("/c", "Newmenu"), std::filesystem::path("/c/first-frame-Newmenu.pictures"));
    // The space and the colon each become an underscore, so "mission wolf:3" ends up as
    // mission_wolf_3.
    EXPECT_EQ(pictureListPath("/c", "mission wolf:3"), std::filesystem::path("/c/first-frame-mission_wolf_3.pictures"));
}

}  // namespace
}  // namespace tl
