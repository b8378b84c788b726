// PlayerHealth: the hunter's health in a level scene: full at start, and the mission fails once it is bitten down to 0.
#pragma once

#include "platform/gui/texture.hpp"
#include "platform/math/math.hpp"
#include "platform/scene/component.hpp"

namespace tl {

/// Its shared value is `PlayerHealthState::playerhealth`; the HUD shows it. Draws nothing itself.
class PlayerHealth : public ComponentOf<PlayerHealth> {
public:
    float originalWidth = 1024.0f;
    float originalHeight = 768.0f;
    Vec3 scale{1.0f};
    TextureRef healthbg;
    TextureRef healthtexture;
    /// Bar length for the current health, 286 at full health; kept while the run is live.
    float healthbarsize = 0.0f;

    void onStart() override;
    void onLateUpdate() override;
    void onGui() override;
    const char* typeName() const override { return "PlayerHealth"; }
};

}  // namespace tl
