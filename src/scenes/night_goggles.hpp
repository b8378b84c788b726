// Dresses a level set-up's night-vision button: its picture, its hint's style and the two effects it switches.
#pragma once

namespace tl {

class NightVisionSwitch;
struct PlayerRig;

/// The goggles button shows the night-vision picture, the hint is a small wrapped label,
/// and the button switches the rig's view and weapon-view effects together.
void dressNightGoggles(NightVisionSwitch& setup, const PlayerRig& rig);

}  // namespace tl
