// Duck_Controller: a duck that flies level round the stops tagged "target1" … "target3", and falls when shot.
#pragma once

#include "animals/bird_roamer.hpp"

namespace tl {

/// Flies with "fly" and lands with "FallingToHitTheFloor"; counted when it lands.
class Duck_Controller : public ComponentOf<Duck_Controller, RoamingBird> {
public:
    static constexpr BirdClips kClips{"fly", "FallingToHitTheFloor"};

    const char* typeName() const override { return "Duck_Controller"; }

protected:
    const BirdClips& clips() const override { return kClips; }
};

}  // namespace tl
