// Tag-path roaming: a fixed random tour of the three stops tagged "target1" … "target3".
#pragma once

#include <string>
#include <string_view>

#include "animals/blocks/run_flags.hpp"
#include "platform/animation/clip_player.hpp"
#include "platform/random/random.hpp"
#include "platform/scene/scene.hpp"

namespace tl {

/// The travel clip fades in over this long on every roaming frame.
inline constexpr float kRoamingFade = 0.1f;

/// "target" followed by the decimal digits of `number`.
std::string stopTag(int number);
/// The first active object tagged `stopTag(number)`, or null.
SceneObject* findStop(const Scene& scene, int number);
/// Position equality of the engine: the difference is shorter than 0.00001.
bool samePosition(const Vec3& a, const Vec3& b);
/// Cross-fades `animated` to `clip` over `kRoamingFade`; nothing without a clip player.
void fadeToTravel(SceneObject* animated, std::string_view clip);

/// Takes the stop numbered `number` as the current one; a missing stop keeps the old target.
template <class B>
void headForStop(B& b, int number) {
    b.player = findStop(b.scene(), number);
    if (b.player) b.targetPosition = b.player->transform().position();
}

/// The roaming fields by their usual names: `Myself` (handle: the animated model),
/// `Speed`, `targetPosition`, `player` (handle: the current stop), `path`, `way1` … `way3`.
/// Movement applies to the behaviour's own object.
///
/// At start: the three stop numbers are drawn (1 to 3 each, in the order way1, way2,
/// way3, from the engine's random numbers), `path` = 0, the travel clip fades in when the
/// run is live, and the first stop is the one numbered `way3`.
template <class B>
void startRoaming(B& b, std::string_view travelClip) {
    b.way1 = b.random().range(1, 4);
    b.way2 = b.random().range(1, 4);
    b.way3 = b.random().range(1, 4);
    b.path = 0;
    if (!gameover()) fadeToTravel(b.Myself.get(), travelClip);
    headForStop(b, b.way3);
}

/// One roaming frame at `b.Speed`: fade to the travel clip; on the stop, go on to the next
/// of the tour way3, way1, way2, way3, …, where coinciding stops pass in the same frame;
/// head for the stop at the animal's own height; look at it and move towards it, landing
/// exactly on it when closer than a frame's travel. With three equal stop numbers the
/// animal reaches its one stop and walks on the spot there.
template <class B>
void roamStep(B& b, std::string_view travelClip) {
    fadeToTravel(b.Myself.get(), travelClip);
    Transform& self = b.transform();
    const Vec3 at = self.position();
    if (samePosition(at, b.targetPosition) && b.path == 0) {
        b.path = 1;
        headForStop(b, b.way1);
    }
    if (samePosition(at, b.targetPosition) && b.path == 1) {
        b.path = 2;
        headForStop(b, b.way2);
    }
    if (samePosition(at, b.targetPosition) && b.path == 2) {
        b.path = 0;
        headForStop(b, b.way3);
    }
    b.targetPosition.y = at.y;
    self.lookAt(b.targetPosition);
    self.setPosition(moveTowards(at, b.targetPosition, b.Speed * b.time().deltaTime));
}

}  // namespace tl
