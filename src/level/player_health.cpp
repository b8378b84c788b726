// PlayerHealth: health reset, the failure at 0 and the bar length.
#include "level/player_health.hpp"

#include "core/level_counters.hpp"
#include "core/match_state.hpp"
#include "platform/gui/gui.hpp"

namespace tl {

namespace {
constexpr float kBarPerPoint = 2.86f;
}  // namespace

void PlayerHealth::onStart() { PlayerHealthState::playerhealth = PlayerHealthState::kFullHealth; }

void PlayerHealth::onLateUpdate() {
    // After the frame's timed waits: the kill counter's completion waits keep
    // declaring success every frame, and a spent health must still win in the GUI pass.
    if (PlayerHealthState::playerhealth <= 0.0f) {
        GUI_ControllerState::missionsuccess = false;
        GUI_ControllerState::missionfailed = true;
    }
}

void PlayerHealth::onGui() {
    const Gui& g = gui();
    scale = Vec3(static_cast<float>(g.screenWidth()) / originalWidth,
                 static_cast<float>(g.screenHeight()) / originalHeight, 1.0f);
    if (GUI_ControllerState::gameover) return;
    const float health = PlayerHealthState::playerhealth;
    healthbarsize = health > 0.0f ? health * kBarPerPoint : 0.0f;
}

}  // namespace tl
