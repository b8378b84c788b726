// Bulletdestroy: a scene piece that swallows bullets touching it.
#pragma once

#include "platform/scene/component.hpp"

namespace tl {

/// Destroys a bullet that collides with its object.
class Bulletdestroy : public ComponentOf<Bulletdestroy> {
public:
    void onCollisionBegin(const Collision& collision) override;
    const char* typeName() const override { return "Bulletdestroy"; }
};

}  // namespace tl
