// Eagle_Controller: an eagle that flies level round the stops tagged "target1" … "target3", and falls when shot.
#pragma once

#include "animals/bird_roamer.hpp"

namespace tl {

/// Flies with "flyNormal" and lands with "hitTheGround"; counted when it lands.
class Eagle_Controller : public ComponentOf<Eagle_Controller, RoamingBird> {
public:
    static constexpr BirdClips kClips{"flyNormal", "hitTheGround"};

    const char* typeName() const override { return "Eagle_Controller"; }

protected:
    const BirdClips& clips() const override { return kClips; }
};

}  // namespace tl
