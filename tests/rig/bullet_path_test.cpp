// Bullet flight at any frame rate: every rifle hits a thin target near and far, at low and high frame rates and in slow motion.
#include <ostream>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "rig/body_hit_zone.hpp"
#include "rig/rig_fixture.hpp"
#include "support/case_name.hpp"

namespace tl::testing {
namespace {

struct ShotCase {
    int rifle;
    int fps;
    float distance;  // metres from the eye to the target's face
    float timeScale;
    std::string name;
};
void PrintTo(const ShotCase& c, std::ostream* os) {
    *os << "rifle " << c.rifle << " at " << c.fps << " fps, time scale " << c.timeScale << ", target at " << c.distance
        << " m";
}

ShotCase shot(int rifle, int fps, float distance, float timeScale = 1.0f) {
    std::string name = fmt::format("Rifle{}_{}fps_{}m", rifle, fps, distance);
    if (timeScale != 1.0f) name += fmt::format("_scale{}", static_cast<int>(timeScale * 100.0f + 0.5f));
    return {rifle, fps, distance, timeScale, name};
}

std::vector<ShotCase> everyRifleAtEveryRate() {
    std::vector<ShotCase> cases;
    for (int rifle = 1; rifle <= 7; ++rifle) {
        for (int fps : {20, 30, 60, 144}) {
            for (float distance : {30.0f, 100.0f, 300.0f}) cases.push_back(shot(rifle, fps, distance));
        }
    }
    return cases;
}

std::vector<ShotCase> slowMotion() {
    std::vector<ShotCase> cases;
    for (int rifle : {1, 4, 7}) {
        for (int fps : {20, 60, 240}) {
            for (float scale : {0.1f, 0.3f}) cases.push_back(shot(rifle, fps, 100.0f, scale));
        }
    }
    return cases;
}

class BulletPathTest : public RigFixture, public ::testing::WithParamInterface<ShotCase> {
protected:
    /// A board 30 cm deep, face on to the eye: a round that moves more than that between two
    /// checks of its own ray length steps over it unless the whole path is checked.
    static constexpr float kBoardDepth = 0.3f;
    static constexpr float kEyeHeight = 1.6f;
    /// Longer than rifle 1 takes to the farthest board (2.5 s) and within the round's life (3 s).
    static constexpr double kFlightSeconds = 2.9;

    void SetUp() override {
        RigFixture::SetUp();
        const ShotCase& c = GetParam();
        engine.prefs().setInt("Gun", c.rifle);
        const float at = c.distance + kBoardDepth * 0.5f;
        load([at](Scene& scene) {
            target(scene, "Board", {0.0f, kEyeHeight, at}, {1.0f, 1.0f, kBoardDepth}).addComponent<Hit_Body>();
        });
        // The rifle comes up at the usual rate; the shot is at the case's rate.
        seconds(0.5);
    }

    /// Runs frames of the case's length until the board is hit or the round's time is up.
    bool fireAndWait() {
        const ShotCase& c = GetParam();
        look().aimViewAt(*engine.scene().find("Board"));
        holder().Shoot();
        engine.time().timeScale = c.timeScale;
        const float frame = 1.0f / static_cast<float>(c.fps);
        const int count = static_cast<int>(kFlightSeconds / (c.timeScale * frame)) + 1;
        for (int i = 0; i < count && !board().bodyshoot; ++i) engine.frame(frame);
        engine.time().timeScale = 1.0f;
        return board().bodyshoot;
    }
    Hit_Body& board() { return *engine.scene().find("Board")->getComponent<Hit_Body>(); }
};

TEST_P(BulletPathTest, TheShotHitsTheBoard) {
    ASSERT_TRUE(holder().CurrentGun);
    EXPECT_TRUE(fireAndWait());
    EXPECT_EQ(FPSInputControllerState::firecount, 0) << "nothing but the board lies on the line";
    EXPECT_EQ(bulletsInFlight(), 0);
}

INSTANTIATE_TEST_SUITE_P(EveryRifleAtEveryRate, BulletPathTest, ::testing::ValuesIn(everyRifleAtEveryRate()),
                         testing::CaseName{});
INSTANTIATE_TEST_SUITE_P(SlowMotion, BulletPathTest, ::testing::ValuesIn(slowMotion()), testing::CaseName{});

struct TurnCase {
    const char* name;
    Vec3 board;  // centre of a 1 m board face on to +z
    bool hit;
};
void PrintTo(const TurnCase& c, std::ostream* os) {
    *os << c.name << ": board at (" << c.board.x << ", " << c.board.y << ", " << c.board.z << ")";
}

/// A still round looking along +z is carried 10 m to the side between two checks, as a homing
/// or falling round flies off its own forward line: the check covers the path it flew, then
/// its reach ahead of where it is, and nothing else.
class BulletTurnTest : public RigFixture, public ::testing::WithParamInterface<TurnCase> {};

TEST_P(BulletTurnTest, TheCheckFollowsThePathFlown) {
    const Vec3 at = GetParam().board;
    engine.prefs().setInt("Gun", 0);  // keeps the round's own still settings
    load([at](Scene& scene) { target(scene, "Board", at, {1.0f, 1.0f, 0.3f}).addComponent<Hit_Body>(); });
    SceneObject& round =
        engine.scene().spawn(*engine.scene().findIncludingInactive("Bullet"), {0.0f, 1.6f, 20.0f}, identityRotation());
    round.getComponent<AS_Bullet>()->ForceShoot = 0.0f;
    frames(1);
    ASSERT_FALSE(Hit_BodyState::hitbody);
    round.transform().setPosition({10.0f, 1.6f, 20.0f});
    frames(1);
    EXPECT_EQ(Hit_BodyState::hitbody, GetParam().hit);
}

INSTANTIATE_TEST_SUITE_P(Sideways, BulletTurnTest,
                         ::testing::Values(TurnCase{"OnThePathFlown", {5.0f, 1.6f, 20.0f}, true},
                                           TurnCase{"AheadOfTheNewPlace", {10.0f, 1.6f, 35.0f}, true},
                                           TurnCase{"BeyondTheReach", {10.0f, 1.6f, 45.0f}, false}),
                         testing::CaseName{});

}  // namespace
}  // namespace tl::testing
