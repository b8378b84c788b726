// Draws a mesh with a material at its object's pose.
#pragma once

#include "platform/render/material.hpp"
#include "platform/render/mesh.hpp"
#include "platform/scene/component.hpp"

namespace tl {

/// Drawn while active and enabled, and both mesh and material are set.
class MeshRenderer : public ComponentOf<MeshRenderer> {
public:
    MeshRef mesh;
    MaterialRef material;

    const char* typeName() const override { return "MeshRenderer"; }
};

}  // namespace tl
