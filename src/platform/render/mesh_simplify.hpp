// Fewer triangles for a closed mesh: the edge whose collapse changes the shape least goes first.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/render/mesh.hpp"

namespace tl {

/// Collapses edges by least quadric error until at most `targetTriangles` remain or no edge
/// can go without tearing, folding or flipping the surface. Keeps positions and indices only:
/// normals and uvs are cleared, for the caller to make anew.
void simplifyMesh(Mesh& mesh, int targetTriangles);

/// The same collapse with every vertex left where it is: an edge folds onto one of its ends.
/// Returns the triangles of the coarser surface as indices into `mesh`'s own vertices, so a far
/// level of detail can share the vertex data of the near one. `mesh` is not changed.
std::vector<std::uint32_t> coarserIndices(const Mesh& mesh, int targetTriangles);

}  // namespace tl
