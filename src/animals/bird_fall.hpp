// The fall of a shot bird: tumble with "falling" under a heavy physical body, land with the kind's clip, and lie there.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/level_counters.hpp"
#include "platform/physics/ray_hit.hpp"
#include "platform/scene/routine.hpp"

namespace tl {

class GameContext;
class SceneObject;

/// Below this height above whatever lies under it, a falling bird has landed.
inline constexpr float kLandingHeight = 0.3f;
/// Mass of the physical body a falling bird gets, so that gravity brings it down.
inline constexpr float kFallingMass = 5000.0f;
inline constexpr std::string_view kFallingClip = "falling";

struct FallPlan {
    /// Played on landing, on the animated object.
    std::string_view landingClip;
    /// The roaming birds count their kill when they land; the waypoint birds counted
    /// it when hit, and landing only clears their `counter`.
    bool countOnLanding = false;
};

/// The nearest collider straight below `body`'s position, at any distance. A ray that
/// starts inside the bird's own body zone does not see that zone.
std::optional<RayHit> groundBelow(GameContext& context, const SceneObject& body);
/// Makes `object`'s physical body kinematic; nothing when it has none.
void holdStill(SceneObject* object);
/// Gives `object` a physical body of `kFallingMass` that gravity pulls down. A body the
/// scene gave it already is used instead of a second one, and set moving.
void dropWithGravity(SceneObject& object);
/// Requests `clip` on `animated`'s clip player; nothing without one.
void playClip(SceneObject* animated, std::string_view clip);
/// Whether `object`'s own clip player is playing a clip called `clip`.
bool playingOn(const SceneObject& object, std::string_view clip);

/// `waitforfall`: `fallen` = true after a wait of 0 s, that is on the next frame.
inline Routine fallenNextFrame(bool& fallen) {
    co_await nextFrame();
    fallen = true;
}

/// One frame of the fall of bird `b` (fields `myobject`, `falltogroud`,
/// `falltogroundplayed`, `falltogroudname`, `grounded`, `fallen`, `hit`,
/// `heightAboveGround`, `counter` and the routine `waitforfall`), whose animated
/// object and fall-ray origin is `animated`:
/// - measure the height above what lies below (kept when nothing does; 0 before any hit);
/// - below the landing height: hold `myobject` still, grounded, then land;
/// - else, not yet grounded: tumble with "falling", and once the behaviour's own object
///   plays the clip named like `falltogroud`, give `myobject` its heavy body (once);
/// - landing: hold `myobject` still; until `fallen`, play the landing clip, count the kill
///   where the plan says so, and start `waitforfall`.
template <class B>
void fallStep(B& b, SceneObject* animated, const FallPlan& plan) {
    if (!animated) return;
    if (std::optional<RayHit> below = groundBelow(b.context(), *animated)) {
        b.hit = *below;
        b.heightAboveGround = below->distance;
    }
    if (b.heightAboveGround < kLandingHeight) {
        holdStill(b.myobject.get());
        b.grounded = true;
    } else if (!b.grounded) {
        playClip(animated, kFallingClip);
        if (!b.falltogroundplayed) {
            b.falltogroudname = b.falltogroud ? b.falltogroud->name : std::string();
            if (b.myobject && playingOn(b.object(), b.falltogroudname)) {
                dropWithGravity(*b.myobject);
                b.falltogroundplayed = true;
            }
        }
        return;
    }
    holdStill(b.myobject.get());
    if (b.fallen) return;
    playClip(animated, plan.landingClip);
    if (b.counter && plan.countOnLanding) ++DragonCounterState::killedanimals;
    b.counter = false;
    b.startRoutine(b.waitforfall());
}

}  // namespace tl
