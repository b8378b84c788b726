// GunHanddle: equipping the stored rifle and passing requests on to it.
#include "rig/weapon_holder.hpp"

#include "core/pref_keys.hpp"
#include "platform/log/log.hpp"
#include "platform/prefs/prefs.hpp"
#include "platform/scene/clone_map.hpp"
#include "rig/look_controller.hpp"
#include "rig/gun.hpp"

namespace tl {

// Keeps one rifle of the list as the current one and passes each request to it through a handle
// that is checked on every call. On start the stored number, counted from 1, picks the rifle, so 3
// takes index 2. Switching puts all rifles away before it takes one out.
void GunHanddle::onStart() {
    const int stored = prefs().getInt(keys::gun);
    log().info(std::to_string(stored));
    // Returns before anything is put away, so a number outside 1 to 8 leaves the rifles as the
    // scene set them.
    if (stored < 1 || stored > kHighestWeapon) return;
    deactivateAll();
    // A stored number beyond the rifles of this rig equips none rather than reading past the list.
    const size_t index = static_cast<size_t>(stored - 1);
    if (index >= Guns.size() || !Guns[index]) return;
    GunIndex = stored - 1;
    CurrentGun = Guns[index];
    CurrentGun->SetActive(true);
}

void GunHanddle::deactivateAll() {
    for (auto& gun : Guns) {
        if (Gun* g = gun.get()) g->SetActive(false);
    }
}

void GunHanddle::Shoot() {
    if (Gun* g = CurrentGun.get()) g->Shoot();
}

void GunHanddle::Zoom() {
    if (Gun* g = CurrentGun.get()) g->Zooming = !g->Zooming;
}

void GunHanddle::ZoomCycle() {
    if (Gun* g = CurrentGun.get()) g->ZoomCycle();
}

void GunHanddle::ZoomAdjust(int delta) {
    if (Gun* g = CurrentGun.get()) g->ZoomDelta(delta);
}

void GunHanddle::Reload() {
    // Once the state has moved on from ready, repeated calls change nothing.
    if (Gun* g = CurrentGun.get(); g && g->gunState == Gun::kReady) g->gunState = Gun::kReloadRequested;
}

void GunHanddle::SwitchGun(int index) {
    deactivateAll();
    if (Guns.empty() || index < 0 || index >= static_cast<int>(Guns.size())) return;
    GunIndex = index;
    CurrentGun = Guns[static_cast<size_t>(index)];
    if (Gun* g = CurrentGun.get()) g->SetActive(true);
}

void GunHanddle::SwitchGun() {
    int next = GunIndex + 1;
    // With three rifles, index 2 steps to 3 and wraps to 0. An empty list also gives 0, which the
    // indexed overload turns down.
    if (next >= static_cast<int>(Guns.size())) next = 0;
    SwitchGun(next);
}

void GunHanddle::HoldBreath(int noiseMult) {
    Gun* g = CurrentGun.get();
    if (!g) return;
    if (FPSController* look = g->FPSmotor.get()) look->breathHolderValtarget = static_cast<float>(noiseMult);
}

void GunHanddle::Hide(SceneObject&, bool) {}

void GunHanddle::remapReferences(const CloneMap& map) {
    for (auto& gun : Guns) map.remap(gun);
    map.remap(CurrentGun);
}

}  // namespace tl
