// The rifle table and its lookups.
#include "core/rifle_catalogue.hpp"

#include <algorithm>
#include <array>

namespace tl {

namespace {

// Each rifle's scope starts a little deeper and ends at the magnification the shop prints;
// dearer rifles have more steps on the way.
constexpr std::array<float, 3> kSteps1{1.4f, 1.7f, 2.0f};
constexpr std::array<float, 3> kSteps2{1.5f, 2.5f, 4.0f};
constexpr std::array<float, 4> kSteps3{1.5f, 2.5f, 3.5f, 5.0f};
constexpr std::array<float, 4> kSteps4{1.5f, 2.5f, 4.0f, 6.0f};
constexpr std::array<float, 5> kSteps5{2.0f, 3.0f, 4.5f, 6.0f, 8.0f};
constexpr std::array<float, 5> kSteps6{2.0f, 3.5f, 5.0f, 7.0f, 10.0f};
constexpr std::array<float, 6> kSteps7{2.0f, 3.0f, 4.5f, 6.5f, 9.0f, 12.0f};

// Sway falls faster than the magnification grows, so a dearer rifle also looks
// steadier through its deepest step. Magazines hold more shots the dearer the rifle
// (bolt cycles × rounds per cycle: 5, 10, 15, 16, 24, 30, 40).
constexpr std::array<RifleRecord, kRifleCount> kRifles{{
    {1, "M 24 - Bolt Action", "2 x", "65", "1", "10 m", 0, "", 2.0f, 65, 1, 10,
     {kSteps1, 0.12f, 0.80f, 0.80f, 1.6f, 10.0f, 5}},
    {2, "Dragunov 2015", "4 x", "65", "2", "15 m", 4000, " $4000", 4.0f, 65, 2, 15,
     {kSteps2, 0.055f, 0.75f, 0.75f, 1.5f, 9.5f, 5}},
    {3, "Magnum - Hunter's Edition", "5 x", "70", "3", "25 m", 6000, " $6000", 5.0f, 70, 3, 25,
     {kSteps3, 0.04f, 0.70f, 0.70f, 1.4f, 9.0f, 5}},
    {4, "Scar 35 MOD", "6 x", "85", "4", "25 m", 8000, " $8000", 6.0f, 85, 4, 25,
     {kSteps4, 0.03f, 0.65f, 0.65f, 1.3f, 8.5f, 4}},
    {5, "Scout SSG 07", "8 x", "100", "8", "20 m", 10000, " $10000", 8.0f, 100, 8, 20,
     {kSteps5, 0.02f, 0.60f, 0.60f, 1.2f, 8.0f, 3}},
    {6, "Badger - Hunter's Riffle", "10 x", "105", "6", "35 m", 12000, " $12000", 10.0f, 105, 6, 35,
     {kSteps6, 0.014f, 0.55f, 0.55f, 1.1f, 7.5f, 5}},
    {7, "AR 25 - Eliminator Edition", "12 x", "130", "10", "50 m", 15000, " $15000", 12.0f, 130, 10, 50,
     {kSteps7, 0.01f, 0.50f, 0.50f, 1.0f, 7.0f, 4}},
}};

}  // namespace

const RifleRecord* rifle(int number) {
    if (number < 1 || number > kRifleCount) return nullptr;
    return &kRifles[static_cast<size_t>(number - 1)];
}

std::span<const RifleRecord> rifles() { return kRifles; }

RifleStatRange rifleStatRange() {
    RifleStatRange range;
    for (const RifleRecord& r : kRifles) {
        range.magnification = std::max(range.magnification, r.magnification);
        range.power = std::max(range.power, r.power);
        range.capacity = std::max(range.capacity, r.capacity);
        range.stabilityMetres = std::max(range.stabilityMetres, r.stabilityMetres);
    }
    return range;
}

}  // namespace tl
