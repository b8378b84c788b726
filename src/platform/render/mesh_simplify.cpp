// Quadric-error edge collapse with a heap of candidate edges and stamps for stale entries.
#include "platform/render/mesh_simplify.hpp"

#include <algorithm>
#include <array>
#include <queue>
#include <cstdint>
#include <vector>

namespace tl {

namespace {

/// Sum of squared distances to a set of planes, as the ten numbers of a symmetric 4×4 matrix.
struct Quadric {
    // The upper triangle row by row: xx, xy, xz, xd, yy, yz, yd, zz, zd, dd. Entries off the
    // diagonal are stored once, which is why `error` doubles them.
    std::array<double, 10> q{};

    // `n` must be unit length for `error` to give a squared distance. For n = (0, 0, 1), d = -2, a
    // point at z = 5 gives 25 - 20 + 4 = 9, the square of its distance 3 from the plane z = 2.
    static Quadric plane(const glm::dvec3& n, double d) {
        Quadric out;
        out.q = {n.x * n.x, n.x * n.y, n.x * n.z, n.x * d, n.y * n.y, n.y * n.z, n.y * d, n.z * n.z, n.z * d, d * d};
        return out;
    }
    Quadric& operator+=(const Quadric& o) {
        for (size_t i = 0; i < q.size(); ++i) q[i] += o.q[i];
        return *this;
    }
    double error(const Vec3& p) const {
        const double x = p.x, y = p.y, z = p.z;
        return q[0] * x * x + 2 * q[1] * x * y + 2 * q[2] * x * z + 2 * q[3] * x + q[4] * y * y + 2 * q[5] * y * z +
               2 * q[6] * y + q[7] * z * z + 2 * q[8] * z + q[9];
    }
};

// A collapse proposed at one moment: `drop` merges into `keep`, which moves to `at`. The stamps
// are copies taken when it was pushed, and the cost holds only while they still match.
struct Candidate {
    double cost;
    int keep, drop;
    unsigned keepStamp, dropStamp;
    Vec3 at;
    bool operator>(const Candidate& o) const { return cost > o.cost; }
};

// Greedy collapse over a private copy of the faces. Vertex positions change in the caller's mesh
// as `run` goes, while its index list stays untouched until `write`, so the mesh must outlive this
// object.
class Collapser {
public:
    /// With `inPlace`, collapses keep an end where it is, and `indices()` names original vertices.
    Collapser(Mesh& mesh, bool inPlace) : mesh_(mesh), inPlace_(inPlace) {
        const size_t n = mesh.vertices.size();
        faces_.resize(mesh.indices.size() / 3);
        alive_.assign(faces_.size(), true);
        vertexFaces_.resize(n);
        quadrics_.resize(n);
        stamps_.assign(n, 0);
        gone_.assign(n, false);
        for (size_t f = 0; f < faces_.size(); ++f) {
            for (int c = 0; c < 3; ++c) faces_[f][c] = static_cast<int>(mesh.indices[f * 3 + c]);
            for (int c = 0; c < 3; ++c) vertexFaces_[static_cast<size_t>(faces_[f][c])].push_back(static_cast<int>(f));
            const glm::dvec3 a = pos(faces_[f][0]), b = pos(faces_[f][1]), c = pos(faces_[f][2]);
            glm::dvec3 normal = glm::cross(b - a, c - a);
            const double area = glm::length(normal);
            // A face without area has no normal to divide out. It adds no plane but stays alive
            // and linked to its vertices.
            if (area <= 0.0) continue;
            normal /= area;
            // Weighted by area, so big flat stretches resist being bent more than slivers do.
            Quadric plane = Quadric::plane(normal, -glm::dot(normal, a));
            for (double& v : plane.q) v *= area;
            for (int k = 0; k < 3; ++k) quadrics_[static_cast<size_t>(faces_[f][k])] += plane;
        }
        liveFaces_ = static_cast<int>(faces_.size());
        refill();
    }

    /// A candidate for every live edge, the stale ones gone.
    void refill() {
        heap_ = {};
        for (size_t f = 0; f < faces_.size(); ++f) {
            if (!alive_[f]) continue;
            for (int c = 0; c < 3; ++c) {
                const int a = faces_[f][c], b = faces_[f][(c + 1) % 3];
                // Two triangles wound alike run their common edge in opposite directions, so this
                // test takes it from one of them.
                if (a < b) consider(a, b);
            }
        }
        // 3000 candidates allow growth to 7024 before the next rebuild; the constant keeps a small
        // heap from being rebuilt after nearly every collapse.
        refillAt_ = heap_.size() * 2 + 1024;
    }

    // A collapse that passes `allowed` normally removes two triangles, so the result can land one
    // below the target: 102 with a target of 101 ends at 100.
    void run(int target) {
        while (liveFaces_ > target && !heap_.empty()) {
            const Candidate best = heap_.top();
            heap_.pop();
            // `collapse` raises the stamp of the kept vertex alone, so a dropped one has to be
            // caught by its flag.
            if (gone_[idx(best.keep)] || gone_[idx(best.drop)]) continue;
            // A changed stamp means that end has since moved or taken on more planes; `collapse`
            // has already pushed fresh candidates for its edges.
            if (stamps_[idx(best.keep)] != best.keepStamp || stamps_[idx(best.drop)] != best.dropStamp) continue;
            // Tested here and not when pushed, because neighbouring collapses can reshape the
            // surroundings without touching either end's stamp. A refused candidate is discarded,
            // and its edge returns through a later `consider`.
            if (!allowed(best.keep, best.drop, best.at)) continue;
            collapse(best.keep, best.drop, best.at);
            // Every collapse leaves its neighbours' old candidates behind, stale: clear them out
            // now and then rather than let them grow to many times the edges.
            if (heap_.size() > refillAt_) refill();
        }
    }

    std::vector<std::uint32_t> indices() const {
        std::vector<std::uint32_t> out;
        for (size_t f = 0; f < faces_.size(); ++f) {
            if (!alive_[f]) continue;
            for (int c = 0; c < 3; ++c) out.push_back(static_cast<std::uint32_t>(faces_[f][c]));
        }
        return out;
    }

    // Vertices are renumbered in order of first use, so those no live face names fall away: a
    // first face (7, 2, 9) becomes (0, 1, 2). Call it last, since `faces_` keeps the old numbers
    // afterwards.
    void write() {
        std::vector<int> remap(mesh_.vertices.size(), -1);
        std::vector<Vec3> vertices;
        std::vector<std::uint32_t> indices;
        for (size_t f = 0; f < faces_.size(); ++f) {
            if (!alive_[f]) continue;
            for (int c = 0; c < 3; ++c) {
                const int v = faces_[f][c];
                if (remap[idx(v)] < 0) {
                    remap[idx(v)] = static_cast<int>(vertices.size());
                    vertices.push_back(mesh_.vertices[idx(v)]);
                }
                indices.push_back(static_cast<std::uint32_t>(remap[idx(v)]));
            }
        }
        mesh_.vertices = std::move(vertices);
        mesh_.indices = std::move(indices);
        mesh_.normals.clear();
        mesh_.uvs.clear();
    }

private:
    static size_t idx(int v) { return static_cast<size_t>(v); }
    glm::dvec3 pos(int v) const { return glm::dvec3(mesh_.vertices[idx(v)]); }

    void consider(int a, int b) {
        Quadric q = quadrics_[idx(a)];
        q += quadrics_[idx(b)];
        const Vec3 pa = mesh_.vertices[idx(a)], pb = mesh_.vertices[idx(b)];
        // Ties go to the shorter edge, so flat regions thin out evenly.
        const double tie = 1e-9 * glm::dot(pa - pb, pa - pb);
        // The two directions can differ in cost, and `allowed` may refuse one yet accept the
        // other.
        if (inPlace_) {
            // Either end may stay: both ways are candidates.
            heap_.push({std::max(q.error(pa), 0.0) + tie, a, b, stamps_[idx(a)], stamps_[idx(b)], pa});
            heap_.push({std::max(q.error(pb), 0.0) + tie, b, a, stamps_[idx(b)], stamps_[idx(a)], pb});
            return;
        }
        // Trying three fixed points avoids solving for the best position, which has no single
        // answer where the planes are all parallel. On equal cost the earlier option wins.
        const Vec3 options[3] = {pa, pb, (pa + pb) * 0.5f};
        int pick = 0;
        double cost = q.error(options[0]);
        for (int i = 1; i < 3; ++i) {
            const double e = q.error(options[i]);
            // Rounding can push an error slightly below zero, hence the clamp when the candidate
            // is pushed.
            if (e < cost) cost = e, pick = i;
        }
        heap_.push({std::max(cost, 0.0) + tie, a, b, stamps_[idx(a)], stamps_[idx(b)], options[pick]});
    }

    void neighbours(int v, std::vector<int>& out) const {
        out.clear();
        for (int f : vertexFaces_[idx(v)]) {
            if (!alive_[static_cast<size_t>(f)]) continue;
            for (int c = 0; c < 3; ++c) {
                const int w = faces_[static_cast<size_t>(f)][c];
                if (w != v && std::find(out.begin(), out.end(), w) == out.end()) out.push_back(w);
            }
        }
    }

    // After the collapse the kept vertex has ringA + ringB - 4 neighbours: each ring counts the
    // other end, and the two shared vertices are counted twice. Rings of 3 and 3 would leave 2 and
    // are refused; 3 and 4 leave 3.
    bool allowed(int keep, int drop, const Vec3& at) {
        // The link condition: the edge's two ends share exactly the two vertices across its two
        // triangles; more would pinch the surface into a non-manifold seam.
        neighbours(keep, ringA_);
        neighbours(drop, ringB_);
        int shared = 0;
        for (int w : ringA_) shared += std::find(ringB_.begin(), ringB_.end(), w) != ringB_.end();
        if (shared != 2) return false;
        // The kept vertex would be left with fewer than three neighbours: a tetrahedron folding flat.
        if (ringA_.size() + ringB_.size() < 7) return false;
        // No triangle that stays may flip over or shrink to a sliver.
        for (int end : {keep, drop}) {
            for (int f : vertexFaces_[idx(end)]) {
                if (!alive_[static_cast<size_t>(f)]) continue;
                const auto& tri = faces_[static_cast<size_t>(f)];
                const bool hasKeep = tri[0] == keep || tri[1] == keep || tri[2] == keep;
                const bool hasDrop = tri[0] == drop || tri[1] == drop || tri[2] == drop;
                // These triangles vanish in the collapse, so their shape does not matter.
                if (hasKeep && hasDrop) continue;
                Vec3 before[3], after[3];
                for (int c = 0; c < 3; ++c) {
                    before[c] = mesh_.vertices[idx(tri[c])];
                    after[c] = (tri[c] == keep || tri[c] == drop) ? at : before[c];
                }
                const Vec3 n0 = glm::cross(before[1] - before[0], before[2] - before[0]);
                const Vec3 n1 = glm::cross(after[1] - after[0], after[2] - after[0]);
                const float l0 = glm::length(n0), l1 = glm::length(n1);
                // With a zero-length normal the comparison below would be 0 < 0 and let the
                // triangle through.
                if (l1 <= 1e-12f || l0 <= 1e-12f) return false;
                // 0.4 is the cosine of the largest turn a normal may make, about 66 degrees.
                if (glm::dot(n0, n1) < 0.4f * l0 * l1) return false;
                // Thin triangles shade badly: keep the smallest angle's sine above a floor.
                float longest = 0.0f;
                for (int c = 0; c < 3; ++c) longest = std::max(longest, glm::length(after[(c + 1) % 3] - after[c]));
                // `l1` is the longest side times the height over it, so the height must reach 0.08
                // of that side: length 10 with height 0.5 gives 5 < 8 and is refused.
                if (l1 < 0.08f * longest * longest) return false;
            }
        }
        return true;
    }

    void collapse(int keep, int drop, const Vec3& at) {
        mesh_.vertices[idx(keep)] = at;
        // The sum carries the dropped vertex's planes along, so later costs still measure drift
        // from the original surface.
        quadrics_[idx(keep)] += quadrics_[idx(drop)];
        for (int f : vertexFaces_[idx(drop)]) {
            if (!alive_[static_cast<size_t>(f)]) continue;
            auto& tri = faces_[static_cast<size_t>(f)];
            if (tri[0] == keep || tri[1] == keep || tri[2] == keep) {
                // The third corner's face list still names this face, which is why walks over
                // `vertexFaces_` check `alive_`.
                alive_[static_cast<size_t>(f)] = false;
                --liveFaces_;
                continue;
            }
            for (int& c : tri) {
                if (c == drop) c = keep;
            }
            // Faces that already held `keep` were retired above, so this cannot list one twice.
            vertexFaces_[idx(keep)].push_back(f);
        }
        auto& own = vertexFaces_[idx(keep)];
        own.erase(std::remove_if(own.begin(), own.end(), [&](int f) { return !alive_[static_cast<size_t>(f)]; }),
                  own.end());
        vertexFaces_[idx(drop)].clear();
        gone_[idx(drop)] = true;
        // Must precede `consider`, which copies the stamp; otherwise the new candidates would pass
        // for old ones after the next change, and the old ones would still match now.
        ++stamps_[idx(keep)];
        neighbours(keep, ringA_);
        for (int w : ringA_) consider(std::min(keep, w), std::max(keep, w));
    }

    Mesh& mesh_;
    bool inPlace_ = false;
    std::vector<std::array<int, 3>> faces_;
    std::vector<bool> alive_;
    std::vector<std::vector<int>> vertexFaces_;
    std::vector<Quadric> quadrics_;
    std::vector<unsigned> stamps_;
    std::vector<bool> gone_;
    // Scratch for `allowed` and `collapse`, kept as members to reuse their storage; the contents
    // mean nothing between calls.
    std::vector<int> ringA_, ringB_;
    // `std::greater` turns the queue round so the cheapest candidate is on top.
    std::priority_queue<Candidate, std::vector<Candidate>, std::greater<Candidate>> heap_;
    int liveFaces_ = 0;
    size_t refillAt_ = 0;
};

}  // namespace

void simplifyMesh(Mesh& mesh, int targetTriangles) {
    // Nothing to collapse, but normals and uvs still go, so callers get the same kind of result
    // either way.
    if (mesh.triangleCount() <= targetTriangles) {
        mesh.normals.clear();
        mesh.uvs.clear();
        return;
    }
    Collapser collapser(mesh, false);
    // Four triangles make a tetrahedron, the smallest closed triangle mesh, so lower targets are
    // raised to that.
    collapser.run(std::max(targetTriangles, 4));
    collapser.write();
}

std::vector<std::uint32_t> coarserIndices(const Mesh& mesh, int targetTriangles) {
    if (mesh.triangleCount() <= targetTriangles) return mesh.indices;
    // The collapser needs a mesh it may write to; positions and indices are all it reads.
    Mesh copy;
    copy.vertices = mesh.vertices;
    copy.indices = mesh.indices;
    Collapser collapser(copy, true);
    collapser.run(std::max(targetTriangles, 4));
    return collapser.indices();
}

}  // namespace tl
