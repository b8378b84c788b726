// The shot card: what it says of a hit (distance from the muzzle, zone, flight, rifle), when it shows, its fade, and its switch.
#include <optional>
#include <ostream>
#include <string>

#include <fmt/format.h>

#include "core/rifle_catalogue.hpp"
#include "rig/bullet_camera_fixture.hpp"
#include "support/case_name.hpp"

namespace tl::testing {
namespace {

// Loads a level with the bullet camera, fires real rounds at named targets and compares what the
// shot card recorded and drew with the scene itself. A fixture test loads first, then calls shoot,
// which aims, fires and waits for the landing; tests of the drawn card also step frames until the
// director lets the view go. The recorded shot and the visible card are checked separately, since
// a shot can be kept while the card stays hidden.
class ShotCardTest : public BulletCameraFixture {
protected:
    /// Fires at `zone` and runs until the round has landed; the muzzle is where the round set out.
    void shoot(const std::string& zone) {
        look().aimViewAt(*engine.scene().find(zone));
        frames(1);
        const Transform& view = camera().transform();
        // Read before Shoot, so that whatever the cinematic does to the camera cannot shift the
        // start of the measured distance.
        muzzle_ = view.position() + view.forward() * camera().nearClip;
        holder().Shoot();
        untilLanded();
    }
    // Finds the card by its style name, so a test must first set lineStyle.name to "cardLine" for
    // the answer to mean anything.
    bool cardDrawn() { return !engine.gui().drawList().findStyle("cardLine").empty(); }

    Vec3 muzzle_{0.0f};
};

TEST_F(ShotCardTest, AHeadShotTellsItsDistanceZoneFlightAndRifle) {
    loadWithCamera(kFastHit);
    shoot("StagHead");
    const std::optional<ShotCard::Shot>& shot = card().lastShot();
    ASSERT_TRUE(shot);
    const AS_BulletHiter& zone = *stagHead().getComponent<AS_BulletHiter>();
    // The offset is added along world axes; the stag's own rotation plays no part in it.
    const Vec3 hitPoint = stagHead().transform().position() + zone.PositionFocusOffset;
    const float measured = glm::distance(muzzle_, hitPoint);
    EXPECT_NEAR(shot->distance, measured, measured * 0.01f);
    EXPECT_EQ(shot->zone, "head");
    // Rifle 3's push of 500 for one 0.02 s step on the fixture's 0.05 round: 200 m/s.
    EXPECT_NEAR(shot->flight, measured / 200.0f, measured / 200.0f * 0.01f);
    EXPECT_EQ(ShotCard::rifleName(shot->rifle), std::string(rifle(3)->name));
}

TEST_F(ShotCardTest, TheFlightIsTheSameInSlowMotion) {
    loadWithCamera(kHitSlow);
    shoot("StagHead");
    ASSERT_TRUE(card().lastShot());
    // Copied out before the second load, after which card() answers for the new level.
    const float slowed = card().lastShot()->flight;
    loadWithCamera(kFastHit);
    shoot("StagHead");
    ASSERT_TRUE(card().lastShot());
    EXPECT_NEAR(card().lastShot()->flight, slowed, slowed * 0.01f) << "the round's speed, not how long the cinematic took";
}

TEST_F(ShotCardTest, ABodyShotSaysBody) {
    loadWithCamera(kFastHit);
    shoot("StagBody");
    ASSERT_TRUE(card().lastShot());
    EXPECT_EQ(card().lastShot()->zone, "body");
}

TEST_F(ShotCardTest, ItShowsOnceTheViewIsBackThenFadesOut) {
    loadWithCamera(kFastHit);
    card().lineStyle.name = "cardLine";
    shoot("StagHead");
    ASSERT_TRUE(director().InAction);
    EXPECT_FALSE(card().visible()) << "not over the cinematic";
    EXPECT_FALSE(cardDrawn());
    while (director().InAction) frames(1);
    frames(1);
    EXPECT_TRUE(card().visible());
    EXPECT_FLOAT_EQ(card().opacity(), 1.0f);
    EXPECT_TRUE(cardDrawn());
    const auto lines = engine.gui().drawList().findStyle("cardLine");
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].text, fmt::format("{:.1f} m", card().lastShot()->distance));
    // Brackets the fade: 2.6 s after the check above the card is partly transparent, and 0.5 s
    // later, at 3.1 s, it is gone.
    seconds(2.6);
    EXPECT_TRUE(card().visible());
    EXPECT_LT(card().opacity(), 1.0f);
    EXPECT_GT(card().opacity(), 0.0f);
    EXPECT_LT(engine.gui().drawList().findStyle("cardLine").front().textColor.a, 1.0f) << "drawn fading";
    seconds(0.5);
    EXPECT_FALSE(card().visible());
    EXPECT_FALSE(cardDrawn());
}

TEST_F(ShotCardTest, ThePausePanelHidesItAndItsTimeWaits) {
    loadWithCamera(kFastHit);
    card().lineStyle.name = "cardLine";
    shoot("StagHead");
    while (director().InAction) frames(1);
    frames(1);
    GUI_ControllerState::pause = true;
    engine.time().timeScale = 0.0f;
    // Longer than the 3.1 s or so that the card lasts, so a card that counted paused time would be
    // gone when the pause ends.
    seconds(5.0);
    EXPECT_FALSE(cardDrawn());
    GUI_ControllerState::pause = false;
    engine.time().timeScale = 1.0f;
    frames(1);
    EXPECT_TRUE(cardDrawn());
}

TEST_F(ShotCardTest, AMissShowsNoCard) {
    loadWithCamera(kFastHit, [](Scene& scene) { target(scene, "Rock", {-10.0f, 1.0f, 25.0f}, Vec3(2.0f)); });
    shoot("Rock");
    seconds(1.0);
    EXPECT_FALSE(card().lastShot());
    EXPECT_FALSE(card().visible());
}

// One state of the preference and the outcome it should give; an empty `stored` leaves the key
// unwritten, which tests the default.
struct SwitchCase {
    std::string name;
    std::optional<int> stored;
    bool shown;
};
void PrintTo(const SwitchCase& c, std::ostream* os) { *os << c.name; }

class ShotCardSwitch : public ShotCardTest, public ::testing::WithParamInterface<SwitchCase> {};

TEST_P(ShotCardSwitch, ThePreferenceSwitchesItAsTheOtherSettingsDo) {
    // Written before the level loads, so the card meets the value from its first frame.
    if (GetParam().stored) engine.prefs().setInt("ShotCard", *GetParam().stored);
    loadWithCamera(kFastHit);
    shoot("StagHead");
    while (director().InAction) frames(1);
    frames(1);
    EXPECT_EQ(card().visible(), GetParam().shown);
    ASSERT_TRUE(card().lastShot()) << "the figures are kept for the report either way";
}

INSTANTIATE_TEST_SUITE_P(Prefs, ShotCardSwitch,
                         ::testing::Values(SwitchCase{"AbsentIsOn", std::nullopt, true}, SwitchCase{"OneIsOn", 1, true},
                                           SwitchCase{"TwoIsOff", 2, false}),
                         testing::CaseName{});

// A shot at 17 m lands in about 20 ms: the card must not say it took no time at all.
TEST(ShotCardFlightText, ShortFlightsReadInMillisecondsLongOnesInSeconds) {
    struct Case {
        double seconds;
        const char* text;
    };
    // The unit is chosen after rounding: 0.9994 s gives 999 ms, while 0.9996 s would read 1000 ms
    // and so turns into 1.00 s. A negative time is held at zero.
    for (const Case& c : {Case{0.0, "0 ms in flight"}, Case{0.0213, "21 ms in flight"}, Case{0.28, "280 ms in flight"},
                          Case{0.9994, "999 ms in flight"}, Case{0.9996, "1.00 s in flight"},
                          Case{1.254, "1.25 s in flight"}, Case{-0.01, "0 ms in flight"}}) {
        EXPECT_EQ(ShotCard::flightText(c.seconds), c.text) << c.seconds;
    }
}

}  // namespace
}  // namespace tl::testing
