// The waypoint flight Duck_ControllerNew and Eagle_controllerNew share: fields, frame and fall; they differ only in their clips.
#pragma once

#include <string>

#include "animals/bird_clips.hpp"
#include "platform/animation/animation_clip.hpp"
#include "platform/physics/ray_hit.hpp"
#include "platform/scene/component.hpp"

namespace tl {

class SceneObject;

/// A bird that circles `starttarget`, `target2`, `target3`, `target4` without stopping,
/// climbing and diving towards each point, moving and animating `myTransform`. The
/// first body hit on an object named like `myTransform` (`transformname`) counts the
/// kill at once and ends the flight: it falls (see fallStep). It does not follow the
/// ground, has no alarm, no death sound and no "deadbody" tag, and keeps its collider.
///
/// The fields are in the eagle's order; the duck declares `counter` after
/// `heightAboveGround`, which changes nothing.
class WaypointBird : public Component {
public:
    float moveSpeed = 3.0f;
    float rotationSpeed = 3.0f;
    Handle<SceneObject> starttarget;
    Handle<SceneObject> target2;
    Handle<SceneObject> target3;
    Handle<SceneObject> target4;
    /// Moved, animated, and the origin of the fall ray.
    Handle<SceneObject> myTransform;
    /// Receives the physical body when the bird falls.
    Handle<SceneObject> myobject;
    float distance = 0.0f;
    bool starttar = true;
    float number = 0.0f;
    std::string transformname;
    bool death = false;
    /// Cleared at landing; nothing else reads it.
    bool counter = true;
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
    bool deadcount = true;

    Routine waitforfall();

    void onStart() override;
    void onUpdate() override;
    void remapReferences(const CloneMap& map) override;

protected:
    virtual const BirdClips& clips() const = 0;

private:
    void checkHit();
    void flyLoop();
};

}  // namespace tl
