// Hit_Normal: plain hits.
#include "rig/sound_hit_zone.hpp"

#include "platform/physics/ray_hit.hpp"

namespace tl {

void Hit_Normal::OnHit(const RayHit& hit, AS_Bullet& bullet) {
    AddAudio(hit.point);
    AS_BulletHiter::OnHit(hit, bullet);
}

}  // namespace tl
