// Weapon_Rotation: a turntable for a displayed rifle: spins its object about the world up axis in game time.
#pragma once

#include "platform/scene/component.hpp"

namespace tl {

class Weapon_Rotation : public ComponentOf<Weapon_Rotation> {
public:
    /// Degrees per second of game time, so a paused game holds the rifle still.
    static constexpr float kDegreesPerSecond = 100.0f;

    void onUpdate() override;
    const char* typeName() const override { return "Weapon_Rotation"; }
};

}  // namespace tl
