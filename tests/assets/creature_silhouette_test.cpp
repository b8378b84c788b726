// No two kinds alike from the side: each kind's surface, posed by its default clip as a hunter first sees
// it, is filled into a small mask, and every pair of masks must overlap clearly less than a kind's own
// mask overlaps itself filled half a pixel off.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "assets/creature_builder.hpp"
#include "assets/creature_kinds.hpp"
#include "platform/animation/clip_player.hpp"
#include "platform/render/skinned_mesh_renderer.hpp"
#include "platform/scene/engine.hpp"

namespace tl {
namespace {

// About what a 1.5 m animal covers in the scope at 100 m: the size at which a hunter must tell kinds apart.
constexpr int kMask = 48;
// Overlap (intersection over union) of two kinds' masks at most: they then differ in over a third of
// the pixels either covers, a head, a neck or the legs' worth of the animal. The yardstick is noise:
// the same kind filled half a pixel off (what the scope's shimmer does to an outline) still overlaps
// by more than kSameKind, and the closest pair of kinds must stay kMargin below the least of those.
// The closest pair, bear and boar, both heavy and four-square once their sizes are taken away,
// overlaps about 0.61 (0.62 in the far triangles).
constexpr float kMostAlike = 0.65f;
constexpr float kSameKind = 0.75f;
constexpr float kMargin = 0.15f;

using Mask = std::vector<unsigned char>;

/// The kind's surface skinned to its pose after `seconds` of its default clip, in the root's frame
/// (the creature faces +z), seen from its left side: z to the right, y up.
/// With `far`, the coarser triangles drawn once the animal is a few dozen pixels tall: what a hunter
/// sees at 100 m.
std::vector<Vec2> sideView(std::string_view kind, std::vector<std::uint32_t>& indices, bool far = false,
                           float seconds = 0.25f) {
    Engine engine;
    Creature made;
    engine.scenes().add("Side", 0, [&](Scene& scene) { made = buildCreature(scene, kind, "Animal", Vec3(0.0f)); });
    EXPECT_TRUE(engine.loadSceneNow("Side"));
    for (float t = 0.0f; t < seconds; t += 1.0f / 60.0f) engine.frame(1.0f / 60.0f);
    const auto* renderer = made.root->getComponent<SkinnedMeshRenderer>();
    const SkinnedMesh& mesh = renderer->mesh->get();
    std::vector<Mat4> worlds, bones;
    renderer->boneWorlds(mesh, worlds);
    skinMatrices(mesh, worlds, bones);
    std::vector<Vec2> out;
    for (size_t i = 0; i < mesh.surface.vertices.size(); ++i) {
        Mat4 skin(0.0f);
        for (int k = 0; k < 4; ++k) skin += bones[mesh.joints[i][static_cast<size_t>(k)]] * mesh.weights[i][k];
        const Vec3 p = Vec3(skin * Vec4(mesh.surface.vertices[i], 1.0f));
        out.emplace_back(p.z, p.y);
    }
    indices = far ? mesh.farIndices : mesh.surface.indices;
    engine.shutdown();
    return out;
}

/// Fills the triangles into a square mask, the silhouette scaled to fill it along its longer side and
/// centred: the shape is compared, not the size, which a hunter cannot judge at a distance.
Mask fill(const std::vector<Vec2>& points, const std::vector<std::uint32_t>& indices, Vec2 shift = Vec2(0.0f)) {
    Vec2 lo(1e9f), hi(-1e9f);
    for (const Vec2& p : points) lo = glm::min(lo, p), hi = glm::max(hi, p);
    const float scale = static_cast<float>(kMask - 2) / std::max(hi.x - lo.x, hi.y - lo.y);
    const Vec2 offset = Vec2(kMask * 0.5f) - (lo + hi) * 0.5f * scale + shift;
    Mask mask(static_cast<size_t>(kMask * kMask), 0);
    for (size_t t = 0; t + 2 < indices.size(); t += 3) {
        const Vec2 a = points[indices[t]] * scale + offset;
        const Vec2 b = points[indices[t + 1]] * scale + offset;
        const Vec2 c = points[indices[t + 2]] * scale + offset;
        const float area = (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
        if (std::fabs(area) < 1e-9f) continue;
        const int x0 = std::max(0, static_cast<int>(std::floor(std::min({a.x, b.x, c.x}))));
        const int x1 = std::min(kMask - 1, static_cast<int>(std::ceil(std::max({a.x, b.x, c.x}))));
        const int y0 = std::max(0, static_cast<int>(std::floor(std::min({a.y, b.y, c.y}))));
        const int y1 = std::min(kMask - 1, static_cast<int>(std::ceil(std::max({a.y, b.y, c.y}))));
        for (int y = y0; y <= y1; ++y) {
            for (int x = x0; x <= x1; ++x) {
                const Vec2 p(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f);
                const float w0 = ((b.x - p.x) * (c.y - p.y) - (b.y - p.y) * (c.x - p.x)) / area;
                const float w1 = ((c.x - p.x) * (a.y - p.y) - (c.y - p.y) * (a.x - p.x)) / area;
                if (w0 >= 0.0f && w1 >= 0.0f && w0 + w1 <= 1.0f) mask[static_cast<size_t>(y * kMask + x)] = 1;
            }
        }
    }
    return mask;
}

float overlap(const Mask& a, const Mask& b) {
    int both = 0, either = 0;
    for (size_t i = 0; i < a.size(); ++i) {
        both += a[i] & b[i];
        either += a[i] | b[i];
    }
    return either ? static_cast<float>(both) / static_cast<float>(either) : 1.0f;
}

std::string picture(const Mask& m) {
    std::string out;
    for (int y = kMask - 1; y >= 0; y -= 2) {
        for (int x = 0; x < kMask; ++x) out += m[static_cast<size_t>(y * kMask + x)] ? '#' : '.';
        out += '\n';
    }
    return out;
}

class CreatureSilhouette : public ::testing::TestWithParam<bool> {};

TEST_P(CreatureSilhouette, NoTwoKindsLookAlikeFromTheSide) {
    const bool far = GetParam();
    std::vector<std::string_view> kinds = creatureKinds();
    std::vector<Mask> masks;
    float leastSelf = 1.0f;
    for (std::string_view kind : kinds) {
        std::vector<std::uint32_t> indices;
        const std::vector<Vec2> points = sideView(kind, indices, far);
        ASSERT_FALSE(indices.empty()) << kind;
        masks.push_back(fill(points, indices));
        // The yardstick: the kind against itself filled half a pixel off.
        const float self = overlap(masks.back(), fill(points, indices, Vec2(0.5f, 0.5f)));
        EXPECT_GT(self, kSameKind) << kind << ": the mask is too coarse to tell noise from shape\n" << picture(masks.back());
        leastSelf = std::min(leastSelf, self);
        std::cout << kind << " against itself half a pixel off " << self << "\n";
    }
    std::ostringstream table;
    float closest = 0.0f;
    for (size_t i = 0; i < kinds.size(); ++i) {
        for (size_t j = i + 1; j < kinds.size(); ++j) {
            const float o = overlap(masks[i], masks[j]);
            closest = std::max(closest, o);
            table << kinds[i] << "/" << kinds[j] << " " << o << "\n";
            EXPECT_LT(o, kMostAlike) << kinds[i] << " and " << kinds[j] << " look alike from the side\n"
                                     << picture(masks[i]) << "\n"
                                     << picture(masks[j]);
        }
    }
    EXPECT_LT(closest, leastSelf - kMargin) << "the closest kinds are hardly further apart than noise\n" << table.str();
    std::cout << (far ? "far" : "near") << ": closest pair overlaps " << closest << ", noise " << leastSelf << "\n"
              << table.str();
}

INSTANTIATE_TEST_SUITE_P(NearAndFar, CreatureSilhouette, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) { return info.param ? "Far" : "Near"; });

}  // namespace
}  // namespace tl
