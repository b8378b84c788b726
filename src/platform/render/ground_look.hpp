// What a terrain's ground is made of: a base colour and four layers laid over it by height, slope and
// patches of noise, so a wood, a field, a shore and a snowfield each read as their own ground.
#pragma once

#include <array>
#include <cstdint>

#include "platform/gui/color.hpp"
#include "platform/math/math.hpp"

namespace tl {

class Material;

/// The layers of a terrain's ground and where each lies. The base colour is the terrain
/// material's "color"; the renderer lays the layers over it in this order, each by its
/// weight at the vertex (see `groundWeights`). Defaults give the plain ground with bare
/// rock on steep slopes.
struct GroundLook {
    /// Broad patches over the base: moss in a wood, dry grass in a field, older snow.
    Color patch{0.0f, 0.0f, 0.0f, 1.0f};
    /// Metres between patches, and the share of the ground they cover (0: none).
    float patchSize = 30.0f;
    float patchCover = 0.0f;

    /// Litter under the wood, or worn dirt paths.
    Color trail{0.0f, 0.0f, 0.0f, 1.0f};
    /// Litter covers the ground from this far out from the world's centre, where the
    /// wood stands (0: no litter).
    float litterFrom = 0.0f;
    /// Worn paths of this width wind over the ground (0: no paths).
    float pathWidth = 0.0f;

    /// Sand and pebbles along the water; wet and darker at the water line.
    Color shore{0.0f, 0.0f, 0.0f, 1.0f};
    /// A water surface at `waterLevel` over the box `waterMin`..`waterMax` (x, z); without
    /// water there is no shore.
    bool water = false;
    float waterLevel = 0.0f;
    Vec2 waterMin{0.0f};
    Vec2 waterMax{0.0f};
    /// The band runs from the water line up to about this height above the water...
    float shoreHeight = 2.0f;
    /// ...and ends this far out from the water's edge on flat ground.
    float shoreReach = 4.0f;

    /// Bare rock on slopes: from `rockFrom` to `rockFull`, measured as 1 minus the
    /// normal's upward part (0 flat, 1 a wall).
    Color rock{0.46f, 0.44f, 0.41f, 1.0f};
    float rockFrom = 0.28f;
    float rockFull = 0.5f;

    /// What the sides turned from the sun are tinted by: the blue of the sky in snow's shadows.
    Color shadow{1.0f, 1.0f, 1.0f, 1.0f};

    bool operator==(const GroundLook&) const = default;
};

/// How much of each layer covers the ground at a vertex, each 0..1. The shore's weight
/// falls from 1 at the water line to 0 at the band's top: the renderer covers most of the
/// band with sand and darkens it where the weight is nearly 1, where the water wets it.
struct GroundWeights {
    float patch = 0.0f;
    float trail = 0.0f;
    float shore = 0.0f;
    float rock = 0.0f;
};

/// The look a terrain material describes: "patchColor", "patchSize", "patchCover",
/// "trailColor", "litterFrom", "pathWidth", "shoreColor", "waterLevel", "waterBox"
/// (min x, min z, max x, max z; its presence means water), "shoreHeight", "shoreReach",
/// "rockColor", "rockFrom", "rockFull", "shadowColor". Absent keys keep the defaults;
/// a null material is the default look.
GroundLook groundLookOf(const Material* material);

/// The layers at the world point `at` whose surface faces `normal` (unit length).
/// Same inputs, same weights: the ground is the same on every run and backend.
GroundWeights groundWeights(const GroundLook& look, const Vec3& at, const Vec3& normal);

/// The weights as four bytes, patch, trail, shore, rock, each 0..255: a normalized vertex attribute.
std::array<std::uint8_t, 4> packGroundWeights(const GroundWeights& weights);

}  // namespace tl
