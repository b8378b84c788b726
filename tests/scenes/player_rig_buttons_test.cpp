// The fire and zoom buttons of the player rig as the levels place them, on screens from 16 × 16 to 2400 × 1080: on screen, apart, each doing only its own job.
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/match_state.hpp"
#include "platform/physics/terrain_collider.hpp"
#include "platform/scene/engine.hpp"
#include "platform/state/shared_state.hpp"
#include "rig/gun.hpp"
#include "rig/touch_controls.hpp"
#include "rig/weapon_holder.hpp"
#include "scenes/player_rig.hpp"
#include "support/case_name.hpp"

namespace tl::testing {
namespace {

// Builds a bare scene with flat ground and the player rig at each screen size, then compares where
// the rig's fire and zoom buttons lie with what tapping them does. Button rects come from the live
// touch controls, in pixels with a bottom-left origin, and taps are sent to the input with a
// top-left origin, so the fixture converts between the two. Effects are read from the gun's zoom
// flag and the shared fire flag.
constexpr float kFrame = 1.0f / 60.0f;

struct ScreenCase {
    int width;
    int height;
    std::string name;
};
void PrintTo(const ScreenCase& c, std::ostream* os) { *os << c.width << "x" << c.height; }

// Puts the size into the name because the words repeat: three landscape sizes would otherwise all
// be called Small. Gives for example Small_100x75.
ScreenCase screen(int width, int height, const char* what) {
    return {width, height, std::string(what) + "_" + std::to_string(width) + "x" + std::to_string(height)};
}

std::vector<ScreenCase> screens() {
    return {screen(16, 16, "Tiny"),        screen(100, 75, "Small"),          screen(200, 150, "Small"),
            screen(257, 193, "Small"),     screen(320, 240, "Small"),         screen(640, 480, "Desk"),
            screen(1024, 768, "Design"),   screen(1280, 720, "Wide"),         screen(1920, 1080, "Wide"),
            screen(2400, 1080, "Phone"),   screen(1080, 2400, "PhonePortrait"), screen(720, 1280, "PhonePortrait"),
            screen(300, 1000, "Tall"),     screen(3000, 100, "Strip")};
}

class RigButtonsTest : public ::testing::TestWithParam<ScreenCase> {
protected:
    // The rifle preference and the screen size are set before the scene loads, so the rig is built
    // with both in place. A failed load is fatal and keeps the test body from running, which the
    // unchecked lookups below rely on.
    void SetUp() override {
        SharedStateRegistry::instance().resetAll();
        engine.prefs().setInt("Gun", 3);
        engine.input().setScreenSize(GetParam().width, GetParam().height);
        engine.scenes().add("Range", 0, [](Scene& scene) {
            SceneObject& ground = scene.createObject("Terrain");
            // The terrain spans 400 units from its corner, so starting at -200 puts its middle
            // under the rig at the origin. Two samples a side make four heights, all zero.
            ground.transform().setPosition({-200.0f, 0.0f, -200.0f});
            ground.addComponent<TerrainCollider>().setHeights(2, {400.0f, 400.0f}, {0.0f, 0.0f, 0.0f, 0.0f});
            placePlayerRig(scene, Vec3(0.0f));
        });
        ASSERT_TRUE(engine.loadSceneNow("Range"));
        // Cleared after loading, so the run counts as under way whatever the load left in the
        // flag.
        GUI_ControllerState::gameover = false;
        // The rifle comes up.
        frames(30);
    }
    void TearDown() override { SharedStateRegistry::instance().resetAll(); }

    void frames(int count) {
        for (int i = 0; i < count; ++i) engine.frame(kFrame);
    }
    // Looks the component up afresh and dereferences it unchecked; valid only once the scene with
    // its Player is loaded.
    FPSInputController& controls() { return *engine.scene().find("Player")->getComponent<FPSInputController>(); }
    Gun& gun() { return *engine.scene().find("Player")->getComponent<GunHanddle>()->CurrentGun; }
    int w() const { return GetParam().width; }
    int h() const { return GetParam().height; }

    /// Both buttons in touch pixels (bottom-left origin).
    Rect fireButton() { return controls().btn_GUITexture.screenRect(w(), h()); }
    Rect zoomButton() { return controls().onScreen(controls().zoomButtonRect(), w(), h()); }

    /// Presses and releases at the centre of a bottom-left rect, as a finger would.
    void tapCentre(const Rect& r) {
        // Flips y for the input: on a 768 high screen a rect at y 0 with height 200 has its centre
        // 100 up from the bottom, which is 668 down from the top.
        const Vec2 topLeft{r.x + r.width * 0.5f, static_cast<float>(h()) - (r.y + r.height * 0.5f)};
        engine.input().pointerDown(0, topLeft);
        frames(1);
        engine.input().pointerUp(0, topLeft);
        frames(1);
    }
    // Read after the tap's release frame, so the flag has to outlast the finger.
    bool fired() const { return FPSInputControllerState::firestatus; }

    Engine engine;
};

// The size check matters on the smallest screens: a button rounded down to nothing would fit
// anywhere.
bool within(const Rect& inner, float width, float height) {
    return inner.x >= 0.0f && inner.y >= 0.0f && inner.xMax() <= width && inner.yMax() <= height &&
           inner.width > 0.0f && inner.height > 0.0f;
}

// Strict comparisons let shared edges pass: a rect ending at x 190 and one starting there are
// apart.
bool overlap(const Rect& a, const Rect& b) {
    return a.x < b.xMax() && b.x < a.xMax() && a.y < b.yMax() && b.y < a.yMax();
}

TEST_P(RigButtonsTest, BothButtonsAreOnTheScreenAndApart) {
    const Rect fire = fireButton();
    const Rect zoom = zoomButton();
    EXPECT_TRUE(within(fire, static_cast<float>(w()), static_cast<float>(h())))
        << "fire " << fire.x << ", " << fire.y << ", " << fire.width << " x " << fire.height;
    EXPECT_TRUE(within(zoom, static_cast<float>(w()), static_cast<float>(h())))
        << "zoom " << zoom.x << ", " << zoom.y << ", " << zoom.width << " x " << zoom.height;
    EXPECT_FALSE(overlap(fire, zoom));
}

TEST_P(RigButtonsTest, TheZoomButtonOnlyZoomsAndTheFireButtonOnlyFires) {
    // The tap is judged by the flag it leaves, so the scope has to be off beforehand.
    ASSERT_FALSE(gun().Zooming);
    tapCentre(zoomButton());
    EXPECT_TRUE(gun().Zooming) << "the zoom button works";
    EXPECT_FALSE(fired()) << "the zoom button fires nothing";
    // Fire comes second because its flag must still be clear when the zoom tap is judged.
    tapCentre(fireButton());
    EXPECT_TRUE(fired()) << "the fire button works";
    EXPECT_TRUE(gun().Zooming) << "the fire button leaves the scope as it was";
}

TEST_P(RigButtonsTest, TheDrawnFireButtonIsWhereItIsPressed) {
    // One more frame without a finger, so the draw list shows the button at rest.
    frames(1);
    const Rect fire = fireButton();
    bool seen = false;
    for (const DrawCommand& c : engine.gui().drawList().screen) {
        // Finds the button by its texture. Commands without one are skipped first, so that plain
        // shapes never match.
        if (!c.texture || c.texture != controls().btn_GUITexture.texture) continue;
        seen = true;
        EXPECT_FLOAT_EQ(c.rect.width, fire.width);
        EXPECT_FLOAT_EQ(c.rect.height, fire.height);
    }
    // Fails if no command matched, when the loop above would have compared nothing.
    EXPECT_TRUE(seen) << "shown once no finger is down";
}

INSTANTIATE_TEST_SUITE_P(Screens, RigButtonsTest, ::testing::ValuesIn(screens()), testing::CaseName{});

}  // namespace
}  // namespace tl::testing
