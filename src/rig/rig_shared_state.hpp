// Registration of the sniper rig's class-level shared state.
#pragma once

namespace tl {

/// Registers the resets of the hit-zone flags (`Hit_Body`, `Hit_Head`,
/// `BulletHit`) and the orbit camera's shared target. Call once at program
/// start and in test fixtures; calling again replaces the same entries.
void registerRigSharedState();

}  // namespace tl
