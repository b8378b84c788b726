// Terrain collider heights and sampling.
#include "platform/physics/terrain_collider.hpp"

#include "platform/scene/scene_object.hpp"

namespace tl {

// Holds a shared, immutable heightfield and answers height and normal queries in world coordinates
// by subtracting the object's position. New heights build a new field instead of editing the old
// one, so shapes already handed out keep their surface.
void TerrainCollider::setHeights(int resolution, Vec2 size, std::vector<float> heights) {
    field_ = std::make_shared<Heightfield>(resolution, size, std::move(heights));
}

float TerrainCollider::sampleHeight(const Vec3& worldPoint) const {
    if (!field_) return 0.0f;
    const Vec3 corner = transform().position();
    // With the corner at x 10, z 5, a point at x 12, z 9 samples (2, 4); its y plays no part.
    return field_->sample(worldPoint.x - corner.x, worldPoint.z - corner.z);
}

float TerrainCollider::baseHeight() const { return transform().position().y; }

Vec3 TerrainCollider::surfaceNormal(const Vec3& worldPoint) const {
    if (!field_) return axis::up;
    const Vec3 corner = transform().position();
    return field_->normal(worldPoint.x - corner.x, worldPoint.z - corner.z);
}

ShapeDesc TerrainCollider::shape() const {
    ShapeDesc s;
    s.type = ShapeType::heightfield;
    s.heightfield = field_;
    return s;
}

}  // namespace tl
