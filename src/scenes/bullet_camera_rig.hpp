// The bullet camera as every hunt scene places it: the action camera with its four presets and the shot card.
#pragma once

namespace tl {

class AS_ActionCamera;
class Scene;
struct PlayerRig;

/// "ActionCamera", switched off, where the player's view is: an audio listener, a night-vision
/// effect switched with the view's (when the rig has one), the presets
/// AP_FastHit, AP_HitSlowPreset, AP_SlowHitPreset and AP_BulletFollowPreset in that order
/// (`PresetIndex` −1: one at random per bullet) and the shot card; and "HowTo", the F key's
/// preset switch.
AS_ActionCamera& placeBulletCamera(Scene& scene, const PlayerRig& rig);

}  // namespace tl
