// Each owner's shared state under the owner's class name.
#include "rig/rig_shared_state.hpp"

#include "platform/state/shared_state.hpp"
#include "rig/bullet_hit.hpp"
#include "rig/cameramove_new.hpp"
#include "rig/hit_body.hpp"
#include "rig/hit_head.hpp"

namespace tl {

void registerRigSharedState() {
    auto& registry = SharedStateRegistry::instance();
    registry.add("Hit_Body", [] { Hit_BodyState::reset(); });
    registry.add("Hit_Head", [] { Hit_HeadState::reset(); });
    registry.add("BulletHit", [] { BulletHitState::reset(); });
    registry.add("Cameramove_New", [] { Cameramove_NewState::reset(); });
}

}  // namespace tl
