// Ground following: keeps an animal standing on the active terrain's surface.
#pragma once

#include "platform/scene/handle.hpp"

namespace tl {

class GameContext;
class SceneObject;
class TerrainCollider;

/// One per behaviour. It remembers the terrain it found, so a frame costs one
/// height sample rather than a search of the scene's colliders.
class GroundFollower {
public:
    /// Puts `body` at its own x and z with y = the terrain's height there. The height
    /// is taken above the terrain's base and used as the world height unchanged, which
    /// is the surface when the base lies at 0. Nothing happens without a body or terrain.
    void follow(GameContext& context, SceneObject* body);

private:
    Handle<TerrainCollider> terrain_;
};

}  // namespace tl
