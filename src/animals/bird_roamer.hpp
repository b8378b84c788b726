// The roaming flight Duck_Controller and Eagle_Controller share: fields, frame and fall; they differ only in their clips.
#pragma once

#include <string>

#include "animals/bird_clips.hpp"
#include "platform/animation/animation_clip.hpp"
#include "platform/math/math.hpp"
#include "platform/physics/ray_hit.hpp"
#include "platform/scene/component.hpp"

namespace tl {

class SceneObject;

/// A bird that flies level at the height it was placed round the stops tagged
/// "target1" … "target3" (tour way3, way1, way2), moving its own object and animating
/// `Myself`. The first body hit on an object named like its own (`objname`) ends the
/// flight: it falls (see fallStep) and its kill counts when it lands. It does not follow
/// the ground, has no alarm, no death sound and no "deadbody" tag, and keeps its collider.
class RoamingBird : public Component {
public:
    /// The bird's model: clips, and the origin of the fall ray.
    Handle<SceneObject> Myself;
    /// Receives the physical body when the bird falls.
    Handle<SceneObject> myobject;
    float Speed = 3.0f;
    Vec3 targetPosition{0.0f};
    /// The current roaming stop.
    Handle<SceneObject> player;
    int path = 0;
    int way1 = 0;
    int way2 = 0;
    int way3 = 0;
    std::string objname;
    /// Set true at start, not read.
    bool animstatus = true;
    bool death = false;
    // Declared and never read; the start step writes some of them.
    float distance = 0.0f;
    Handle<SceneObject> attackpoint1;
    Handle<SceneObject> attackpoint;
    bool runattack1 = true;
    bool runattack2 = false;
    Vec3 attackposition{0.0f};
    int point = 0;
    Vec3 desiredPos{0.0f};
    Vec3 originalPos{0.0f};
    /// The clip whose playing on the bird's own object releases the fall.
    AnimationClipRef falltogroud;
    /// The physical body has been added.
    bool falltogroundplayed = false;
    std::string falltogroudname;
    /// Declared, not read.
    float terriandistance = 0.0f;
    /// The bird has come down.
    bool grounded = false;
    /// The landing clip has been started.
    bool fallen = false;
    /// Declared, not read.
    float height = 0.0f;
    /// The fall ray's last hit.
    RayHit hit;
    float heightAboveGround = 0.0f;
    /// The kill is still to be counted.
    bool counter = true;

    Routine waitforfall();
    /// Nothing starts it: 3 s later, were the bird alive, it would fail the mission and stop time.
    Routine waitfordeath();

    void onStart() override;
    void onUpdate() override;
    void remapReferences(const CloneMap& map) override;

protected:
    virtual const BirdClips& clips() const = 0;

private:
    void checkHit();
};

}  // namespace tl
