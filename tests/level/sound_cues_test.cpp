// Captions and edge markers in a small scene: a wolf coming from behind, its bites, a stag running off, captions off.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/level_counters.hpp"
#include "core/match_state.hpp"
#include "level/night_vision_switch.hpp"
#include "level/sound_cues.hpp"
#include "platform/render/camera.hpp"
#include "platform/scene/engine.hpp"
#include "platform/scene/scene.hpp"
#include "platform/settings/settings.hpp"
#include "platform/state/shared_state.hpp"

namespace tl {
namespace {

/// Stands in for an animal behaviour: named like one, it walks at a fixed velocity.
class Walker : public ComponentOf<Walker> {
public:
    // typeName() returns this text, so SoundCues meets a walker under whatever name load() writes
    // here.
    std::string behaviour = "Wolf_Controller";
    Vec3 velocity{0.0f};
    // Movement follows the frame time: at 60 frames a second a velocity of 6 moves the animal 0.1
    // units a frame, which is how the distances in the tests are worked out.
    void onUpdate() override { transform().setPosition(transform().position() + velocity * time().deltaTime); }
    // The pointer is into the string itself, so assigning a new behaviour can leave an earlier
    // result dangling.
    const char* typeName() const override { return behaviour.c_str(); }
};

class SoundCuesTest : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;
    void SetUp() override {
        // The health and the game-over flags are static, so they outlive the engine of one test;
        // without the reset here and in TearDown a bitten player would carry over into the next
        // test.
        SharedStateRegistry::instance().resetAll();
        // Health has to be full before the scene loads, because the tests signal a bite purely by
        // lowering this number.
        PlayerHealthState::playerhealth = 100.0f;
        engine.system<Settings>().change([](SettingsValues& v) { v.captions = true; });
    }
    void TearDown() override { SharedStateRegistry::instance().resetAll(); }

    // Builds and loads the scene in one go. The lambda copies its captures because the scene list
    // keeps it beyond the add() call; behaviour is copied as a bare pointer, so pass a string
    // literal.
    void load(const char* behaviour, Vec3 start, Vec3 velocity, std::function<void(Scene&)> more = {}) {
        engine.scenes().add("Cues", 0, [=](Scene& scene) {
            // Calling an empty std::function throws, and most tests pass none. What it adds is
            // created before the camera, the animal and the cues.
            if (more) more(scene);
            SceneObject& view = scene.createObject("View");
            view.setTag("MainCamera");
            view.addComponent<Camera>();
            SceneObject& animal = scene.createObject("Animal");
            animal.transform().setPosition(start);
            auto& walker = animal.addComponent<Walker>();
            walker.behaviour = behaviour;
            walker.velocity = velocity;
            scene.createObject("SoundCues").addComponent<SoundCues>();
        });
        // A failed ASSERT leaves load() but not the test that called it, so later lines would
        // still run against whatever scene is there.
        ASSERT_TRUE(engine.loadSceneNow("Cues"));
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) engine.frame(kFrame);
    }
    // The tests rely on findText matching the whole text: a bare arrow, the same arrow after "!"
    // and a caption starting with it are looked up as three different things.
    bool shown(const std::string& text) { return !engine.gui().drawList().findText(text).empty(); }
    SceneObject& animal() { return *engine.scene().find("Animal"); }

    Engine engine;
};

TEST_F(SoundCuesTest, AWolfComingFromBehindGetsACaptionAndAMarkerUntilItBites) {
    // The wolf closes in at 0.1 units a frame: z is -29.7 after 3 frames and about -9.7 after 203,
    // so it is still approaching when the caption has gone and the marker remains.
    load("Wolf_Controller", {0, 0, -30}, {0, 0, 6});
    frames(3);
    EXPECT_TRUE(shown("↓  Wolf approaching"));
    EXPECT_TRUE(shown("↓")) << "the arrow at the bottom edge";
    EXPECT_TRUE(shown("!↓")) << "out of sight: the marker";
    frames(200);
    EXPECT_FALSE(shown("↓  Wolf approaching")) << "the caption is short";
    EXPECT_TRUE(shown("!↓")) << "the marker stays while it comes";

    // Standing still keeps the wolf at the spot set next, so what changes on screen comes from the
    // bite and not from more walking.
    animal().getComponent<Walker>()->velocity = Vec3(0.0f);
    animal().transform().setPosition({0, 0, -2});
    PlayerHealthState::playerhealth = 90.0f;
    frames(2);
    EXPECT_TRUE(shown("↓  Bite!"));
    EXPECT_FALSE(shown("!↓")) << "once it has bitten the marker goes";
}

TEST_F(SoundCuesTest, BitesInARowShowOneLineAndNoneOverTheResultPanel) {
    load("Wolf_Controller", {0, 0, -2}, {0, 0, 0});
    // These frames run at full health, so the first value in the loop below is a drop from 100.
    frames(2);
    // Four drops of 10 come 10 frames apart, a sixth of a second, so each bite lands while the
    // line of the one before is still up.
    for (float health : {90.0f, 80.0f, 70.0f, 60.0f}) {
        PlayerHealthState::playerhealth = health;
        frames(10);
    }
    EXPECT_EQ(engine.gui().drawList().findText("↓  Bite!").size(), 1u) << "a repeat renews its line";
    // Going from 60 to 0 is one more drop, so this also covers a bite that arrives together with
    // the result panel.
    PlayerHealthState::playerhealth = 0.0f;
    GUI_ControllerState::missionfailed = true;
    frames(2);
    EXPECT_FALSE(shown("↓  Bite!")) << "the figures have the screen";
    EXPECT_FALSE(shown("↓")) << "and no arrow either";
}

TEST_F(SoundCuesTest, APredatorWalkingAtThePlayerFromBeyondItsReachIsNotComing) {
    // The bear covers 0.05 units a frame: 60 frames bring it from 58 to 55 off, and 150 more to
    // 47.5, just inside the 50 the last check names.
    load("Bear_Controller_Snow", {0, 0, -58}, {0, 0, 3});
    frames(60);
    EXPECT_FALSE(shown("↓  Bear approaching")) << "55 m off";
    EXPECT_FALSE(shown("!↓"));
    frames(150);
    EXPECT_TRUE(shown("↓  Bear approaching")) << "inside 50 m it is";
}

TEST_F(SoundCuesTest, EdgeMarksKeepOffTheHudBoxesInTheTopCorners) {
    engine.input().setScreenSize(1024, 768);
    // Ahead and to the right, out of the view: its marker would sit on the time and health boxes.
    load("Wolf_Controller", {21, 0, 21}, {-3, 0, -3});
    frames(3);
    // The wolf loses the same amount on x and z, so it stays at 45 degrees to the right and its
    // arrow remains the diagonal one.
    const std::vector<DrawCommand> markers = engine.gui().drawList().findText("!↗");
    ASSERT_EQ(markers.size(), 1u);
    // The middle of the mark must lie right of 798.72 and its top at or below 192, so moving it
    // down may not also pull it in from the edge.
    EXPECT_GT(markers.front().rect.x + markers.front().rect.width / 2, 1024.0f * 0.78f) << "still at the right edge";
    EXPECT_GE(markers.front().rect.y, 768.0f * 0.25f) << "below the HUD's boxes";
    const std::vector<DrawCommand> arrows = engine.gui().drawList().findText("↗");
    ASSERT_EQ(arrows.size(), 1u);
    EXPECT_GE(arrows.front().rect.y, 768.0f * 0.25f);
}

// A night level's goggles button, drawn where the night levels draw it.
class Goggles : public ComponentOf<Goggles, NightVisionSwitch> {
public:
    // Drawing from onGui puts the button in the same draw list as the markers, which lets the test
    // compare their rectangles.
    void onGui() override { nightVisionControl(true, false, buttonRect(originalWidth)); }
    const char* typeName() const override { return "Goggles"; }
};

struct MarkScreen {
    int width;
    int height;
    bool leftHanded;
};

// Below the corner boxes on the right stands the goggles button (on the left for a left hand);
// a marker pushed down off the boxes must not land on it either.
TEST_F(SoundCuesTest, EdgeMarksKeepOffTheHudBoxesAndTheGogglesButton) {
    // All screens share one engine, and "Cues" is registered anew on every pass. The left-handed
    // row can hold only if the latest registration is the one that gets built.
    for (const MarkScreen& screen : {MarkScreen{1024, 768, false}, MarkScreen{1280, 720, false},
                                     MarkScreen{844, 390, false}, MarkScreen{1024, 768, true}}) {
        SCOPED_TRACE(std::to_string(screen.width) + "x" + std::to_string(screen.height) +
                     (screen.leftHanded ? " left-handed" : ""));
        engine.system<Settings>().change([&](SettingsValues& v) { v.leftHanded = screen.leftHanded; });
        engine.input().setScreenSize(screen.width, screen.height);
        GUI_ControllerState::gameover = false;  // the run is on: the goggles show
        // Ahead and off to the side, out of even a wide screen's view.
        const float side = screen.leftHanded ? -27.0f : 27.0f;
        // The velocity is the start position divided by -6 (15 / 6 = 2.5), so the wolf heads
        // straight for the origin from either side and would arrive after 6 s.
        load("Wolf_Controller", {side, 0, 15}, {-side / 6.0f, 0, -2.5f}, [](Scene& scene) {
            auto& goggles = scene.createObject("Night").addComponent<Goggles>();
            // This name is what findStyle looks for below to pick out the button.
            goggles.nightstyle.name = "nightstyle";
        });
        frames(3);
        const DrawList& list = engine.gui().drawList();
        const std::vector<DrawCommand> button = list.findStyle("nightstyle");
        ASSERT_EQ(button.size(), 1u);
        std::vector<DrawCommand> markers;
        // The arrow after the "!" depends on the side the wolf comes from, so the markers are
        // collected by their first character instead of by their whole text.
        for (const DrawCommand& c : list.inRenderOrder()) {
            if (c.text.starts_with("!")) markers.push_back(c);
        }
        ASSERT_EQ(markers.size(), 1u);
        const Rect& m = markers.front().rect;
        const Rect& b = button.front().rect;
        // Two rectangles are clear of each other when they are separated along at least one axis.
        // Sharing an edge counts as apart: a marker ending at x 900 beside a button starting at
        // 900 passes.
        const bool apart = m.xMax() <= b.x || b.xMax() <= m.x || m.yMax() <= b.y || b.yMax() <= m.y;
        EXPECT_TRUE(apart) << "marker at " << m.x << "," << m.y << " on the goggles at " << b.x << "," << b.y;
        EXPECT_GE(m.y, screen.height * 0.25f) << "below the HUD's boxes";
        const float centre = m.x + m.width / 2;
        EXPECT_TRUE(screen.leftHanded ? centre < screen.width * 0.3f : centre > screen.width * 0.78f)
            << "still at its side, at " << centre;
    }
}

TEST_F(SoundCuesTest, AWolfComingFromAheadIsInSightAndGetsNoMarker) {
    load("Wolf_Controller", {0, 0, 30}, {0, 0, -6});
    frames(3);
    EXPECT_TRUE(shown("↑  Wolf approaching"));
    EXPECT_FALSE(shown("!↑"));
}

TEST_F(SoundCuesTest, AStagRunningOffToTheLeftFleesToTheLeft) {
    load("Stag_Controller", {-10, 0, 0}, {-8, 0, 0});
    frames(3);
    EXPECT_TRUE(shown("←  Stag flees"));
}

TEST_F(SoundCuesTest, AStagWalkingPastMakesNoCaption) {
    // In 30 frames the stag drifts a quarter of a unit, against 4 units for the fleeing one over
    // the same time.
    load("Stag_Controller", {-10, 0, 20}, {0.5f, 0, 0});
    frames(30);
    // Searching by style catches a caption of any wording, where shown() would rule out a single
    // text.
    EXPECT_TRUE(engine.gui().drawList().findStyle("captionstyle").empty());
}

TEST_F(SoundCuesTest, WithCaptionsOffNothingIsDrawn) {
    engine.system<Settings>().change([](SettingsValues& v) { v.captions = false; });
    load("Wolf_Controller", {0, 0, -30}, {0, 0, 6});
    frames(3);
    // This bite falls while captions are off. It must be consumed then, or turning them on below
    // would show it late.
    PlayerHealthState::playerhealth = 80.0f;
    frames(2);
    EXPECT_TRUE(engine.gui().drawList().findStyle("captionstyle").empty());
    EXPECT_TRUE(engine.gui().drawList().findStyle("markerstyle").empty());
    // Switched on mid-run: only what happens from then on shows, nothing saved up.
    engine.system<Settings>().change([](SettingsValues& v) { v.captions = true; });
    frames(2);
    EXPECT_FALSE(shown("↓  Bite!"));
    // The wolf is still walking in, at about z -29.3, so its approach counts as something
    // happening now.
    EXPECT_TRUE(shown("↓  Wolf approaching"));
}

}  // namespace
}  // namespace tl
