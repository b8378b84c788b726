// Rifles: equipping the stored one, zoom steps, fire rate, cool-down and bolt timing, rounds per bolt, reloads.
#include <cmath>

#include "rig/rig_fixture.hpp"

namespace tl::testing {
namespace {

// Equips one of the seven rifles, drives it through the holder, the zoom button or the Gun itself,
// and checks its state, timing and ammunition. equip() or an equivalent load comes first, since
// the weapon number has to be stored before the scene loads. Time advances only through frames
// that the tests run, so shot times and clip lengths can be compared to within a frame or so.
// Several tests write the Gun's fields directly to reach a state without playing up to it.
class GunTest : public RigFixture {
protected:
    void equip(int weapon) {
        engine.prefs().setInt("Gun", weapon);
        load();
        frames(1);
    }
    Gun* current() { return holder().CurrentGun.get(); }
    /// Asks for a shot and reports whether a bullet left the barrel (it appears at the next frame).
    bool shoot() {
        // No frame runs between the two counts, so a difference can only come from this call to
        // Shoot.
        const int before = spawnedSoFar();
        holder().Shoot();
        return spawnedSoFar() > before;
    }
    /// Holding the fire button: when each shot leaves, in game time from the first frame held.
    std::vector<double> shotTimesWhileHeld(double seconds) {
        std::vector<double> times;
        const double start = engine.time().time;
        for (int i = 0; i < static_cast<int>(seconds * 60.0); ++i) {
            // The time is taken before the frame advances, so a shot on the first pass counts as 0
            // and later ones are exact to one frame.
            if (shoot()) times.push_back(engine.time().time - start);
            engine.frame(kFrame);
        }
        return times;
    }
    // Counts the active bullets present now, not a running total: a round that leaves the scene
    // lowers it. It is therefore only good for comparing before and after within one step. The
    // active check keeps an inactive template out.
    int spawnedSoFar() {
        int count = 0;
        for (const auto& object : engine.scene().objects()) count += object->name() == "Bullet" && object->activeSelf();
        return count;
    }
};

TEST_F(GunTest, TheStoredWeaponNumberPicksTheRifle) {
    struct Case {
        int stored;
        const char* equipped;  // nullptr: none
    };
    const Case cases[] = {{3, "Rifle3"}, {1, "Rifle1"}, {7, "Rifle7"}, {0, nullptr},
                          {8, nullptr},  {9, nullptr},  {-2, nullptr}};
    for (const Case& c : cases) {
        // The test framework calls SetUp once per test, so the loop calls it again before each
        // case.
        SetUp();
        equip(c.stored);
        Gun* g = current();
        if (!c.equipped) {
            EXPECT_EQ(g, nullptr) << c.stored;
            holder().Shoot();  // ignored without a gun
            continue;
        }
        ASSERT_NE(g, nullptr) << c.stored;
        EXPECT_EQ(g->object().name(), c.equipped);
        EXPECT_TRUE(g->Active);
        EXPECT_TRUE(g->object().activeSelf());
        // Stored numbers start at 1 and GunIndex at 0: a stored 3 gives index 2. Numbers outside 1
        // to 7 equip nothing.
        EXPECT_EQ(holder().GunIndex, c.stored - 1);
        for (int n = 1; n <= 7; ++n) {
            if (n != c.stored) {
                EXPECT_FALSE(gun(n).object().activeInHierarchy()) << n;
            }
        }
    }
}

TEST_F(GunTest, TakingTheGunOutDropsItAndTheBobRaisesItBack) {
    equip(3);
    const Vec3 rest = current()->positionTemp;
    EXPECT_NEAR(rest.y, 0.3f, 1e-6f);
    // Just after equipping, the rifle hangs one unit under its rest height: 0.3 - 1.0 = -0.7.
    EXPECT_NEAR(current()->transform().localPosition().y, rest.y - 1.0f, 1e-3f);
    seconds(3.0);
    EXPECT_NEAR(current()->transform().localPosition().y, rest.y, 0.05f);
}

TEST_F(GunTest, ZoomStepsStopAtBothEndsOfTheList) {
    equip(1);
    Gun& g = *current();
    EXPECT_EQ(g.IndexZoom, Gun::kActivatedZoomStep);
    struct Case {
        int delta;
        int expected;
    };
    // The list has five steps, 0..4.
    const Case cases[] = {{1, 3}, {1, 4}, {1, 4}, {5, 4}, {0, 3}, {-1, 2}, {-3, 1}, {-1, 0}, {-1, 0}, {1, 1}};
    for (const Case& c : cases) {
        g.ZoomDelta(c.delta);
        EXPECT_EQ(g.IndexZoom, c.expected) << c.delta;
    }
    // With the gun put away the index stays at 1, where an active gun would go to 2.
    g.Active = false;
    g.ZoomDelta(1);
    EXPECT_EQ(g.IndexZoom, 1);
}

TEST_F(GunTest, TheZoomButtonStepsThroughEveryScopeStepAndBackToTheHip) {
    equip(1);
    struct Case {
        bool zooming;
        int step;
    };
    // The fixture's list has five steps, 0..4: one press each, then the hip view, then round again.
    const Case presses[] = {{true, 0}, {true, 1}, {true, 2}, {true, 3}, {true, 4}, {false, 0}, {true, 0}};
    for (const Case& c : presses) {
        tap(kZoomButton);
        EXPECT_EQ(current()->Zooming, c.zooming);
        EXPECT_EQ(current()->IndexZoom, c.step);
    }
    EXPECT_EQ(engine.prefs().getInt("Zoom"), 1);
}

TEST_F(GunTest, AZoomCycleOfAPutAwayGunDoesNothing) {
    equip(1);
    Gun& g = *current();
    g.Active = false;
    g.ZoomCycle();
    EXPECT_FALSE(g.Zooming);
    EXPECT_EQ(g.IndexZoom, Gun::kActivatedZoomStep);
}

TEST_F(GunTest, TheGunHandsItsSwayToTheLookController) {
    equip(1);
    current()->SwayNoise = 0.03f;
    frames(1);
    EXPECT_FLOAT_EQ(look().noiseX, 0.03f);
    EXPECT_FLOAT_EQ(look().noiseY, 0.03f);
}

TEST_F(GunTest, ZoomingEasesTheViewToTheStepAndBack) {
    equip(1);
    holder().Zoom();
    frames(1);
    // The first frame covers a tenth of the gap: 60 + (30 - 60) / 10 = 57 degrees.
    EXPECT_NEAR(camera().fieldOfView, 60.0f + (30.0f - 60.0f) / 10.0f, 1e-4f);
    seconds(2.0);
    EXPECT_NEAR(camera().fieldOfView, 30.0f, 0.01f);
    // Sensitivity follows the step's field of view over the unzoomed one; the sway shows through the scope only.
    EXPECT_NEAR(current()->MouseSensitiveZoom, 1.0f * 30.0f / 60.0f, 1e-6f);
    EXPECT_NEAR(look().sensitivityXMult, current()->MouseSensitiveZoom, 1e-6f);
    EXPECT_TRUE(look().Noise);
    EXPECT_FALSE(look().GunView->enabled());
    // A second Zoom call leaves the scope, and the view eases back to 60 degrees.
    holder().Zoom();
    seconds(2.0);
    EXPECT_NEAR(camera().fieldOfView, 60.0f, 0.01f);
    EXPECT_FALSE(look().Noise);
    EXPECT_TRUE(look().GunView->enabled());
}

TEST_F(GunTest, ASecondShotDuringTheCoolDownFiresNothing) {
    equip(2);
    seconds(0.5);
    ASSERT_TRUE(shoot());
    EXPECT_EQ(current()->gunState, Gun::kCoolingDown);
    EXPECT_FLOAT_EQ(look().stunY, 10.0f);
    frames(6);
    EXPECT_FALSE(shoot());
    seconds(0.5);
    // Six frames and half a second put this try about 0.6 s after the shot.
    EXPECT_FALSE(shoot());
}

TEST_F(GunTest, AShotExactlyFireRateAfterTheLastIsRefused) {
    equip(1);
    Gun& g = *current();
    g.SemiAuto = true;  // no cool-down: only the fire rate holds it back
    seconds(0.5);
    ASSERT_TRUE(shoot());
    // Moves the last shot back by exactly FireRate. The comparison is strict, so the shot is
    // refused until one more millisecond has passed.
    g.timefire = static_cast<float>(engine.time().time) - g.FireRate;
    EXPECT_FALSE(shoot());
    g.timefire -= 0.001f;
    EXPECT_TRUE(shoot());
}

TEST_F(GunTest, WeaponOneFiresOncePerCoolDownPlusBoltCycle) {
    equip(1);
    seconds(0.5);
    const auto times = shotTimesWhileHeld(4.0);
    ASSERT_GE(times.size(), 3u);
    // Cool-down 0.8 s, then the bolt clip runs until 90% of its 0.6 s: 0.54 s, give or take a frame each.
    const double period = times[1] - times[0];
    EXPECT_NEAR(period, 0.8 + 0.9 * kBoltClip, 3.0 / 60.0);
    EXPECT_NEAR(times[2] - times[1], period, 1.5 / 60.0);
    // At 1.34 s a cycle the shots fall near 0, 1.34 and 2.68 s, and the next is due just after the
    // 4 s are up, so the chamber ends empty.
    EXPECT_EQ(current()->AmmoIn, 0);
}

TEST_F(GunTest, WeaponSevenFiresTenShotsBetweenBoltCycles) {
    equip(7);
    // A chamber of ten lets the first ten shots go without a bolt cycle between them.
    current()->AmmoIn = 10;
    seconds(0.5);
    const auto times = shotTimesWhileHeld(10.0);
    ASSERT_GE(times.size(), 11u);
    for (int i = 1; i < 10; ++i) EXPECT_NEAR(times[i] - times[i - 1], 0.8, 1.5 / 60.0) << i;
    // Nine gaps of 0.8 s and one bolt cycle put the eleventh shot near 8.5 s, inside the 10 s
    // held. Half the clip length is enough to show that a cycle came between.
    EXPECT_GT(times[10] - times[9], 0.8 + 0.5 * kBoltClip);
}

TEST_F(GunTest, EachBoltCycleChambersTheWeaponsRounds) {
    struct Case {
        int weapon;
        int rounds;
    };
    const Case cases[] = {{1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 8}, {6, 6}, {7, 10}};
    for (const Case& c : cases) {
        SetUp();
        equip(c.weapon);
        Gun& g = *current();
        // An empty chamber starts the bolt cycle by itself, with no shot needed.
        g.AmmoIn = 0;
        const int clip = g.Clip;
        seconds(1.0);
        EXPECT_EQ(g.gunState, Gun::kReady) << c.weapon;
        EXPECT_EQ(g.AmmoIn, c.rounds) << c.weapon;
        // A bolt cycle takes one from Clip however many rounds it chambers: weapon 5 gains 8 and
        // still pays 1.
        EXPECT_EQ(g.Clip, clip - 1) << c.weapon;
    }
    // For a number outside 1 to 7 the second argument comes back unchanged.
    EXPECT_EQ(Gun::roundsPerBolt(8, 5), 5);
    EXPECT_EQ(Gun::roundsPerBolt(0, 2), 2);
}

TEST_F(GunTest, TheBoltThrowsTheSpentShellOutToTheRightPartWayThrough) {
    // Loads by hand instead of through equip(), because the shell and its port must be wired to
    // the Gun while the scene is built.
    engine.prefs().setInt("Gun", 1);
    load([](Scene& scene) {
        SceneObject& shell = scene.createObject("Shell");
        shell.addComponent<RigidBody>().mass = 0.01f;
        // The template stays inactive, so shells() finds only the copies thrown out.
        shell.setActive(false);
        SceneObject* rifle = scene.findIncludingInactive("Rifle1");
        SceneObject& port = scene.createObject("ShellSpawn", &rifle->transform());
        Gun& g = *rifle->getComponent<Gun>();
        g.Shell = &shell;
        g.ShellSpawn = &port;
    });
    seconds(0.5);
    ASSERT_TRUE(shoot());
    auto shells = [&] {
        std::vector<SceneObject*> found;
        for (const auto& object : engine.scene().objects()) {
            if (object->name() == "Shell" && object->activeSelf()) found.push_back(object.get());
        }
        return found;
    };
    // Cool-down plus a fifth of the bolt clip: still too early for the shell. The further 0.3
    // below brings the clip to about half, by which time it must be out.
    seconds(0.8 + 0.2 * kBoltClip);
    EXPECT_TRUE(shells().empty());
    EXPECT_FALSE(current()->boltout);
    seconds(0.3 * kBoltClip);
    ASSERT_EQ(shells().size(), 1u);
    EXPECT_TRUE(current()->boltout);
    const Vec3 start = shells()[0]->transform().position();
    seconds(0.5);
    const Vec3 flown = shells()[0]->transform().position() - start;
    // Only the part of the flight along the port's right axis is checked, so falling does not
    // count for or against it.
    EXPECT_GT(glm::dot(flown, current()->ShellSpawn->transform().right()), 0.1f);
    EXPECT_TRUE(std::isfinite(glm::length(flown)));
    seconds(5.0);
    // About 5.5 s after it was thrown the shell must be gone, so spent shells do not pile up.
    EXPECT_TRUE(shells().empty());
}

TEST_F(GunTest, ReloadRefillsAFullMagazineFromTheReserve) {
    equip(1);
    Gun& g = *current();
    // With infinite ammunition off, the reload has to draw on AmmoPack.
    g.InfinityAmmo = false;
    g.Clip = 12;
    g.AmmoPack = 90;
    g.Zooming = true;
    holder().Reload();
    // The call only records the request; the next frame starts the reload and drops the zoom.
    EXPECT_EQ(g.gunState, Gun::kReloadRequested);
    frames(1);
    EXPECT_EQ(g.gunState, Gun::kReloading);
    EXPECT_FALSE(g.Zooming);
    seconds(kReloadClip + 0.1);
    EXPECT_EQ(g.gunState, Gun::kReady);
    EXPECT_EQ(g.Clip, 30);
    // A whole magazine of 30 leaves the reserve, not the 18 that were missing: 90 - 30 = 60, and
    // the 12 left in the old magazine are lost.
    EXPECT_EQ(g.AmmoPack, 60);
}

TEST_F(GunTest, AShortReserveFillsWhatItCanAndThenTheGunWaits) {
    equip(1);
    Gun& g = *current();
    g.InfinityAmmo = false;
    g.Clip = 0;
    g.AmmoPack = 20;
    g.Reload();
    seconds(kReloadClip + 0.1);
    EXPECT_EQ(g.Clip, 20);
    EXPECT_EQ(g.AmmoPack, 0);
    g.Reload();
    seconds(2.0);
    // With the reserve at 0 the request is never served. The gun stays in this state and cannot
    // fire.
    EXPECT_EQ(g.gunState, Gun::kReloadRequested);
    seconds(1.0);
    EXPECT_FALSE(shoot());
}

TEST_F(GunTest, AReloadRequestOutsideTheReadyStateIsIgnored) {
    equip(1);
    seconds(0.5);
    ASSERT_TRUE(shoot());
    holder().Reload();
    EXPECT_EQ(current()->gunState, Gun::kCoolingDown);
}

TEST_F(GunTest, InfiniteAmmunitionReloadsWithoutTouchingTheReserve) {
    equip(1);
    Gun& g = *current();
    g.Clip = 0;
    g.AmmoIn = 0;
    frames(2);
    EXPECT_EQ(g.gunState, Gun::kReloading);  // empty chamber and magazine: straight to a reload
    // Steps frame by frame to stop as soon as the reload ends, before the bolt cycle takes a round
    // from Clip. The limit of 120 frames keeps a stuck reload from looping for ever.
    for (int i = 0; i < 120 && g.gunState == Gun::kReloading; ++i) frames(1);
    EXPECT_EQ(g.Clip, 30);
    EXPECT_EQ(g.AmmoPack, 90);
    // The chamber is still empty, so a bolt cycle follows at once.
    frames(1);
    EXPECT_EQ(g.gunState, Gun::kBoltCycle);
    EXPECT_EQ(g.Clip, 29);
}

TEST_F(GunTest, SoundsSlowDownWithTimeButNotBelowHalf) {
    equip(1);
    struct Case {
        float timeScale;
        float pitch;
    };
    // The pitch is the larger of the time scale and 0.5, so 0.2 is raised to 0.5 while 0.7 passes
    // through.
    for (const Case& c : {Case{0.2f, 0.5f}, Case{0.7f, 0.7f}, Case{1.0f, 1.0f}}) {
        engine.time().timeScale = c.timeScale;
        frames(1);
        EXPECT_FLOAT_EQ(current()->audiosource->pitch, c.pitch) << c.timeScale;
    }
}

TEST_F(GunTest, TheShotLeavesFromTheViewCentreAlongTheView) {
    equip(1);
    // Turns the view off its starting direction, so a shot fired along a fixed axis would fail the
    // checks below.
    look().rotationXtemp = 30.0f;
    frames(1);
    seconds(0.5);
    ASSERT_TRUE(shoot());
    SceneObject* round = nullptr;
    for (const auto& object : engine.scene().objects()) {
        if (object->name() == "Bullet" && object->activeSelf()) round = object.get();
    }
    ASSERT_NE(round, nullptr);
    const Transform& view = camera().transform();
    // No frame has run since the shot, so the round is still at its starting point, 0.1 ahead of
    // the camera.
    EXPECT_LT(glm::distance(round->transform().position(), view.position() + view.forward() * 0.1f), 1e-4f);
    // A dot product of 0.99999 allows about a quarter of a degree between the two directions.
    EXPECT_GT(glm::dot(round->transform().forward(), view.forward()), 0.99999f);
}

}  // namespace
}  // namespace tl::testing
