// DamageZone: bullet hits become damage of the target's Status.
#include "rig/damage_zone.hpp"

#include "platform/physics/ray_hit.hpp"
#include "platform/scene/scene_object.hpp"
#include "rig/bullet.hpp"
#include "rig/target_damage.hpp"

namespace tl {

void DamageZone::OnHit(const RayHit& hit, AS_Bullet& bullet) {
    AddAudio(hit.point);
    SceneObject* root = RootObject.get();
    if (Status* status = root ? root->getComponent<Status>() : nullptr) {
        status->ApplyDamage(Damage, bullet.transform().forward() * Push);
    }
    AS_BulletHiter::OnHit(hit, bullet);
}

}  // namespace tl
