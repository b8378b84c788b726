// Trees grown from a small branching grammar: a conifer's leader with whorls, a broadleaf's forking limbs.
#pragma once

#include <cstdint>

#include "platform/render/mesh.hpp"

namespace tl {

enum class TreeShape { conifer, broadleaf };

/// One tree one unit tall, standing on its root at the origin: the wood (trunk and
/// limbs) and the foliage as two meshes, so each takes its own material. Each mesh
/// carries a coarse stand-in and how far that strays from it. Same shape and seed,
/// same tree.
struct TreeMeshes {
    MeshRef wood;
    MeshRef foliage;
};
TreeMeshes growTree(TreeShape shape, std::uint32_t seed);

/// A rock about one unit across, lumpy from `seed`, with a coarse stand-in.
MeshRef makeRockMesh(std::uint32_t seed);

/// A tuft of grass blades half a unit tall, seen from both sides.
MeshRef makeGrassTuftMesh();

}  // namespace tl
