// Touch controls: the fire button and the shot alarm, the run's state, the drag count and aiming by drag.
#include "platform/state/shared_state.hpp"
#include "rig/weapon_button.hpp"
#include "rig/rig_fixture.hpp"

namespace tl::testing {
namespace {

// Feeds finger presses, moves and lifts into a running level and checks which of them fire, zoom
// or turn the view. Fingers are told apart by id: one that lands on a button asks for that
// button's action, while one that lands elsewhere can become the aiming finger, whose drag steers
// look() until it lifts. The run's state lies in static flags such as pause and gameover, which
// the tests set directly and which decide whether a press counts. SetUp stores the gun choice
// before loading, then lets the level run for half a second.
class ControlsTest : public RigFixture {
protected:
    void SetUp() override {
        RigFixture::SetUp();
        engine.prefs().setInt("Gun", 1);
        load();
        seconds(0.5);
    }
    // The texture's name stands for the button's look: "fire" when released, "fire_pressed" when
    // held.
    const std::string& buttonLook() { return controls().btn_GUITexture.texture->name; }
};

TEST_F(ControlsTest, TouchingTheFireButtonShootsAndRaisesTheShotAlarm) {
    down(kFireButton);
    EXPECT_EQ(bulletsInFlight(), 1);
    EXPECT_TRUE(FPSInputControllerState::firestatus);
    EXPECT_EQ(engine.prefs().getInt("Shoot"), 1);
    EXPECT_EQ(buttonLook(), "fire_pressed");
    up(kFireButton);
    EXPECT_EQ(buttonLook(), "fire");
}

TEST_F(ControlsTest, ATouchElsewhereNeitherShootsNorRaisesTheAlarm) {
    tap({500.0f, 300.0f});
    EXPECT_EQ(bulletsInFlight(), 0);
    EXPECT_FALSE(FPSInputControllerState::firestatus);
}

TEST_F(ControlsTest, WhilePausedTheFireButtonIsDeadButTheZoomButtonWorks) {
    GUI_ControllerState::pause = true;
    tap(kFireButton);
    EXPECT_EQ(bulletsInFlight(), 0);
    EXPECT_FALSE(FPSInputControllerState::firestatus);
    EXPECT_EQ(buttonLook(), "fire");
    tap(kZoomButton);
    EXPECT_TRUE(holder().CurrentGun->Zooming);
}

TEST_F(ControlsTest, AResultOnScreenStopsTheFireButton) {
    // Each flag is raised alone and lowered again, so either one must stop the button by itself.
    for (bool* result : {&GUI_ControllerState::missionfailed, &GUI_ControllerState::missionsuccess}) {
        *result = true;
        tap(kFireButton);
        EXPECT_EQ(bulletsInFlight(), 0);
        *result = false;
    }
}

TEST_F(ControlsTest, BeforeTheRunTheButtonIsHiddenAndNothingActs) {
    // The same flag serves before the start and after the end of a run; the controls are idle
    // while it is set.
    GUI_ControllerState::gameover = true;
    frames(1);
    EXPECT_FALSE(controls().btn_GUITexture.enabled);
    EXPECT_TRUE(engine.gui().drawList().findTexture("fire").empty());
    tap(kFireButton);
    tap(kZoomButton);
    EXPECT_EQ(bulletsInFlight(), 0);
    EXPECT_FALSE(holder().CurrentGun->Zooming);
    GUI_ControllerState::gameover = false;
    frames(1);
    EXPECT_TRUE(controls().btn_GUITexture.enabled);
    EXPECT_FALSE(engine.gui().drawList().findTexture("fire").empty());
}

TEST_F(ControlsTest, LiftingAnyFingerRestoresTheReleasedLook) {
    down(kFireButton, 1);
    down({300.0f, 300.0f}, 2);
    EXPECT_EQ(buttonLook(), "fire_pressed");
    // Finger 1 is still on the button here, so the released look does not prove that the button is
    // free.
    up({300.0f, 300.0f}, 2);
    EXPECT_EQ(buttonLook(), "fire");
}

TEST_F(ControlsTest, AFingerRestingOnTheButtonFiresAgainOnceTheGunIsReady) {
    down(kFireButton);
    seconds(3.0);
    // A lower bound, because the number of rounds that fit into 3 s depends on the rifle's pace
    // and on how long each one flies.
    EXPECT_GE(bulletsInFlight(), 2);
    up(kFireButton);
}

TEST_F(ControlsTest, TwentyFiveMovesMarkTheAimControlAsLearnt) {
    down({500.0f, 400.0f});
    // These 24 moves stop one short of the mark; the move after the loop is the 25th and sets the
    // preference.
    for (int i = 1; i <= 24; ++i) move({500.0f + i, 400.0f});
    EXPECT_EQ(engine.prefs().getInt("Aim"), 0);
    move({530.0f, 400.0f});
    // Despite its name this counts moves, not seconds.
    EXPECT_EQ(FPSInputControllerState::movingTime, 25.0f);
    EXPECT_EQ(engine.prefs().getInt("Aim"), 1);
    up({530.0f, 400.0f});
}

TEST_F(ControlsTest, DraggingTurnsTheViewFromTheNextFrameAndGlidesToAStop) {
    down({500.0f, 400.0f});
    EXPECT_EQ(look().mouseDirection, Vec2(0.0f));
    move({540.0f, 400.0f});
    EXPECT_FLOAT_EQ(look().mouseDirection.x, 40.0f);
    frames(1);
    // The finger moved 540 - 500 = 40, and one frame halves that to 20 although the finger rests.
    // At that rate 30 more frames leave far less than the 0.001 allowed below, so the turn dies
    // out under a still finger.
    EXPECT_FLOAT_EQ(look().mouseDirection.x, 20.0f);
    const float yaw = look().rotationX;
    EXPECT_GT(yaw, 0.0f);
    frames(30);
    EXPECT_LT(look().mouseDirection.x, 1e-3f);
    up({540.0f, 400.0f});
    EXPECT_EQ(look().mouseDirection, Vec2(0.0f));
}

/// Two fingers: the view follows only the finger that went down outside the buttons.
class TwoFingerTest : public ControlsTest {
protected:
    // A point outside both buttons, so a finger put down here is free to aim.
    static constexpr Vec2 kThumb{300.0f, 400.0f};
    struct View {
        float yaw;
        float pitch;
    };
    // Returns a copy of the angles, so a view taken earlier does not change along with the live
    // one.
    View view() { return {look().rotationX, look().rotationY}; }
    void expectStill(const View& before, const char* when) {
        EXPECT_FLOAT_EQ(look().rotationX, before.yaw) << when;
        EXPECT_FLOAT_EQ(look().rotationY, before.pitch) << when;
    }
};

TEST_F(TwoFingerTest, AThumbRestingWhileAnotherTapsFireTurnsTheViewByNothing) {
    down(kThumb, 1);
    frames(5);
    const View before = view();
    down(kFireButton, 2);
    // If the newest finger's place were measured from the thumb's, the gap between them would
    // count as one huge drag.
    EXPECT_EQ(look().mouseDirection, Vec2(0.0f));
    expectStill(before, "the fire finger went down");
    EXPECT_EQ(bulletsInFlight(), 1);
    frames(10);
    up(kFireButton, 2);
    frames(10);
    expectStill(before, "after the tap");
    up(kThumb, 1);
    expectStill(before, "after the thumb lifted");
}

TEST_F(TwoFingerTest, ASecondFingerStepsTheZoomWhileTheAimingThumbRests) {
    down(kThumb, 1);
    frames(5);
    const View before = view();
    Gun& rifle = *holder().CurrentGun;
    rifle.SwayNoise = 0.0f;  // the scope's own sway would turn the view by itself
    EXPECT_FALSE(rifle.Zooming);
    down(kZoomButton, 2);
    frames(3);
    up(kZoomButton, 2);
    EXPECT_TRUE(rifle.Zooming) << "the zoom button heard the second finger";
    const float firstStep = camera().fieldOfView;
    seconds(0.5);
    down(kZoomButton, 2);
    up(kZoomButton, 2);
    seconds(0.5);
    // A narrower field of view is a deeper zoom. The half-second waits let each step finish before
    // the next press and before this comparison.
    EXPECT_LT(camera().fieldOfView, firstStep) << "one step deeper";
    expectStill(before, "while the second finger zoomed");
    up(kThumb, 1);
    expectStill(before, "after the thumb lifted");
}

TEST_F(TwoFingerTest, TheAimingFingerTurnsAsAloneWhileAnotherFires) {
    down(kThumb, 1);
    engine.input().pointerDown(2, kFireButton);
    move(kThumb + Vec2(40.0f, 0.0f), 1);
    EXPECT_FLOAT_EQ(look().mouseDirection.x, 40.0f);
    EXPECT_FLOAT_EQ(look().mouseDirection.y, 0.0f);
    frames(1);
    // The same 40 to 20 as with a single finger, so the held fire button changes nothing in the
    // glide.
    EXPECT_FLOAT_EQ(look().mouseDirection.x, 20.0f) << "the fire finger does not hold the anchor";
    EXPECT_EQ(bulletsInFlight(), 1);
}

TEST_F(TwoFingerTest, ASecondFingerDraggingWhileTheFirstRestsIsIgnored) {
    down(kThumb, 1);
    const View before = view();
    down({600.0f, 300.0f}, 2);
    for (int i = 1; i <= 10; ++i) move({600.0f + 10.0f * i, 300.0f}, 2);
    up({700.0f, 300.0f}, 2);
    expectStill(before, "a second finger's drag");
    // The count ignores which finger moved, so all ten moves add to it though none of them turned
    // the view.
    EXPECT_EQ(FPSInputControllerState::movingTime, 10.0f) << "its moves still count as learning to aim";
}

TEST_F(TwoFingerTest, AFingerThatWentDownOnAButtonNeverAims) {
    for (Vec2 button : {kFireButton, kZoomButton}) {
        // Taken anew for each button, so the second round is judged by its own start.
        const View before = view();
        down(button, 1);
        move(button + Vec2(-60.0f, -30.0f), 1);
        // By now the finger is 120 to the left of where it landed; where it went down decides, not
        // where it is.
        move(button + Vec2(-120.0f, -60.0f), 1);
        EXPECT_EQ(look().mouseDirection, Vec2(0.0f));
        up(button + Vec2(-120.0f, -60.0f), 1);
        expectStill(before, button == kFireButton ? "from the fire button" : "from the zoom button");
    }
}

TEST_F(TwoFingerTest, OnceTheAimingFingerLiftsTheNextOneDownAims) {
    down(kThumb, 1);
    down({600.0f, 300.0f}, 2);
    up(kThumb, 1);
    // Finger 2 went down while finger 1 was aiming and so stays without effect until it lifts.
    // Finger 3 lands when no finger aims and takes over: 640 - 600 = 40.
    move({640.0f, 300.0f}, 2);
    EXPECT_EQ(look().mouseDirection, Vec2(0.0f)) << "a finger already down does not take over mid-drag";
    up({640.0f, 300.0f}, 2);
    down({600.0f, 300.0f}, 3);
    move({640.0f, 300.0f}, 3);
    EXPECT_FLOAT_EQ(look().mouseDirection.x, 40.0f);
    EXPECT_EQ(controls().aimFinger(), 3);
}

/// The fire button takes presses whether it is shown or hidden.
TEST_F(ControlsTest, AFingerDownWhenTheRunStartsFiresThoughTheButtonIsHidden) {
    GUI_ControllerState::gameover = true;
    down(kFireButton);
    frames(2);
    ASSERT_FALSE(controls().btn_GUITexture.enabled);
    GUI_ControllerState::gameover = false;
    frames(1);
    EXPECT_FALSE(controls().btn_GUITexture.enabled) << "shown again only once no finger is down";
    // The finger went down before the run began and was never lifted, so holding it is enough to
    // fire once the flag clears.
    EXPECT_EQ(bulletsInFlight(), 1);
    EXPECT_TRUE(FPSInputControllerState::firestatus);
    up(kFireButton);
    frames(1);
    EXPECT_TRUE(controls().btn_GUITexture.enabled);
}

TEST_F(ControlsTest, AThumbRestingFromTheFirstFrameLeavesTheHiddenButtonLive) {
    // The scene hides the button until the first frame without a finger on the screen.
    SharedStateRegistry::instance().resetAll();
    // Set after the reset, which would otherwise overwrite it, so the level loads with the run
    // already going.
    GUI_ControllerState::gameover = false;
    // Put down before the load, so the new level never sees a frame without a finger and the
    // button stays hidden.
    engine.input().pointerDown(1, {300.0f, 400.0f});
    load([](Scene& scene) {
        scene.find("Player")->getComponent<FPSInputController>()->btn_GUITexture.enabled = false;
    });
    seconds(0.5);
    ASSERT_FALSE(controls().btn_GUITexture.enabled);
    down(kFireButton, 2);
    EXPECT_EQ(bulletsInFlight(), 1);
    EXPECT_EQ(buttonLook(), "fire_pressed");
    up(kFireButton, 2);
}

TEST_F(ControlsTest, TheEndOfTheRunStopsADragFromTurningTheView) {
    down({500.0f, 400.0f});
    move({560.0f, 400.0f});
    // The drag has barely begun to glide out, so it would go on turning the view through the ten
    // frames below if the end of the run did not cut it off.
    GUI_ControllerState::gameover = true;
    frames(1);
    const float yaw = look().rotationX;
    frames(10);
    EXPECT_FLOAT_EQ(look().rotationX, yaw);
}

TEST_F(ControlsTest, StartingControlsClearTheAlarmAndTheMissCountButNotTheDragCount) {
    // Static values outlive a scene load, so what is cleared below was cleared by the new level's
    // controls when they started. The drag count has to survive, as it records what the player has
    // learnt.
    FPSInputControllerState::firestatus = true;
    FPSInputControllerState::firecount = 4;
    FPSInputControllerState::movingTime = 30.0f;
    ASSERT_TRUE(engine.loadSceneNow("Range"));
    frames(1);
    EXPECT_FALSE(FPSInputControllerState::firestatus);
    EXPECT_EQ(FPSInputControllerState::firecount, 0);
    EXPECT_EQ(FPSInputControllerState::movingTime, 30.0f);
    EXPECT_EQ(engine.app().targetFrameRate(), 60);
}

TEST_F(ControlsTest, AStandAloneButtonSendsItsRequestWhateverTheRunsState) {
    struct Case {
        const char* name;
        bool shoots;
        bool zooms;
    };
    // "Reload" is a name that neither shoots nor zooms, yet its button must still change its look
    // when touched.
    const Case cases[] = {{"Fire", true, false}, {"Zoom", false, true}, {"Reload", false, false}};
    GUI_ControllerState::gameover = true;
    for (const Case& c : cases) {
        SetUp();
        GUI_ControllerState::gameover = true;
        auto& button = player().addComponent<Buttons>();
        button.btn_Name = c.name;
        // The first texture is the released look and the second the pressed one.
        button.btn_Textures = {makeTexture("b", 10, 10), makeTexture("b_pressed", 10, 10)};
        // Spans 100 to 150 from the left and from the bottom. Touches count from the top, so a
        // height of 120 becomes 768 - 120 = 648.
        button.btn_GUITexture.pixelInset = {100.0f, 100.0f, 50.0f, 50.0f};
        frames(1);
        // Bottom-left (120, 120) is top-left (120, 648).
        down({120.0f, 648.0f});
        EXPECT_EQ(button.btn_GUITexture.texture->name, "b_pressed") << c.name;
        EXPECT_EQ(bulletsInFlight() > 0, c.shoots) << c.name;
        EXPECT_EQ(holder().CurrentGun->Zooming, c.zooms) << c.name;
        up({120.0f, 648.0f});
        EXPECT_EQ(button.btn_GUITexture.texture->name, "b") << c.name;
    }
}

TEST_F(ControlsTest, ThroughTheScopeTheZoomButtonShowsAboveThePicture) {
    controls().zoomButton.normalBackground = makeTexture("zoom_picture", 180, 200);
    // Searches only the `screen` list and returns copies, so a result does not depend on the draw
    // list staying as it was.
    auto onTop = [this] {
        std::vector<DrawCommand> found;
        for (const DrawCommand& c : engine.gui().drawList().screen) {
            if (c.texture && c.texture->name == "zoom_picture") found.push_back(c);
        }
        return found;
    };
    frames(1);
    EXPECT_TRUE(onTop().empty()) << "the hip view leaves it to the GUI button";
    tap(kZoomButton);
    frames(1);
    const auto shown = onTop();
    // Exactly one, so the picture is not drawn twice over the scope.
    ASSERT_EQ(shown.size(), 1u);
    // The GUI button's own place: (10, 384, 180, 200) of the 1024 × 768 design is the screen here.
    EXPECT_FLOAT_EQ(shown[0].rect.x, 10.0f);
    EXPECT_FLOAT_EQ(shown[0].rect.y, 384.0f);
    EXPECT_FLOAT_EQ(shown[0].rect.width, 180.0f);
    EXPECT_FLOAT_EQ(shown[0].rect.height, 200.0f);
}

}  // namespace
}  // namespace tl::testing
