// Playing, cross-fading and wrapping clips, and the joints they pose.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "platform/animation/rig_fixture.hpp"

namespace tl {
namespace {

using ClipPlayerTest = testing::RigFixture;

// Nothing here calls play(): "idle" is the clip the fixture adds first, and it starts without a
// request.
TEST_F(ClipPlayerTest, TheDefaultClipPlaysAtStart) {
    engine.frame(0.1f);
    EXPECT_EQ(player().defaultClip(), "idle");
    EXPECT_TRUE(player().isPlaying("idle"));
    EXPECT_EQ(arm(), Vec3(1.0f, 0.0f, 0.0f));
}

TEST_F(ClipPlayerTest, CrossFadeWeightsAndNormalisedTimeAtKnownTimes) {
    // A frame of zero length lets the default clip start without using up time, so the row times
    // count from the cross-fade.
    engine.frame(0.0f);
    player().crossFade("walk", 0.4f);
    struct Row {
        float at;
        float idleWeight;
        float walkWeight;
        float walkNormalized;
        bool idlePlaying;
    };
    // The weights move linearly over the 0.4 s fade, so 0.1 s gives walk 0.25. Walk is 2 s long,
    // so the same 0.1 s is a normalised time of 0.05. From 0.4 s on idle has stopped, not just
    // faded to nothing.
    const Row rows[] = {
        {0.1f, 0.75f, 0.25f, 0.05f, true},
        {0.2f, 0.5f, 0.5f, 0.1f, true},
        {0.3f, 0.25f, 0.75f, 0.15f, true},
        {0.4f, 0.0f, 1.0f, 0.2f, false},
        {0.6f, 0.0f, 1.0f, 0.3f, false},
    };
    float now = 0.0f;
    for (const Row& row : rows) {
        // run() takes a duration while the rows hold absolute times, hence the difference; the
        // last row advances by 0.2 s.
        run(row.at - now);
        now = row.at;
        SCOPED_TRACE(row.at);
        EXPECT_NEAR(player().state("idle")->weight, row.idleWeight, 1e-4f);
        EXPECT_NEAR(player().state("walk")->weight, row.walkWeight, 1e-4f);
        EXPECT_NEAR(player().state("walk")->normalizedTime(), row.walkNormalized, 1e-4f);
        EXPECT_EQ(player().isPlaying("idle"), row.idlePlaying);
        // The joint takes the weighted mix of the two poses.
        EXPECT_NEAR(arm().x, row.idleWeight, 1e-4f);
        // Idle holds the joint at x 1 and walk holds it at z 1, so each axis reads directly as the
        // weight of one clip.
        EXPECT_NEAR(arm().z, row.walkWeight, 1e-4f);
    }
}

TEST_F(ClipPlayerTest, RequestingThePlayingClipKeepsItsTime) {
    struct Row {
        const char* how;
        bool crossFade;
    };
    for (const Row& row : {Row{"play", false}, Row{"crossFade", true}}) {
        SCOPED_TRACE(row.how);
        player().play("walk");
        run(0.5f);
        for (int frame = 0; frame < 3; ++frame) {
            // Asking again each frame must not rewind: 0.5 s plus three frames of 0.1 s gives the
            // 0.8 s checked below.
            row.crossFade ? player().crossFade("walk", 0.2f) : player().play("walk");
            engine.frame(0.1f);
        }
        EXPECT_NEAR(player().state("walk")->time, 0.8f, 1e-4f);
        EXPECT_FLOAT_EQ(player().state("walk")->weight, 1.0f);
        // Stopping rewinds the clip; otherwise the second row would begin at 0.8 s and miss its
        // expected time.
        player().stop();
    }
}

TEST_F(ClipPlayerTest, PlayingStopsWhateverElseWasChangedSinceTheLastPlay) {
    player().play("walk");
    run(0.3f);
    // A repeated request with nothing changed in between. What follows is changed after it, so the
    // last play() may not treat the player as being in the same state.
    player().play("walk");
    // Another clip set going by hand between two requests is stopped by the next one.
    player().state("idle")->setNormalizedTime(0.5f);
    // After 0.1 s of this 0.5 s fade both clips are running, so the next play() has to cut off
    // raise and bring walk back to full weight at once.
    player().crossFade("raise", 0.5f);
    run(0.1f);
    player().play("walk");
    EXPECT_FALSE(player().isPlaying("raise"));
    EXPECT_FLOAT_EQ(player().state("raise")->time, 0.0f);
    EXPECT_FLOAT_EQ(player().state("idle")->time, 0.0f);
    EXPECT_FLOAT_EQ(player().state("walk")->weight, 1.0f);
    // Walk kept running during the fade, so its time is 0.3 + 0.1 s and play() did not rewind it.
    EXPECT_NEAR(player().state("walk")->time, 0.4f, 1e-4f);
}

TEST_F(ClipPlayerTest, AClipThatRanOutIsRestartedByTheNextRequest) {
    player().play("raise");
    run(1.2f);
    ASSERT_FALSE(player().isPlaying("raise"));
    player().play("raise");
    EXPECT_TRUE(player().isPlaying("raise"));
    // No frame has run since the request, so the rewind is done by play() itself.
    EXPECT_FLOAT_EQ(player().state("raise")->time, 0.0f);
}

TEST_F(ClipPlayerTest, CrossFadingBackToAFadingClipKeepsItsTime) {
    player().play("walk");
    run(0.5f);
    player().crossFade("idle", 0.4f);
    run(0.2f);
    player().crossFade("walk", 0.4f);
    run(0.1f);
    EXPECT_NEAR(player().state("walk")->time, 0.8f, 1e-4f);
    // Halfway through the first fade both weights are 0.5. The way back moves at the full fade's
    // rate, 0.1 / 0.4 = 0.25, which gives 0.75; spreading the remaining half over 0.4 s would give
    // 0.625.
    EXPECT_NEAR(player().state("walk")->weight, 0.75f, 1e-4f);
    EXPECT_NEAR(player().state("idle")->weight, 0.25f, 1e-4f);
}

TEST_F(ClipPlayerTest, WrapModesAtTheEnd) {
    struct Row {
        WrapMode wrap;
        bool playing;
        float normalized;
        float armHeight;
    };
    const Row rows[] = {
        {WrapMode::once, false, 1.0f, 1.0f},           // stops holding its last pose
        {WrapMode::loop, true, 1.25f, 0.25f},          // starts over
        {WrapMode::pingPong, true, 1.25f, 0.75f},      // on its way back
        {WrapMode::clampForever, true, 1.25f, 1.0f},  // holds the end and plays on
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(static_cast<int>(row.wrap));
        // Set on the state, this takes the place of the once mode the fixture gave the clip.
        player().state("raise")->wrapMode = row.wrap;
        player().play("raise");
        // Steps of 0.05 s land exactly on 1.25 s; the default 0.1 s would overshoot to 1.3 s.
        run(1.25f, 0.05f);
        EXPECT_EQ(player().isPlaying("raise"), row.playing);
        // Normalised time is not folded back for the modes that play on: it reads 1.25 while the
        // pose wraps, to 0.25 for loop and to 2 - 1.25 = 0.75 for pingPong.
        EXPECT_NEAR(player().state("raise")->normalizedTime(), row.normalized, 1e-3f);
        EXPECT_NEAR(arm().y, row.armHeight, 1e-3f);
        player().stop();
    }
}

TEST_F(ClipPlayerTest, AClipThatRanOutStartsOverWhenPlayedAgain) {
    player().play("raise");
    run(1.5f);
    ASSERT_FALSE(player().isPlaying("raise"));
    player().play("raise");
    engine.frame(0.1f);
    EXPECT_TRUE(player().isPlaying("raise"));
    EXPECT_NEAR(player().state("raise")->normalizedTime(), 0.1f, 1e-4f);
}

TEST_F(ClipPlayerTest, PausedTimeHoldsEveryClip) {
    player().play("walk");
    run(0.5f);
    // Frames keep running at time scale 0, ten of them here, but the clip's time must not move
    // with them.
    engine.time().timeScale = 0.0f;
    run(1.0f);
    EXPECT_NEAR(player().state("walk")->time, 0.5f, 1e-4f);
}

TEST_F(ClipPlayerTest, AnUnknownClipPlaysNothingAndIsLoggedOnce) {
    engine.frame(0.1f);
    EXPECT_FALSE(player().play("fly"));
    EXPECT_FALSE(player().crossFade("fly", 0.1f));
    EXPECT_TRUE(player().isPlaying("idle")) << "a failed request leaves the playing clip alone";
    int mentions = 0;
    // The comparison counts as 0 or 1, so this totals the lines naming the clip. Two failed
    // requests, one by play() and one by crossFade(), must leave a single line.
    for (const auto& line : engine.log().lines()) mentions += line.text.find("\"fly\"") != std::string::npos;
    EXPECT_EQ(mentions, 1);
}

TEST_F(ClipPlayerTest, ASpawnedCopyPosesItsOwnJoints) {
    player().play("idle");
    engine.frame(0.1f);  // the original has found its joints
    // The copy is made after the original has resolved its joints. If it kept using those, walk
    // would move the original's arm to z 1 and the copy's own would stay put.
    SceneObject& copy = engine.scene().spawn(rig(), Vec3(5.0f, 0.0f, 0.0f), identityRotation());
    copy.getComponent<ClipPlayer>()->play("walk");
    engine.frame(0.1f);
    EXPECT_EQ(arm(), Vec3(1.0f, 0.0f, 0.0f));
    EXPECT_EQ(copy.transform().find("arm")->localPosition(), Vec3(0.0f, 0.0f, 1.0f));
}

// Posing skips the liveness check of each joint while no object has gone; once one has, the
// player must notice, whether its clip plays alone or blends, and must not pose what took its place.
struct GoneJointCase {
    const char* name;
    bool blending;
};
// GoogleTest finds this by argument-dependent lookup, so it must stay in the same namespace as the
// struct. Without it a failing case is printed as raw bytes.
void PrintTo(const GoneJointCase& c, std::ostream* os) { *os << c.name; }
class ClipPlayerGoneJointTest : public testing::RigFixture, public ::testing::WithParamInterface<GoneJointCase> {};

TEST_P(ClipPlayerGoneJointTest, AJointDestroyedWhilePosedIsLeftAloneAfterwards) {
    engine.frame(0.1f);
    if (GetParam().blending) {
        // The test runs for well under a second after this, so a 10 s fade keeps both clips
        // blending to the end.
        player().crossFade("walk", 10.0f);
    } else {
        player().play("walk");
    }
    engine.frame(0.1f);
    engine.scene().destroy(*engine.scene().find("rig/arm"));
    engine.frame(0.1f);  // freed at the end of this frame
    ASSERT_EQ(engine.scene().find("rig/arm"), nullptr);
    // Likely in the memory the old joint had; it is not a joint of any clip.
    SceneObject& newcomer = engine.scene().createObject("arm", &rig().transform());
    run(0.5f);
    // The newcomer has the old joint's name and parent, yet it must stay at zero; a pose written
    // to it would show as z 1 from walk, or a mix with idle.
    EXPECT_EQ(newcomer.transform().localPosition(), Vec3(0.0f));
    EXPECT_TRUE(player().isPlaying("walk"));
}

// The last argument turns the case name into the test's suffix, so names must be unique and
// limited to characters GoogleTest accepts in a test name.
INSTANTIATE_TEST_SUITE_P(Poses, ClipPlayerGoneJointTest,
                         ::testing::Values(GoneJointCase{"Alone", false}, GoneJointCase{"Blending", true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tl
