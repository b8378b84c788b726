// Hit_Body: body hits.
#include "rig/body_hit_zone.hpp"

#include "platform/state/shared_state.hpp"

#include "platform/physics/ray_hit.hpp"
#include "platform/scene/scene_object.hpp"

namespace tl {

// Records body hits twice: on the zone itself and in values shared by all body zones, where other
// code can read them. The shared name holds just the latest hit, and a starting zone or a registry
// reset clears it.
bool Hit_BodyState::bodytext = false;
std::string Hit_BodyState::name;
bool Hit_BodyState::hitbody = false;

namespace {

const bool registeredBodyZone = registerSharedState({
    "Hit_Body",
    [] { Hit_BodyState::reset(); },
    ReportSection::match,
    {
        stateField("hitbody", Hit_BodyState::hitbody),
        stateField("bodytext", Hit_BodyState::bodytext),
        stateField("Hit_Body.name", Hit_BodyState::name),
    },
});

}  // namespace

void Hit_BodyState::reset() {
    bodytext = false;
    name.clear();
    hitbody = false;
}

void Hit_Body::onStart() {
    bodyshoot = false;
    bodyname.clear();
    // A new animal in the scene forgets a body hit that nobody has read yet.
    Hit_BodyState::reset();
}

void Hit_Body::OnHit(const RayHit& hit, AS_Bullet& bullet) {
    Hit_BodyState::hitbody = true;
    bodyshoot = true;
    // A hit whose object is gone leaves an empty name, the same as no hit, though the flags are
    // still raised.
    bodyname = hit.object ? hit.object->name() : std::string();
    Hit_BodyState::name = bodyname;
    AddAudio(hit.point);
    // Runs last, so whatever the base reaction sets off already finds the flags and name in place.
    AS_BulletHiter::OnHit(hit, bullet);
}

}  // namespace tl
