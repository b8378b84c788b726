// GunHanddle: the weapon holder of the player rig: equips the stored rifle and forwards shoot, zoom, reload requests to it.
#pragma once

#include <vector>

#include "platform/scene/component.hpp"

namespace tl {

class Gun;
class SceneObject;

class GunHanddle : public ComponentOf<GunHanddle> {
public:
    /// Highest stored weapon number the holder tries to equip.
    static constexpr int kHighestWeapon = 8;

    /// One per weapon number; index = number − 1.
    std::vector<Handle<Gun>> Guns;
    int GunIndex = 0;
    /// Empty while no gun is equipped; every request is then ignored.
    Handle<Gun> CurrentGun;

    void Shoot();
    /// Toggles the scope.
    void Zoom();
    void ZoomAdjust(int delta);
    /// The zoom button's press: into the scope, a step deeper, or back to the hip (`Gun::ZoomCycle`).
    void ZoomCycle();
    /// Asks for a reload when the gun is ready.
    void Reload();
    /// Puts every gun away, then takes out the one at `index` when there is one.
    void SwitchGun(int index);
    /// The next gun, wrapping to the first.
    void SwitchGun();
    /// 0 steadies the aim, 1 is normal breathing.
    void HoldBreath(int noiseMult);
    void Hide(SceneObject& object, bool hide);

    void onStart() override;
    void remapReferences(const CloneMap& map) override;
    const char* typeName() const override { return "GunHanddle"; }

private:
    void deactivateAll();
};

}  // namespace tl
