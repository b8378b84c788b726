// Fewer triangles for a closed mesh: the edge whose collapse changes the shape least goes first.
#pragma once

#include "platform/render/mesh.hpp"

namespace tl {

/// Collapses edges by least quadric error until at most `targetTriangles` remain or no edge
/// can go without tearing, folding or flipping the surface. Keeps positions and indices only:
/// normals and uvs are cleared, for the caller to make anew.
void simplifyMesh(Mesh& mesh, int targetTriangles);

}  // namespace tl
