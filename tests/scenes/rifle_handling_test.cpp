// The seven rifles as the levels place them: what the shop advertises is what the rig does, and dearer handles better.
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/match_state.hpp"
#include "core/rifle_catalogue.hpp"
#include "platform/animation/clip_player.hpp"
#include "platform/physics/rigid_body.hpp"
#include "platform/physics/terrain_collider.hpp"
#include "platform/scene/engine.hpp"
#include "platform/state/shared_state.hpp"
#include "rig/gun.hpp"
#include "rig/look_controller.hpp"
#include "rig/weapon_holder.hpp"
#include "scenes/player_rig.hpp"

namespace tl::testing {
namespace {

// Puts each rifle in turn into a real player rig, works it and records figures for zoom, sway,
// bolt, reload, bullet and magazine. The measuring runs once for the whole suite, and the tests
// then only read the stored results, comparing them with the shop's catalogue and with the next
// cheaper rifle. A measure that fails leaves zero or a negative number instead of stopping the
// suite; the last test turns such values into failures, because a negative time would otherwise
// win a comparison for being smaller.
constexpr float kFrame = 1.0f / 60.0f;
constexpr float kUnzoomedFov = 60.0f;

/// Magnification of a field of view over the unzoomed 60° view.
float magnificationOf(float fov) {
    // The ratio of the half-angle tangents, not of the angles: 60° gives 1, and 30° gives 0.577 /
    // 0.268, about 2.15 rather than 2. The angle must lie above 0° and below 180°.
    return std::tan(kUnzoomedFov * 0.5f * kDegToRad) / std::tan(fov * 0.5f * kDegToRad);
}

/// What one rifle does in the player's hands, measured on the rig.
struct Measured {
    std::vector<float> magnifications;
    // Becomes -1 when the look controller does not use the gun's figure.
    float sway = 0.0f;
    /// From a shot until the next bolt cycle has chambered the rifle's rounds.
    double cycleSeconds = 0.0;
    /// From an empty magazine until the rifle is ready again.
    double reloadSeconds = 0.0;
    // Stays 0 when no flying bullet was found.
    float bulletSpeed = 0.0f;
    int shotsPerMagazine = 0;
    /// The zoom steps seen through the scope while pressing the zoom button, in order.
    std::vector<int> stepsSeen;
    bool backToHip = false;
};

class RifleRig {
public:
    // Preferences go in before the load, so that the rig comes up with the wanted rifle. The load
    // is checked with EXPECT because a constructor cannot use the fatal ASSERT form.
    explicit RifleRig(int number) {
        SharedStateRegistry::instance().resetAll();
        engine.prefs().setInt("Gun", number);
        engine.prefs().setInt("FX", 1);
        engine.scenes().add("Range", 0, [](Scene& scene) {
            SceneObject& ground = scene.createObject("Terrain");
            ground.transform().setPosition({-200.0f, 0.0f, -200.0f});
            ground.addComponent<TerrainCollider>().setHeights(2, {400.0f, 400.0f}, {0.0f, 0.0f, 0.0f, 0.0f});
            placePlayerRig(scene, Vec3(0.0f));
        });
        EXPECT_TRUE(engine.loadSceneNow("Range"));
        GUI_ControllerState::gameover = false;
        frames(1);
    }
    ~RifleRig() { SharedStateRegistry::instance().resetAll(); }

    void frames(int count) {
        for (int i = 0; i < count; ++i) engine.frame(kFrame);
    }
    Gun& gun() { return *engine.scene().find("Player")->getComponent<GunHanddle>()->CurrentGun.get(); }
    FPSController& look() { return *engine.scene().find("Player")->getComponent<FPSController>(); }

    /// Frames until `done` holds, as seconds; -1 after `limit` seconds.
    template <class Done>
    double secondsUntil(Done done, double limit = 5.0) {
        // Tests before stepping, so a condition that already holds gives 0 and no frame runs. The
        // default limit is about 300 frames.
        for (int i = 0; i < static_cast<int>(limit / kFrame); ++i) {
            if (done()) return i * kFrame;
            engine.frame(kFrame);
        }
        return -1.0;
    }

    // The point is the rect's centre: 10 + 180 / 2 and 384 + 200 / 2. No screen size is set by
    // this class, so the tap relies on the engine's default being the design size.
    void tapZoomButton() {
        // The zoom button (10, 384, 180, 200) of the 1024 × 768 design, on a screen of that size.
        const Vec2 centre{100.0f, 484.0f};
        engine.input().pointerDown(1, centre);
        engine.frame(kFrame);
        engine.input().pointerUp(1, centre);
        engine.frame(kFrame);
    }

    // Takes the first active object named Bullet that has a body, so call it within a few frames
    // of a shot, while the bullet still flies.
    float flyingBulletSpeed() {
        for (const auto& object : engine.scene().objects()) {
            if (object->name() != "Bullet" || !object->activeSelf()) continue;
            if (const RigidBody* body = object->getComponent<RigidBody>()) return glm::length(body->velocity());
        }
        return 0.0f;
    }

    Engine engine;
};

// The steps depend on each other: the scope has to be off again before the sway is compared, and
// the bullet's speed is read before waiting for the bolt.
Measured measure(int number) {
    RifleRig rig(number);
    Measured m;
    Gun& g = rig.gun();
    for (float fov : g.ZoomFOVLists) m.magnifications.push_back(magnificationOf(fov));
    m.sway = g.SwayNoise;

    // Every press of the zoom button, until the scope is off again.
    for (size_t press = 0; press <= g.ZoomFOVLists.size(); ++press) {
        rig.tapZoomButton();
        // There is one press more than there are steps. With three steps the four presses should
        // record 0, 1, 2 and then nothing, because the last one leaves the scope.
        if (g.Zooming) m.stepsSeen.push_back(g.IndexZoom);
    }
    m.backToHip = !g.Zooming;
    // Two seconds for the look controller to settle at the hip before its noise is compared with
    // the gun's.
    rig.frames(120);
    if (std::fabs(rig.look().noiseX - g.SwayNoise) > 1e-6f) m.sway = -1.0f;

    rig.frames(30);
    g.Shoot();
    rig.frames(2);
    m.bulletSpeed = rig.flyingBulletSpeed();
    const int capacity = Gun::roundsPerBolt(number, 0);
    // The two frames already spent on the bullet are added back. On a timeout the sum is still
    // negative, about -0.97.
    m.cycleSeconds = rig.secondsUntil([&] { return g.gunState == Gun::kReady && g.AmmoIn == capacity; }) + 2 * kFrame;

    // Calculated rather than fired: a clip of 5 with 2 rounds a bolt would count as 10 shots.
    m.shotsPerMagazine = g.ClipSize * capacity;
    // Both counts are emptied, so the wait below cannot end on its first check with the old clip
    // still full.
    g.AmmoIn = 0;
    g.Clip = 0;
    m.reloadSeconds = rig.secondsUntil([&] { return g.gunState == Gun::kReady && g.Clip == g.ClipSize; });
    return m;
}

class RifleHandlingTest : public ::testing::Test {
protected:
    // Runs once per suite because each rifle needs several simulated seconds. Results are stored
    // in rifle order.
    static void SetUpTestSuite() {
        for (int number = 1; number <= kRifleCount; ++number) measured_.push_back(measure(number));
    }
    // Emptied so that a repeated run in the same process starts again at index 0.
    static void TearDownTestSuite() { measured_.clear(); }
    // Rifles count from 1 and the vector from 0; the number must lie in 1 to kRifleCount.
    static const Measured& of(int number) { return measured_[static_cast<size_t>(number - 1)]; }

    static std::vector<Measured> measured_;
};

std::vector<Measured> RifleHandlingTest::measured_;

TEST_F(RifleHandlingTest, TheDeepestStepIsTheMagnificationTheShopAdvertises) {
    for (const RifleRecord& r : rifles()) {
        const Measured& m = of(r.number);
        // Fatal, because step 2 needs three entries and the calls to back and front below need a
        // non-empty list.
        ASSERT_GE(m.magnifications.size(), 3u) << r.name << ": taking the rifle out selects step 2";
        // std::stof reads the leading number and ignores text after it, so a label such as 8x
        // would give 8.
        EXPECT_NEAR(m.magnifications.back(), std::stof(std::string(r.zoomLabel)), 1e-3f) << r.name;
        for (size_t i = 1; i < m.magnifications.size(); ++i) {
            EXPECT_GT(m.magnifications[i], m.magnifications[i - 1]) << r.name << " step " << i;
        }
        EXPECT_GT(m.magnifications.front(), 1.0f) << r.name << ": the first step already magnifies";
    }
}

TEST_F(RifleHandlingTest, EachBoltCycleChambersTheCapacityTheShopAdvertises) {
    for (const RifleRecord& r : rifles()) {
        // Ties three sources together: the printed label, the catalogue's number and the gun's own
        // rule.
        EXPECT_EQ(Gun::roundsPerBolt(r.number, 0), std::stoi(std::string(r.capacityLabel))) << r.name;
        EXPECT_EQ(r.capacity, Gun::roundsPerBolt(r.number, 0)) << r.name;
    }
}

TEST_F(RifleHandlingTest, TheZoomButtonReachesEveryStepInTurnAndReturnsToTheHip) {
    for (int number = 1; number <= kRifleCount; ++number) {
        const Measured& m = of(number);
        std::vector<int> all;
        for (int step = 0; step < static_cast<int>(m.magnifications.size()); ++step) all.push_back(step);
        EXPECT_EQ(m.stepsSeen, all) << "rifle " << number;
        EXPECT_TRUE(m.backToHip) << "rifle " << number;
    }
}

TEST_F(RifleHandlingTest, ADearerRifleHandlesBetterInEveryRespect) {
    // Compares neighbours only; as each comparison is strict, the order carries over to every pair
    // of rifles.
    for (int number = 2; number <= kRifleCount; ++number) {
        const Measured& cheaper = of(number - 1);
        const Measured& dearer = of(number);
        EXPECT_GT(rifle(number)->price, rifle(number - 1)->price) << number;
        EXPECT_GT(dearer.magnifications.back(), cheaper.magnifications.back()) << "deeper scope, rifle " << number;
        EXPECT_LT(dearer.sway, cheaper.sway) << "steadier sway, rifle " << number;
        // Through its own deepest step too, where a deeper scope magnifies the sway.
        EXPECT_LT(dearer.sway * dearer.magnifications.back(), cheaper.sway * cheaper.magnifications.back())
            << "steadier through the scope, rifle " << number;
        EXPECT_LT(dearer.cycleSeconds, cheaper.cycleSeconds) << "quicker bolt, rifle " << number;
        EXPECT_LT(dearer.reloadSeconds, cheaper.reloadSeconds) << "quicker reload, rifle " << number;
        EXPECT_GT(dearer.bulletSpeed, cheaper.bulletSpeed) << "faster bullet, rifle " << number;
        EXPECT_GT(dearer.shotsPerMagazine, cheaper.shotsPerMagazine) << "bigger magazine, rifle " << number;
    }
}

TEST_F(RifleHandlingTest, TheMeasuresAreReal) {
    // Guards the comparisons above against a measure that never happened.
    for (int number = 1; number <= kRifleCount; ++number) {
        const Measured& m = of(number);
        // Catches the -1 left by a sway mismatch, which would otherwise pass as the steadiest
        // rifle.
        EXPECT_GT(m.sway, 0.0f) << "the look controller sways by the gun's figure, rifle " << number;
        // These floors also reject the negative results of a wait that timed out.
        EXPECT_GT(m.cycleSeconds, 0.3) << number;
        EXPECT_GT(m.reloadSeconds, 0.5) << number;
        EXPECT_GT(m.bulletSpeed, 50.0f) << number;
    }
}

}  // namespace
}  // namespace tl::testing
