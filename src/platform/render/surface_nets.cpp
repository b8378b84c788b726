// Surface nets over a grid filled block by block: blocks far from the surface take one sample.
#include "platform/render/surface_nets.hpp"

#include <array>
#include <cmath>
#include <vector>

namespace tl {

namespace {

constexpr int kBrick = 8;  // cells along a brick's side

struct Grid {
    Vec3 origin{0.0f};
    float cell = 1.0f;
    int nx = 0, ny = 0, nz = 0;  // points along each axis
    std::vector<float> values;

    size_t at(int i, int j, int k) const {
        return (static_cast<size_t>(k) * static_cast<size_t>(ny) + static_cast<size_t>(j)) * static_cast<size_t>(nx) +
               static_cast<size_t>(i);
    }
    Vec3 point(int i, int j, int k) const { return origin + Vec3(float(i), float(j), float(k)) * cell; }
};

/// Fills the points of the block of cells from (i, j, k), `size` cells a side (clipped to the grid):
/// one sample for all when the surface is more than a cell away from the whole block, else the
/// block is split in eight, down to blocks of two cells, which are sampled point by point.
void fillBlock(Grid& grid, DistanceField& field, int i0, int j0, int k0, int size) {
    const int i1 = std::min(i0 + size, grid.nx - 1), j1 = std::min(j0 + size, grid.ny - 1), k1 = std::min(k0 + size, grid.nz - 1);
    if (i0 >= i1 || j0 >= j1 || k0 >= k1) return;
    const Vec3 lo = grid.point(i0, j0, k0), hi = grid.point(i1, j1, k1);
    const Vec3 center = (lo + hi) * 0.5f;
    const float reach = glm::length(hi - lo) * 0.5f;
    if (size >= kBrick) field.focus(center, reach);
    const float middle = field.distance(center);
    // No surface within a cell of the block: every edge at its rim keeps one sign too.
    if (std::fabs(middle) > reach + 2.0f * grid.cell) {
        for (int k = k0; k <= k1; ++k) {
            for (int j = j0; j <= j1; ++j) {
                for (int i = i0; i <= i1; ++i) grid.values[grid.at(i, j, k)] = middle;
            }
        }
        return;
    }
    if (size > 2) {
        const int half = size / 2;
        for (int c = 0; c < 8; ++c) fillBlock(grid, field, i0 + (c & 1) * half, j0 + ((c >> 1) & 1) * half, k0 + ((c >> 2) & 1) * half, half);
        return;
    }
    for (int k = k0; k <= k1; ++k) {
        for (int j = j0; j <= j1; ++j) {
            for (int i = i0; i <= i1; ++i) grid.values[grid.at(i, j, k)] = field.distance(grid.point(i, j, k));
        }
    }
}

void fill(Grid& grid, DistanceField& field) {
    grid.values.assign(static_cast<size_t>(grid.nx) * grid.ny * grid.nz, 0.0f);
    for (int k = 0; k < grid.nz - 1; k += kBrick) {
        for (int j = 0; j < grid.ny - 1; j += kBrick) {
            for (int i = 0; i < grid.nx - 1; i += kBrick) fillBlock(grid, field, i, j, k, kBrick);
        }
    }
}

/// A grid face whose corners alternate in sign would join its two cells by four quads, an edge
/// of four triangles. Moving the corner nearest the surface across it (less than a cell) leaves two.
void untangle(Grid& grid) {
    const auto in = [&](int i, int j, int k) { return grid.values[grid.at(i, j, k)] < 0.0f; };
    for (int pass = 0; pass < 8; ++pass) {
        int fixed = 0;
        for (int k = 0; k < grid.nz; ++k) {
            for (int j = 0; j < grid.ny; ++j) {
                for (int i = 0; i < grid.nx; ++i) {
                    // The three faces with (i, j, k) as their lowest corner.
                    const int faces[3][2][3] = {{{1, 0, 0}, {0, 1, 0}}, {{0, 1, 0}, {0, 0, 1}}, {{1, 0, 0}, {0, 0, 1}}};
                    for (const auto& f : faces) {
                        const int ui = i + f[0][0], uj = j + f[0][1], uk = k + f[0][2];
                        const int vi = i + f[1][0], vj = j + f[1][1], vk = k + f[1][2];
                        const int wi = ui + f[1][0], wj = uj + f[1][1], wk = uk + f[1][2];
                        if (wi >= grid.nx || wj >= grid.ny || wk >= grid.nz) continue;
                        const bool a = in(i, j, k), b = in(ui, uj, uk), c = in(wi, wj, wk), d = in(vi, vj, vk);
                        if (!(a == c && b == d && a != b)) continue;
                        size_t corners[4] = {grid.at(i, j, k), grid.at(ui, uj, uk), grid.at(wi, wj, wk), grid.at(vi, vj, vk)};
                        size_t nearest = corners[0];
                        for (size_t corner : corners) {
                            if (std::fabs(grid.values[corner]) < std::fabs(grid.values[nearest])) nearest = corner;
                        }
                        float& v = grid.values[nearest];
                        v = v < 0.0f ? 1e-6f * grid.cell : -1e-6f * grid.cell;
                        ++fixed;
                    }
                }
            }
        }
        if (fixed == 0) break;
    }
}

}  // namespace

Mesh meshSurface(DistanceField& field, const Bounds& box, float cell) {
    Mesh mesh;
    mesh.name = "surface";
    if (!(cell > 0.0f)) return mesh;
    Grid grid;
    grid.cell = cell;
    grid.origin = box.min - Vec3(2.0f * cell);
    const Vec3 span = box.size() + Vec3(4.0f * cell);
    grid.nx = static_cast<int>(std::ceil(span.x / cell)) + 1;
    grid.ny = static_cast<int>(std::ceil(span.y / cell)) + 1;
    grid.nz = static_cast<int>(std::ceil(span.z / cell)) + 1;
    if (grid.nx < 2 || grid.ny < 2 || grid.nz < 2) return mesh;
    fill(grid, field);
    untangle(grid);

    // One vertex per crossed cell, at the mean of its edges' zero crossings, a layer of cells at a
    // time: the quads of a layer of points need only the cells just below and above it.
    const int cx = grid.nx - 1, cy = grid.ny - 1, cz = grid.nz - 1;
    const size_t slab = static_cast<size_t>(cx) * static_cast<size_t>(cy);
    std::vector<int> below(slab, -1), above(slab, -1);
    static constexpr std::array<std::array<int, 2>, 12> kEdges{{{0, 1}, {2, 3}, {4, 5}, {6, 7}, {0, 2}, {1, 3},
                                                                {4, 6}, {5, 7}, {0, 4}, {1, 5}, {2, 6}, {3, 7}}};
    const auto makeVertices = [&](int k, std::vector<int>& out) {
        for (int j = 0; j < cy; ++j) {
            for (int i = 0; i < cx; ++i) {
                int& slot = out[static_cast<size_t>(j) * static_cast<size_t>(cx) + static_cast<size_t>(i)];
                slot = -1;
                float v[8];
                int inside = 0;
                for (int c = 0; c < 8; ++c) {
                    v[c] = grid.values[grid.at(i + (c & 1), j + ((c >> 1) & 1), k + ((c >> 2) & 1))];
                    inside += v[c] < 0.0f;
                }
                if (inside == 0 || inside == 8) continue;
                Vec3 sum(0.0f);
                int crossings = 0;
                for (const auto& e : kEdges) {
                    const float a = v[e[0]], b = v[e[1]];
                    if ((a < 0.0f) == (b < 0.0f)) continue;
                    const float t = a / (a - b);
                    const Vec3 pa(float(e[0] & 1), float((e[0] >> 1) & 1), float((e[0] >> 2) & 1));
                    const Vec3 pb(float(e[1] & 1), float((e[1] >> 1) & 1), float((e[1] >> 2) & 1));
                    sum += pa + (pb - pa) * t;
                    ++crossings;
                }
                slot = mesh.vertexCount();
                mesh.vertices.push_back(grid.point(i, j, k) + sum / float(crossings) * cell);
            }
        }
    };

    // A quad across every crossed edge, joining the four cells around it, facing from inside to out.
    const auto quad = [&](int a, int b, int c, int d, bool flip) {
        if (a < 0 || b < 0 || c < 0 || d < 0) return;
        if (flip) std::swap(b, d);
        // The shorter diagonal makes the better pair of triangles.
        const Vec3 &pa = mesh.vertices[a], &pb = mesh.vertices[b], &pc = mesh.vertices[c], &pd = mesh.vertices[d];
        if (glm::dot(pa - pc, pa - pc) <= glm::dot(pb - pd, pb - pd)) {
            mesh.indices.insert(mesh.indices.end(), {std::uint32_t(a), std::uint32_t(b), std::uint32_t(c),
                                                     std::uint32_t(a), std::uint32_t(c), std::uint32_t(d)});
        } else {
            mesh.indices.insert(mesh.indices.end(), {std::uint32_t(a), std::uint32_t(b), std::uint32_t(d),
                                                     std::uint32_t(b), std::uint32_t(c), std::uint32_t(d)});
        }
    };
    makeVertices(0, above);
    for (int k = 1; k < cz; ++k) {
        std::swap(below, above);
        makeVertices(k, above);
        // Cells of layer k - 1 are `below`, of layer k `above`.
        const auto cellOf = [&](const std::vector<int>& layer, int i, int j) {
            return layer[static_cast<size_t>(j) * static_cast<size_t>(cx) + static_cast<size_t>(i)];
        };
        for (int j = 1; j < cy; ++j) {
            for (int i = 1; i < cx; ++i) {
                const bool here = grid.values[grid.at(i, j, k)] < 0.0f;
                // Along x: the cells around the edge, in turn through +y then +z.
                if (here != (grid.values[grid.at(i + 1, j, k)] < 0.0f)) {
                    quad(cellOf(below, i, j - 1), cellOf(below, i, j), cellOf(above, i, j), cellOf(above, i, j - 1), !here);
                }
                if (here != (grid.values[grid.at(i, j + 1, k)] < 0.0f)) {
                    quad(cellOf(below, i - 1, j), cellOf(above, i - 1, j), cellOf(above, i, j), cellOf(below, i, j), !here);
                }
                if (here != (grid.values[grid.at(i, j, k + 1)] < 0.0f)) {
                    quad(cellOf(above, i - 1, j - 1), cellOf(above, i, j - 1), cellOf(above, i, j), cellOf(above, i - 1, j), !here);
                }
            }
        }
    }
    return mesh;
}

}  // namespace tl
