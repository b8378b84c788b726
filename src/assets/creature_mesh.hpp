// A creature kind's one smooth surface: its parts blended into one distance field, meshed, simplified, skinned.
#pragma once

#include <vector>

#include "assets/creature_description.hpp"
#include "platform/render/skinned_mesh.hpp"
#include "platform/render/surface_nets.hpp"

namespace tl {

/// Every part of a description as one field in the creature's rest pose (root space): each
/// joint's part and each extra shape, joined with a smooth minimum of width `blend`.
class CreatureField : public DistanceField {
public:
    explicit CreatureField(const CreatureDescription& description);

    float distance(const Vec3& p) const override;
    void focus(const Vec3& center, float radius) override;
    /// Every part counts again, wherever the next calls ask.
    void focusEverywhere();

    /// A box around every part, with room for the blend.
    Bounds bounds() const { return bounds_; }
    /// Radius of the thinnest part: the grid must be finer than it.
    float thinnest() const { return thinnest_; }
    /// Rest place of each joint below the root.
    const std::vector<Vec3>& restPlaces() const { return rest_; }

    /// Outward direction of the field at `p`.
    Vec3 gradient(const Vec3& p) const;
    /// Colour at a surface point, and up to four joints with weights summing to 1.
    void paint(const Vec3& p, Vec4& color, std::array<std::uint8_t, 4>& joints, Vec4& weights) const;

    struct Part {
        int joint = 0;
        PartShape shape = PartShape::capsule;
        Vec3 start{0.0f};
        Vec3 along{0.0f, 0.0f, 1.0f}, up{0.0f, 1.0f, 0.0f}, side{1.0f, 0.0f, 0.0f};
        float length = 0.0f;
        float radius = 0.1f, tipRadius = 0.1f;
        float flat = 1.0f;
        Vec4 color{1.0f}, under{0.0f};
        Vec3 center{0.0f};
        float reach = 0.0f;  // radius of a sphere about `center` holding the part
    };

private:
    float partDistance(const Part& part, const Vec3& p) const;

    std::vector<Part> parts_;
    std::vector<int> focused_;
    std::vector<Vec3> rest_;
    Bounds bounds_;
    float blend_ = 0.06f;
    float thinnest_ = 1.0f;
};

/// The surface of `description` in its rest pose, with one joint per description joint
/// (inverse binds from the joints' rest places). Deterministic for a description.
SkinnedMesh meshCreature(const CreatureDescription& description);

}  // namespace tl
