// Ray queries: the ray, layer masks, trigger handling and the hit record of a physics space.
#pragma once

#include <cstdint>
#include <limits>

#include "platform/math/math.hpp"
#include "platform/physics/physics_ids.hpp"

namespace tl {

/// Bit n selects layer n (0..31).
using LayerMask = uint32_t;
inline constexpr LayerMask kAllLayers = 0xFFFFFFFFu;
inline constexpr LayerMask layerBit(int layer) { return (layer >= 0 && layer < 32) ? (1u << layer) : 0u; }

/// Trigger colliders are skipped by ray casts unless the query asks for them.
enum class QueryTriggers : uint8_t { ignore, collide };

inline constexpr float kUnlimited = std::numeric_limits<float>::infinity();

/// What a ray cast of a physics space reports for one collider.
struct ShapeHit {
    ColliderId collider;
    float distance = 0.0f;  ///< along the normalised direction, from the origin
    Vec3 point{0.0f};
    Vec3 normal{0.0f, 1.0f, 0.0f};  ///< outward surface normal at `point`, unit length
};

}  // namespace tl
