// Coins: the cash mirror: gives a new player the starting cash and keeps `CoinsState::earning` equal to the stored cash.
#pragma once

#include "platform/scene/component.hpp"

namespace tl {

/// Every level scene carries one, so the HUD settles against the stored cash.
class Coins : public ComponentOf<Coins> {
public:
    void onStart() override;
    void onUpdate() override;
    const char* typeName() const override { return "Coins"; }
};

}  // namespace tl
