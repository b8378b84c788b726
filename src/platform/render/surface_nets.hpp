// Meshing a signed-distance field: one vertex per grid cell the surface crosses, quads across crossed edges.
#pragma once

#include "platform/math/math.hpp"
#include "platform/render/mesh.hpp"

namespace tl {

/// Negative inside, positive outside, and never changing faster than the distance moved
/// (a true distance or a lower bound of one), so regions far from the surface can be skipped.
class DistanceField {
public:
    virtual ~DistanceField() = default;
    virtual float distance(const Vec3& p) const = 0;
    /// The next calls ask only about points within `radius` of `center`: a field made of many
    /// parts may leave out the parts that cannot matter there. The default keeps them all.
    virtual void focus(const Vec3& /*center*/, float /*radius*/) {}
};

/// Meshes the surface `field` = 0 inside `box` on a grid of `cell`-sized cubes. The box is widened
/// by two cells on every side, so a surface inside it comes out closed. Vertices sit at the
/// mean of their cell's edge crossings; triangles face out. Normals are left empty.
Mesh meshSurface(DistanceField& field, const Bounds& box, float cell);

}  // namespace tl
