// The ground's layers: the shore along the water line, rock on steep slopes, and patches, litter and
// paths where the look asks for them.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "platform/render/ground_look.hpp"
#include "platform/render/material.hpp"

namespace tl {
namespace {

const Vec3 kUp{0.0f, 1.0f, 0.0f};

/// A normal tilted `degrees` from straight up.
Vec3 tilted(float degrees) {
    const float r = degrees * kDegToRad;
    return {std::sin(r), std::cos(r), 0.0f};
}

GroundLook lake() {
    GroundLook look;
    look.water = true;
    look.waterLevel = 0.15f;
    look.waterMin = {-20.0f, -4.0f};
    look.waterMax = {20.0f, 36.0f};
    look.shoreHeight = 1.6f;
    look.shoreReach = 5.0f;
    return look;
}

TEST(GroundLookTest, ShoreIsWholeAtTheWaterLineAndGoneAFewMetresAbove) {
    const GroundLook look = lake();
    struct Row {
        const char* where;
        Vec3 at;
        float low, high;
    };
    const Row rows[] = {
        {"water line on the near edge", {0.0f, 0.15f, -4.0f}, 0.999f, 1.0f},
        {"water line inside the box, on a bank", {-15.0f, 0.15f, 20.0f}, 0.999f, 1.0f},
        {"under the water", {0.0f, -0.5f, 10.0f}, 0.999f, 1.0f},
        {"half a metre up the bank", {-15.0f, 0.65f, 20.0f}, 0.05f, 0.95f},
        {"three metres above the water", {-15.0f, 3.15f, 20.0f}, 0.0f, 0.0f},
        {"a step out from the edge, at the water's height", {0.0f, 0.15f, -5.0f}, 0.5f, 1.0f},
        {"ten metres out on flat ground", {0.0f, 0.15f, -14.0f}, 0.0f, 0.0f},
    };
    for (const Row& row : rows) {
        const float shore = groundWeights(look, row.at, kUp).shore;
        EXPECT_GE(shore, row.low) << row.where;
        EXPECT_LE(shore, row.high) << row.where;
    }
}

TEST(GroundLookTest, NoWaterNoShore) {
    GroundLook look = lake();
    look.water = false;
    EXPECT_EQ(groundWeights(look, {0.0f, 0.15f, -4.0f}, kUp).shore, 0.0f);
}

TEST(GroundLookTest, SteepSlopesShowRockOnSnowWhereGentleOnesDoNot) {
    // As the snow levels have it: their hills lean 25 degrees at the most.
    GroundLook snow;
    snow.rockFrom = 0.04f;
    snow.rockFull = 0.08f;
    const GroundLook earth;  // the default, rock only on the steepest sides
    for (float x = -50.0f; x <= 50.0f; x += 12.5f) {
        const Vec3 at{x, 5.0f, x * 0.7f};
        EXPECT_EQ(groundWeights(snow, at, kUp).rock, 0.0f) << x;
        EXPECT_EQ(groundWeights(snow, at, tilted(10.0f)).rock, 0.0f) << x;
        EXPECT_GT(groundWeights(snow, at, tilted(25.0f)).rock, 0.95f) << x;
        EXPECT_EQ(groundWeights(earth, at, tilted(30.0f)).rock, 0.0f) << x;
        EXPECT_GT(groundWeights(earth, at, tilted(70.0f)).rock, 0.95f) << x;
    }
}

/// The share of a 400 m square, sampled every 2 m, where `pick` of the weights is over one half.
template <typename Pick>
float shareOver(const GroundLook& look, Pick pick) {
    int over = 0;
    int all = 0;
    for (float z = -200.0f; z < 200.0f; z += 2.0f) {
        for (float x = -200.0f; x < 200.0f; x += 2.0f) {
            over += pick(groundWeights(look, {x, 1.0f, z}, kUp)) > 0.5f;
            ++all;
        }
    }
    return static_cast<float>(over) / static_cast<float>(all);
}

TEST(GroundLookTest, PatchesCoverAboutTheShareAsked) {
    for (const float cover : {0.0f, 0.2f, 0.35f, 0.55f}) {
        GroundLook look;
        look.patchCover = cover;
        look.patchSize = 20.0f;
        const float share = shareOver(look, [](const GroundWeights& w) { return w.patch; });
        EXPECT_NEAR(share, cover, 0.12f) << cover;
    }
}

TEST(GroundLookTest, LitterLiesUnderTheWoodAndNotInTheClearing) {
    GroundLook look;
    look.litterFrom = 150.0f;
    float clearing = 0.0f;
    float wood = 0.0f;
    for (int i = 0; i < 36; ++i) {
        const float a = static_cast<float>(i) * 10.0f * kDegToRad;
        clearing = std::max(clearing, groundWeights(look, {std::cos(a) * 90.0f, 0.0f, std::sin(a) * 90.0f}, kUp).trail);
        wood += groundWeights(look, {std::cos(a) * 200.0f, 0.0f, std::sin(a) * 200.0f}, kUp).trail / 36.0f;
    }
    EXPECT_EQ(clearing, 0.0f);
    EXPECT_GT(wood, 0.5f);
}

TEST(GroundLookTest, PathsAreNarrowLinesWhereTheLookHasThem) {
    GroundLook look;
    EXPECT_EQ(shareOver(look, [](const GroundWeights& w) { return w.trail; }), 0.0f);
    look.pathWidth = 2.6f;
    const float share = shareOver(look, [](const GroundWeights& w) { return w.trail; });
    // A few paths cross 400 m of field; they are lines, not a cover.
    EXPECT_GT(share, 0.003f);
    EXPECT_LT(share, 0.08f);
    // One crosses the ground some 30 m in front of the world's centre, where the hunt looks.
    EXPECT_GT(groundWeights(look, {21.0f, 0.0f, 31.5f}, kUp).trail, 0.95f);
}

TEST(GroundLookTest, TheMaterialDescribesTheLook) {
    const GroundLook plain = groundLookOf(nullptr);
    EXPECT_TRUE(plain == GroundLook{});
    EXPECT_FALSE(plain.water);

    Material material;
    material.setColor("patchColor", {0.7f, 0.6f, 0.3f, 1.0f});
    material.setFloat("patchCover", 0.35f);
    material.setFloat("pathWidth", 2.5f);
    material.setVector("waterBox", {20.0f, 36.0f, -20.0f, -4.0f});
    material.setFloat("waterLevel", 0.15f);
    material.setFloat("rockFrom", 0.4f);
    material.setFloat("rockFull", 0.2f);
    const GroundLook look = groundLookOf(&material);
    EXPECT_EQ(look.patch, (Color{0.7f, 0.6f, 0.3f, 1.0f}));
    EXPECT_FLOAT_EQ(look.patchCover, 0.35f);
    EXPECT_FLOAT_EQ(look.pathWidth, 2.5f);
    EXPECT_TRUE(look.water);
    // A box given corner for corner the other way round is the same box.
    EXPECT_EQ(look.waterMin, Vec2(-20.0f, -4.0f));
    EXPECT_EQ(look.waterMax, Vec2(20.0f, 36.0f));
    EXPECT_FLOAT_EQ(look.waterLevel, 0.15f);
    // Full rock never comes before rock starts.
    EXPECT_GT(look.rockFull, look.rockFrom);
    EXPECT_FLOAT_EQ(look.shoreHeight, GroundLook{}.shoreHeight);
}

TEST(GroundLookTest, WeightsPackIntoFourBytes) {
    const auto packed = packGroundWeights({0.0f, 1.0f, 0.5f, 2.0f});
    EXPECT_EQ(packed[0], 0);
    EXPECT_EQ(packed[1], 255);
    EXPECT_EQ(packed[2], 128);
    EXPECT_EQ(packed[3], 255);
    EXPECT_EQ(packGroundWeights({-1.0f, 0.0f, 0.0f, 0.0f})[0], 0);
}

}  // namespace
}  // namespace tl
