// A terrain surface: a square grid of heights, bilinear between samples, with a
// min/max quadtree so rays skip the parts they pass above or below.
#pragma once

#include <vector>

#include "platform/math/math.hpp"

namespace tl {

class Heightfield {
public:
    /// `resolution` samples per side (at least 2), spread evenly over `size` (x, z)
    /// in world units; `heights` row by row, z major: heights[z * resolution + x],
    /// in world units above the terrain's base. Missing heights read 0, extra
    /// ones are dropped, and a resolution below 2 becomes 2.
    Heightfield(int resolution, Vec2 size, std::vector<float> heights);

    int resolution() const { return resolution_; }
    /// Extent along x and z.
    Vec2 size() const { return size_; }
    Vec2 cellSize() const { return cell_; }
    float minHeight() const { return minHeight_; }
    float maxHeight() const { return maxHeight_; }
    float heightAt(int x, int z) const { return heights_[static_cast<size_t>(z) * resolution_ + x]; }
    const std::vector<float>& heights() const { return heights_; }

    /// Bilinear height at (x, z) measured from the corner (0, 0); points outside
    /// the grid read the height at the nearest edge.
    float sample(float x, float z) const;
    /// Unit upward normal of the bilinear surface at (x, z).
    Vec3 normal(float x, float z) const;

    /// First point where the ray, given in the heightfield's frame (corner at the
    /// origin, base at y = 0) with a unit `direction`, crosses the surface going
    /// down. Rays that start below the surface pass it from beneath unseen.
    bool rayCast(const Vec3& origin, const Vec3& direction, float maxDistance, float& distance, Vec3& normal) const;

private:
    /// The cell under (x, z), clamped to the field, with the point's place in it and its corner heights.
    struct CellSample {
        float u, v;
        float h00, h10, h01, h11;
    };
    CellSample cellUnder(float x, float z) const;

    struct Level {
        int cellsX = 0;  // nodes per side at this level
        int cellsZ = 0;
        std::vector<float> minMax;  // 2 floats a node, z major
    };

    bool patchHit(int cx, int cz, const Vec3& origin, const Vec3& direction, float t0, float t1, float& t,
                  Vec3& normal) const;

    int resolution_;
    Vec2 size_;
    Vec2 cell_;
    std::vector<float> heights_;
    float minHeight_ = 0.0f;
    float maxHeight_ = 0.0f;
    std::vector<Level> levels_;  // levels_[0] holds single cells, the last level one node
};

}  // namespace tl
