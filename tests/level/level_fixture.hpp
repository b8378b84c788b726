// A small level scene with the HUD set, the exits it leads to, and helpers to press HUD buttons and let game time pass.
#pragma once

#include <string>

#include <gtest/gtest.h>

#include "core/level_counters.hpp"
#include "core/match_state.hpp"
#include "level/mission_hud.hpp"
#include "level/level_hud_set.hpp"
#include "platform/audio/audio_system.hpp"
#include "platform/audio/null_audio_backend.hpp"
#include "platform/scene/engine.hpp"
#include "platform/state/shared_state.hpp"

namespace tl::testing {

/// HUD rectangles in design units (1024 × 728), as the HUD lays them out.
namespace hud {
inline constexpr float W = 1024.0f;
inline constexpr float H = 728.0f;
inline constexpr Rect startButton{W / 2 - 100, H - 180, 200, 75};
inline constexpr Rect pauseButton{20, 20, 75, 75};
inline constexpr Rect resumeButton{40, H - 270, 200, 64};
inline constexpr Rect pauseRetry{W / 2 - 100, H - 270, 200, 64};
inline constexpr Rect pauseHome{W - 240, H - 270, 200, 64};
inline constexpr Rect successNext{40, H - 100, 150, 75};
inline constexpr Rect successRetry{W - 240, H - 100, 200, 75};
inline constexpr Rect successHome{W / 2 - 100, H - 100, 200, 75};
inline constexpr Rect failureUpgrade{W / 2 + 250, 150, 200, 100};
inline constexpr Rect failureRetry{40, H - 100, 200, 75};
inline constexpr Rect failureHome{W - 240, H - 100, 200, 75};
inline constexpr Rect watchAgain{30, H / 2 - 32, 240, 64};
}  // namespace hud

class LevelFixture : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;

    void SetUp() override {
        SharedStateRegistry::instance().resetAll();
        engine.prefs().setInt("FX", 1);
        engine.scenes().add("Newmenu", 0, [](Scene& scene) { scene.createObject("menu"); });
        engine.scenes().add("LevelSelection", 10, [](Scene& scene) { scene.createObject("levels"); });
        engine.scenes().add("GunSelection", 11, [](Scene& scene) { scene.createObject("guns"); });
        engine.scenes().add("Level3", 3, [](Scene& scene) { placeLevelHudSet(scene); });
    }
    void TearDown() override { SharedStateRegistry::instance().resetAll(); }

    /// Sets the mission a level-choice screen would have set, then loads the level.
    void loadLevel(int timeLimit, int target, const std::string& sceneName = "Level3") {
        GUI_ControllerState::time_Limit = timeLimit;
        GUI_ControllerState::hint = "Hunt Two Test's by sniper gun.";
        DragonCounterState::totalanimals = target;
        ASSERT_TRUE(engine.loadSceneNow(sceneName));
    }

    GUI_Controller& controller() {
        auto* found = engine.scene().findComponent<GUI_Controller>();
        EXPECT_NE(found, nullptr);
        return *found;
    }

    void frames(int count) {
        for (int i = 0; i < count; ++i) engine.frame(kFrame);
    }
    /// Runs frames until `seconds` of game time have passed (while time runs).
    void seconds(double s) { frames(static_cast<int>(s * 60.0 + 0.5)); }

    /// Presses and releases a HUD button over two frames, at its centre in screen pixels.
    void press(const Rect& design) {
        const float sx = static_cast<float>(engine.input().screenWidth()) / hud::W;
        const float sy = static_cast<float>(engine.input().screenHeight()) / hud::H;
        const Vec2 centre{(design.x + design.width / 2) * sx, (design.y + design.height / 2) * sy};
        engine.input().pointerDown(1, centre);
        engine.frame(kFrame);
        engine.input().pointerUp(1, centre);
        engine.frame(kFrame);
    }

    /// Presses the start button and lets the start delay pass: the run is live and counting.
    void startRun() {
        frames(1);
        press(hud::startButton);
        seconds(0.5);
        frames(1);
    }

    bool drawn(const std::string& textureName) {
        return !engine.gui().drawList().findTexture(hudPictureName(textureName)).empty();
    }
    bool labelShown(const std::string& text) { return !engine.gui().drawList().findText(text).empty(); }

    /// How often `clip` was started, as a clip or a one-shot, on the recording backend.
    int played(const std::string& clip) {
        const NullAudioBackend* recorder = engine.system<AudioSystem>().nullBackend();
        return recorder ? recorder->starts(clip) : 0;
    }

    Engine engine;
};

}  // namespace tl::testing
