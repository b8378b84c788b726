// Procedural meshes: box, sphere, capsule, plane and heightfield grid, centred as noted.
#pragma once

#include <vector>

#include "platform/render/mesh.hpp"

namespace tl {

/// Centred on the origin; hard edges (four vertices a face).
Mesh makeBoxMesh(const Vec3& size);
/// Centred on the origin; `segments` around, `rings` from pole to pole.
Mesh makeSphereMesh(float radius, int segments = 24, int rings = 16);
/// Along y, centred; `height` is the full length including both caps (at least 2 × radius).
Mesh makeCapsuleMesh(float radius, float height, int segments = 24, int capRings = 8);
/// In the x-z plane facing up, centred; `divisions` quads along each side.
Mesh makePlaneMesh(float width, float depth, int divisions = 1);
/// Grid of `columns` × `rows` samples `cellSize` apart from the origin along +x and +z;
/// `heights[row * columns + column]` is the height of each sample (missing samples are 0).
Mesh makeHeightfieldMesh(int columns, int rows, float cellSize, const std::vector<float>& heights);

}  // namespace tl
