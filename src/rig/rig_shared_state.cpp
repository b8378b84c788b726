// Each owner's shared state under the owner's class name.
#include "rig/rig_shared_state.hpp"

#include "platform/state/shared_state.hpp"
#include "rig/bullet_trap.hpp"
#include "rig/orbit_camera.hpp"
#include "rig/body_hit_zone.hpp"
#include "rig/head_hit_zone.hpp"

namespace tl {

// Gives the registry one callback per owner, keyed by class name. The callbacks capture nothing
// and call static resets, so they hold no pointer to a component that may be gone when they run.
void registerRigSharedState() {
    auto& registry = SharedStateRegistry::instance();
    registry.add("Hit_Body", [] { Hit_BodyState::reset(); });
    registry.add("Hit_Head", [] { Hit_HeadState::reset(); });
    registry.add("BulletHit", [] { BulletHitState::reset(); });
    registry.add("Cameramove_New", [] { Cameramove_NewState::reset(); });
}

}  // namespace tl
