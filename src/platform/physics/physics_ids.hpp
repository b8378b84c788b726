// Ids of colliders and bodies in a physics space: {index, generation}, zero means none.
#pragma once

#include <cstdint>

namespace tl {

/// A collider in a PhysicsSpace. Default-constructed ids are null; an id of a
/// removed collider is stale and every call with it is ignored.
struct ColliderId {
    uint32_t index = 0;
    uint32_t generation = 0;
    bool valid() const { return generation != 0; }
    friend bool operator==(const ColliderId&, const ColliderId&) = default;
};

/// A rigid body in a PhysicsSpace; same rules as ColliderId.
struct BodyId {
    uint32_t index = 0;
    uint32_t generation = 0;
    bool valid() const { return generation != 0; }
    friend bool operator==(const BodyId&, const BodyId&) = default;
};

}  // namespace tl
