// The birds' shared state under its owner's class name.
#include "animals/bird_shared_state.hpp"

#include "animals/duck_fly.hpp"
#include "platform/state/shared_state.hpp"

namespace tl {

void registerBirdSharedState() { SharedStateRegistry::instance().add("DuckFly", [] { DuckFlyState::reset(); }); }

}  // namespace tl
