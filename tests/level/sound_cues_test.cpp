// Captions and edge markers in a small scene: a wolf coming from behind, its bites, a stag running off, captions off.
#include <gtest/gtest.h>

#include <string>

#include "core/level_counters.hpp"
#include "core/match_state.hpp"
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
    std::string behaviour = "Wolf_Controller";
    Vec3 velocity{0.0f};
    void onUpdate() override { transform().setPosition(transform().position() + velocity * time().deltaTime); }
    const char* typeName() const override { return behaviour.c_str(); }
};

class SoundCuesTest : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;
    void SetUp() override {
        SharedStateRegistry::instance().resetAll();
        PlayerHealthState::playerhealth = 100.0f;
        engine.system<Settings>().change([](SettingsValues& v) { v.captions = true; });
    }
    void TearDown() override { SharedStateRegistry::instance().resetAll(); }

    void load(const char* behaviour, Vec3 start, Vec3 velocity) {
        engine.scenes().add("Cues", 0, [=](Scene& scene) {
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
        ASSERT_TRUE(engine.loadSceneNow("Cues"));
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) engine.frame(kFrame);
    }
    bool shown(const std::string& text) { return !engine.gui().drawList().findText(text).empty(); }
    SceneObject& animal() { return *engine.scene().find("Animal"); }

    Engine engine;
};

TEST_F(SoundCuesTest, AWolfComingFromBehindGetsACaptionAndAMarkerUntilItBites) {
    load("Wolf_Controller", {0, 0, -30}, {0, 0, 6});
    frames(3);
    EXPECT_TRUE(shown("↓  Wolf approaching"));
    EXPECT_TRUE(shown("↓")) << "the arrow at the bottom edge";
    EXPECT_TRUE(shown("!↓")) << "out of sight: the marker";
    frames(200);
    EXPECT_FALSE(shown("↓  Wolf approaching")) << "the caption is short";
    EXPECT_TRUE(shown("!↓")) << "the marker stays while it comes";

    animal().getComponent<Walker>()->velocity = Vec3(0.0f);
    animal().transform().setPosition({0, 0, -2});
    PlayerHealthState::playerhealth = 90.0f;
    frames(2);
    EXPECT_TRUE(shown("↓  Bite!"));
    EXPECT_FALSE(shown("!↓")) << "once it has bitten the marker goes";
}

TEST_F(SoundCuesTest, BitesInARowShowOneLineAndNoneOverTheResultPanel) {
    load("Wolf_Controller", {0, 0, -2}, {0, 0, 0});
    frames(2);
    for (float health : {90.0f, 80.0f, 70.0f, 60.0f}) {
        PlayerHealthState::playerhealth = health;
        frames(10);
    }
    EXPECT_EQ(engine.gui().drawList().findText("↓  Bite!").size(), 1u) << "a repeat renews its line";
    PlayerHealthState::playerhealth = 0.0f;
    GUI_ControllerState::missionfailed = true;
    frames(2);
    EXPECT_TRUE(engine.gui().drawList().findStyle("captionstyle").empty()) << "the figures have the screen";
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
    load("Stag_Controller", {-10, 0, 20}, {0.5f, 0, 0});
    frames(30);
    EXPECT_TRUE(engine.gui().drawList().findStyle("captionstyle").empty());
}

TEST_F(SoundCuesTest, WithCaptionsOffNothingIsDrawn) {
    engine.system<Settings>().change([](SettingsValues& v) { v.captions = false; });
    load("Wolf_Controller", {0, 0, -30}, {0, 0, 6});
    frames(3);
    PlayerHealthState::playerhealth = 80.0f;
    frames(2);
    EXPECT_TRUE(engine.gui().drawList().findStyle("captionstyle").empty());
    EXPECT_TRUE(engine.gui().drawList().findStyle("markerstyle").empty());
    // Switched on mid-run: only what happens from then on shows, nothing saved up.
    engine.system<Settings>().change([](SettingsValues& v) { v.captions = true; });
    frames(2);
    EXPECT_FALSE(shown("↓  Bite!"));
    EXPECT_TRUE(shown("↓  Wolf approaching"));
}

}  // namespace
}  // namespace tl
