// Registers each owner's shared state under the owner's class name.
#include "core/core_shared_state.hpp"

#include "core/level_counters.hpp"
#include "core/match_state.hpp"
#include "platform/state/shared_state.hpp"

namespace tl {

// Gives the registry one named reset callback per state struct. Nothing is reset here: each lambda
// captures nothing and calls its struct's static reset only when it is run.
void registerCoreSharedState() {
    auto& registry = SharedStateRegistry::instance();
    registry.add("GUI_Controller", [] { GUI_ControllerState::reset(); });
    registry.add("FPSInputController", [] { FPSInputControllerState::reset(); });
    registry.add("DragonCounter", [] { DragonCounterState::reset(); });
    registry.add("Coins", [] { CoinsState::reset(); });
    registry.add("GUI_Score", [] { GUI_ScoreState::reset(); });
    registry.add("PlayerHealth", [] { PlayerHealthState::reset(); });
}

}  // namespace tl
