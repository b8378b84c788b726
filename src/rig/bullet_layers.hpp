// The layers rounds fly, are caught and pass through on, and how they meet in the physics world.
#pragma once

namespace tl {

class PhysicsSystem;
class SceneObject;

/// Bullets. Their own rays look through this layer.
inline constexpr int kRoundLayer = 26;
/// Pieces that catch bullets by touch (`BulletHit`, `Bulletdestroy`); bullet rays look through them.
inline constexpr int kCatcherLayer = 27;
/// Soft cover: seen by rays, touched by nothing, so shot birds and dead bodies fall through leaves.
inline constexpr int kFoliageLayer = 9;

/// A small sphere on the round's layer: with it a round touches the pieces that catch
/// bullets, and nothing else, so it is never stopped or turned short of what its rays find.
void giveRoundACollider(SceneObject& bullet);
/// Rounds meet only catchers; foliage meets nothing. Idempotent; the scene builders
/// that place a rig or soft cover call it.
void setRoundLayers(PhysicsSystem& world);

}  // namespace tl
