// DuckFly: a duck that waits for a release signal, then flies a loop of four points.
#pragma once

#include "platform/scene/component.hpp"

namespace tl {

class SceneObject;

/// Class-level value of `DuckFly`, shared by every DuckFly duck.
struct DuckFlyState {
    /// Release signal: 1 s after it is seen set, a duck takes off. Nothing in the game sets it.
    static bool fire;
    static void reset();
};

/// Once released, flies `one`, `two`, `three`, `four` and round again with "fly" at
/// `flyspeed`, climbing and diving towards each point; passing within 2 of any point of
/// the loop makes the one after it the goal. It has no hit detection, and it ignores
/// the run flag: released, it flies on the start panel and while paused too, time permitting.
class DuckFly : public ComponentOf<DuckFly> {
public:
    static constexpr float kReleaseDelay = 1.0f;
    static constexpr float kPointRadius = 2.0f;
    static constexpr const char* kFlyClip = "fly";

    float rotationSpeed = 3.0f;
    float flyspeed = 8.0f;
    Handle<SceneObject> one;
    Handle<SceneObject> two;
    Handle<SceneObject> three;
    Handle<SceneObject> four;
    /// The current goal.
    Handle<SceneObject> target;
    /// Declared, not read.
    float distance = 0.0f;
    bool flystate = false;

    /// 1 s of game time, then `flystate` = true.
    Routine wait();

    void onStart() override;
    void onUpdate() override;
    void remapReferences(const CloneMap& map) override;
    const char* typeName() const override { return "DuckFly"; }

private:
    void flyTowardsTarget();
    void pickNextPoint();
};

}  // namespace tl
