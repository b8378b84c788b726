// Duck_ControllerNew: a duck that circles its four waypoints without stopping, and falls when shot.
#pragma once

#include "animals/bird_waypoint_flier.hpp"

namespace tl {

/// Flies with "fly" and lands with "FallingToHitTheFloor"; counted when hit.
class Duck_ControllerNew : public ComponentOf<Duck_ControllerNew, WaypointBird> {
public:
    static constexpr BirdClips kClips{"fly", "FallingToHitTheFloor"};

    const char* typeName() const override { return "Duck_ControllerNew"; }

protected:
    const BirdClips& clips() const override { return kClips; }
};

}  // namespace tl
