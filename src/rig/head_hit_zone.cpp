// Hit_Head: head hits.
#include "rig/head_hit_zone.hpp"

#include "platform/state/shared_state.hpp"

#include "platform/physics/ray_hit.hpp"
#include "platform/scene/scene_object.hpp"

namespace tl {

bool Hit_HeadState::hithead = false;
bool Hit_HeadState::headtext = false;

namespace {

const bool registeredHeadZone = registerSharedState({
    "Hit_Head",
    [] { Hit_HeadState::reset(); },
    ReportSection::match,
    {
        stateField("hithead", Hit_HeadState::hithead),
        stateField("headtext", Hit_HeadState::headtext),
    },
});

}  // namespace

void Hit_HeadState::reset() {
    hithead = false;
    headtext = false;
}

void Hit_Head::onStart() {
    headshoot = false;
    Hit_HeadState::reset();
}

void Hit_Head::OnHit(const RayHit& hit, AS_Bullet& bullet) {
    headshoot = true;
    headname = hit.object ? hit.object->name() : std::string();
    // The shared flag mirrors the body zone's `hitbody`, so a run's report can tell a head hit happened.
    Hit_HeadState::hithead = true;
    AddAudio(hit.point);
    AS_BulletHiter::OnHit(hit, bullet);
}

}  // namespace tl
