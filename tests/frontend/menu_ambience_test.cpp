// The menu's ambience: the music follows "Music", the water follows "FX", the duck flies its loop.
#include <gtest/gtest.h>

#include <ostream>

#include "frontend/menu_duck.hpp"
#include "frontend/menu_fixture.hpp"
#include "frontend/menu_music.hpp"
#include "frontend/menu_water_sound.hpp"
#include "platform/audio/audio_source.hpp"

namespace tl {
namespace {

using testing::MenuFixture;
using testing::testClip;

// What a second of frames plays for each stored "Music".
struct MusicCase {
    // Used as the gtest case name through the generator passed to INSTANTIATE_TEST_SUITE_P, so it
    // must be unique and hold letters, digits or underscores.
    const char* name;
    // Zero stands for a setting that was never stored, because the test skips the write for it.
    int music;
    bool sourceHasClip;
    int intros;       // one-shots of bgmusicaud
    bool loopPlays;   // the source's own clip
};
// gtest finds this overload through the namespace of the argument, so it has to stay beside the
// struct. Failures then show the case in words instead of raw bytes.
void PrintTo(const MusicCase& c, std::ostream* os) {
    *os << c.name << " (Music " << c.music << (c.sourceHasClip ? ", with a clip" : ", no clip") << ")";
}

// MenuFixture already derives from ::testing::Test, so the parameter comes in through
// WithParamInterface; TestWithParam would bring in a second Test base.
class MenuMusic : public MenuFixture, public ::testing::WithParamInterface<MusicCase> {};

// Loads a source and a bgmusic on one object, runs a second of frames, then reads both the
// recorded one-shots and the state of the source.
TEST_P(MenuMusic, FollowsTheSettingEveryFrame) {
    const MusicCase& c = GetParam();
    if (c.music) engine.prefs().setInt("Music", c.music);
    AudioSource* source = nullptr;
    stage([&](Scene& scene) {
        SceneObject& object = scene.createObject("Music");
        source = &object.addComponent<AudioSource>();
        if (c.sourceHasClip) source->clip = testClip("loop", 4.0f);
        source->loop = true;
        object.addComponent<bgmusic>().bgmusicaud = testClip("intro", 0.5f);
    });
    // Rounds to int(1.0 * 60 + 0.5) = 60 frames, which is the 60 expected when the intro restarts
    // every frame.
    seconds(1.0);
    EXPECT_EQ(played("intro"), c.intros);
    EXPECT_EQ(source->isPlaying(), c.loopPlays);
}

// With a clip the source is playing after the first start, so the intro sounds once. Without one
// it never counts as playing, and each of the 60 frames starts the intro again. Values other than
// 1 start nothing.
INSTANTIATE_TEST_SUITE_P(Menu, MenuMusic,
                         ::testing::Values(MusicCase{"On", 1, true, 1, true},
                                           MusicCase{"OnWithoutAClipRestartsTheIntroEveryFrame", 1, false, 60, false},
                                           MusicCase{"Stopped", 2, true, 0, false},
                                           MusicCase{"NeverSet", 0, true, 0, false},
                                           MusicCase{"UnknownValue", 7, true, 0, false}),
                         [](const ::testing::TestParamInfo<MusicCase>& info) { return std::string(info.param.name); });

// Changes the setting while the scene is running, so the component has to read it again after its
// start.
TEST_F(MenuFixture, MusicStopsWhenTheSettingTurnsToTwo) {
    engine.prefs().setInt("Music", 1);
    AudioSource* source = nullptr;
    stage([&](Scene& scene) {
        SceneObject& object = scene.createObject("Music");
        source = &object.addComponent<AudioSource>();
        source->clip = testClip("loop", 4.0f);
        object.addComponent<bgmusic>();
    });
    frames(2);
    // Guards the rest of the test: a source that never played would pass the stop check for
    // nothing.
    ASSERT_TRUE(source->isPlaying());
    engine.prefs().setInt("Music", 2);
    frames(1);
    EXPECT_FALSE(source->isPlaying());
    // Tried from the stopped state, so this shows that 3 does not start the music again.
    engine.prefs().setInt("Music", 3);
    frames(1);
    EXPECT_FALSE(source->isPlaying()) << "another value changes nothing";
}

struct WaterCase {
    const char* name;
    int fx;
    bool heard;
};
void PrintTo(const WaterCase& c, std::ostream* os) { *os << c.name << " (FX " << c.fx << ")"; }

class MenuWater : public MenuFixture, public ::testing::WithParamInterface<WaterCase> {};

TEST_P(MenuWater, TheSourceIsOnExactlyWhenEffectsAre) {
    // As with the music, zero is left unwritten so that NeverSet runs with no stored key.
    if (GetParam().fx) engine.prefs().setInt("FX", GetParam().fx);
    AudioSource* source = nullptr;
    stage([&](Scene& scene) {
        SceneObject& object = scene.createObject("Water");
        source = &object.addComponent<AudioSource>();
        source->clip = testClip("water", 2.0f);
        source->loop = true;
        // The source would start by itself on waking, so silence in the off cases has to come from
        // waterSound.
        source->playOnWake = true;
        object.addComponent<waterSound>().source = source;
    });
    frames(2);
    EXPECT_EQ(source->enabled(), GetParam().heard);
    EXPECT_EQ(source->isPlaying(), GetParam().heard);
}

// A missing setting behaves like 2 here: the water is heard for a stored 1 and stays off for 0.
INSTANTIATE_TEST_SUITE_P(Menu, MenuWater,
                         ::testing::Values(WaterCase{"EffectsOn", 1, true}, WaterCase{"EffectsOff", 2, false},
                                           WaterCase{"NeverSet", 0, false}),
                         [](const ::testing::TestParamInfo<WaterCase>& info) { return std::string(info.param.name); });

class MenuDuckTest : public MenuFixture {
protected:
    // Builds three waypoint objects and the duck, and links them inside the build callback, so the
    // points are set before the first frame runs.
    void stageDuck(const Vec3& start, const Vec3& p1, const Vec3& p2, const Vec3& p3) {
        stage([&](Scene& scene) {
            auto point = [&](const char* name, const Vec3& at) {
                SceneObject& made = scene.createObject(name);
                made.transform().setPosition(at);
                return &made;
            };
            SceneObject* one = point("p1", p1);
            SceneObject* two = point("p2", p2);
            SceneObject* three = point("p3", p3);
            SceneObject& body = scene.createObject("Duck");
            body.transform().setPosition(start);
            duck = &body.addComponent<MenuDuck>();
            duck->point1 = one;
            duck->point2 = two;
            duck->point3 = three;
        });
    }
    Vec3 position() const { return duck->transform().position(); }
    /// Runs frames until the duck reaches `path` (at most `limit` seconds).
    void flyUntilPath(int path, double limit = 20.0) {
        // Gives up quietly after limit * 60 frames, 1200 by default, so a stuck duck fails the
        // caller's next check instead of hanging. It runs no frame if the duck is already on
        // `path`.
        for (int i = 0; i < static_cast<int>(limit * 60) && duck->path != path; ++i) frames(1);
    }

    MenuDuck* duck = nullptr;
};

// Path 0 heads for point3, path 1 for point1 and path 2 for point2. Each change of path therefore
// marks the waypoint just reached, and the distance is measured to that one.
TEST_F(MenuDuckTest, FliesToPointThreeFirstThenLoopsOneTwoThree) {
    const Vec3 p1{-6, 5, 0}, p2{6, 5, 0}, p3{0, 5, 6};
    stageDuck({0, 5, 0}, p1, p2, p3);
    frames(1);
    EXPECT_EQ(duck->targetPosition, p3);
    EXPECT_EQ(duck->path, 0);
    // The frame that turns at a waypoint already flies one step of the next leg.
    const float step = duck->Speed * kFrame + 1e-4f;
    flyUntilPath(1);
    EXPECT_NEAR(glm::distance(position(), p3), 0.0f, step) << "turned at point3";
    EXPECT_EQ(duck->targetPosition, p1);
    flyUntilPath(2);
    EXPECT_NEAR(glm::distance(position(), p1), 0.0f, step);
    flyUntilPath(0);
    EXPECT_NEAR(glm::distance(position(), p2), 0.0f, step);
    flyUntilPath(1);
    EXPECT_NEAR(glm::distance(position(), p3), 0.0f, step) << "the loop is closed";
}

// The waypoints lie at heights 9, -3 and 12 while the duck starts at 2. If height counted towards
// arrival, it could never come closer than 5 units to any of them.
TEST_F(MenuDuckTest, KeepsItsStartingHeightAndItsSpeed) {
    stageDuck({0, 2, 0}, {-6, 9, 0}, {6, -3, 0}, {0, 12, 6});
    frames(1);
    bool turnedEveryCorner = false;
    for (int i = 0; i < 1200; ++i) {
        const Vec3 before = position();
        frames(1);
        ASSERT_FLOAT_EQ(position().y, 2.0f);
        // An upper bound of one frame's flight; the 1e-4 allows for float rounding.
        ASSERT_LE(glm::distance(before, position()), duck->Speed * kFrame + 1e-4f);
        // Path 2 follows the turns at point3 and point1, so seeing it once in 1200 frames (20 s)
        // shows that the duck gets past waypoints off its level.
        turnedEveryCorner = turnedEveryCorner || duck->path == 2;
    }
    EXPECT_TRUE(turnedEveryCorner) << "waypoints above and below it are reached on its own level";
}

// From (0, 5, 0) the first target (0, 5, 6) lies straight along +z, so the expected forward is (0,
// 0, 1).
TEST_F(MenuDuckTest, FacesWhereItFlies) {
    stageDuck({0, 5, 0}, {-6, 5, 0}, {6, 5, 0}, {0, 5, 6});
    frames(2);
    const Vec3 forward = duck->transform().forward();
    EXPECT_NEAR(forward.z, 1.0f, 1e-3f);
    EXPECT_NEAR(forward.y, 0.0f, 1e-3f);
}

}  // namespace
}  // namespace tl
