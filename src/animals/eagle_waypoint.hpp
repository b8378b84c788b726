// Eagle_controllerNew: an eagle that circles its four waypoints without stopping, and falls when shot.
#pragma once

#include "animals/bird_waypoint_flier.hpp"

namespace tl {

/// Flies with "flyNormal" and lands with "hitTheGround"; counted when hit.
class Eagle_controllerNew : public ComponentOf<Eagle_controllerNew, WaypointBird> {
public:
    static constexpr BirdClips kClips{"flyNormal", "hitTheGround"};

    const char* typeName() const override { return "Eagle_controllerNew"; }

protected:
    const BirdClips& clips() const override { return kClips; }
};

}  // namespace tl
