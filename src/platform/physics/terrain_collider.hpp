// Terrain collider: a heightfield whose corner (0, 0) and base sit at the object's
// position; the object's rotation and scale do not apply to it.
#pragma once

#include <memory>
#include <vector>

#include "platform/physics/collider.hpp"
#include "platform/physics/heightfield.hpp"

namespace tl {

class TerrainCollider : public ComponentOf<TerrainCollider, Collider> {
public:
    /// `resolution` samples per side over `size` (x, z); heights z major, above the base.
    void setHeights(int resolution, Vec2 size, std::vector<float> heights);
    /// Copies share one heightfield; it never changes once made.
    void setHeightfield(std::shared_ptr<const Heightfield> field) { field_ = std::move(field); }
    const std::shared_ptr<const Heightfield>& heightfield() const { return field_; }

    /// Bilinear height of the surface under `worldPoint` above the terrain's base (not
    /// a world height); points beyond the edges read the nearest edge. 0 without heights.
    float sampleHeight(const Vec3& worldPoint) const;
    /// World height of the base: the object's y.
    float baseHeight() const;
    /// Unit surface normal under `worldPoint`.
    Vec3 surfaceNormal(const Vec3& worldPoint) const;

    ShapeDesc shape() const override;
    const char* typeName() const override { return "TerrainCollider"; }

private:
    std::shared_ptr<const Heightfield> field_;
};

}  // namespace tl
