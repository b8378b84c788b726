// MenuDuck: a duck flying a loop over the menu at its own height: to point3 first, then point1, point2, point3 again.
#pragma once

#include "platform/math/math.hpp"
#include "platform/scene/component.hpp"

namespace tl {

class SceneObject;

/// Needs a clip player with a "fly" clip on its object to flap; without one it glides.
class MenuDuck : public ComponentOf<MenuDuck> {
public:
    static constexpr const char* kFlyClip = "fly";
    static constexpr float kFlyFade = 0.1f;
    /// Squared distance below which the duck is at its target.
    static constexpr float kArrived = 1e-10f;

    /// Its own object, taken at start.
    Handle<SceneObject> Myself;
    /// Units per second of game time.
    float Speed = 3.0f;
    Vec3 targetPosition{0.0f};
    /// Not used.
    Handle<SceneObject> player;
    Handle<SceneObject> point1;
    Handle<SceneObject> point2;
    Handle<SceneObject> point3;
    /// The leg flown: 0 towards point3, 1 towards point1, 2 towards point2.
    int path = 0;

    void onStart() override;
    void onUpdate() override;
    void remapReferences(const CloneMap& map) override;
    const char* typeName() const override { return "MenuDuck"; }

private:
    void fly();
    bool atTarget() const;
    static Vec3 positionOf(const Handle<SceneObject>& point, const Vec3& fallback);
};

}  // namespace tl
