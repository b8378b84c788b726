// The seven rifles: what the gun shop advertises and sells, and the handling the player's rig gives each one.
#pragma once

#include <span>
#include <string_view>

namespace tl {

inline constexpr int kRifleCount = 7;

/// How a rifle handles in the player's hands. Dearer rifles are steadier, cycle
/// and reload faster and see deeper; the bullet's speed by rifle is the bullet's own table.
struct RifleHandling {
    /// Scope magnification of each zoom step over the unzoomed view, shallowest
    /// first; the last one is the magnification the shop advertises.
    std::span<const float> magnifications;
    /// Breathing sway through the scope, degrees (the look controller's noise).
    float sway = 0.1f;
    /// Seconds from a shot until the rifle is ready again.
    float coolDown = 0.8f;
    /// Length of the bolt clip, seconds; the cycle ends at nine tenths of it.
    float boltClip = 0.8f;
    /// Length of the reload clip, seconds; the reload ends at nine tenths of it.
    float reloadClip = 1.6f;
    /// Recoil, degrees of pitch per shot.
    float kick = 10.0f;
    /// Bolt cycles a magazine holds before the rifle reloads.
    int magazine = 30;
};

/// One rifle of the shop. The labels are drawn as they stand; the figures
/// behind them size the shop's comparison bars.
struct RifleRecord {
    int number = 0;
    std::string_view name;
    std::string_view zoomLabel;
    std::string_view powerLabel;
    std::string_view capacityLabel;
    std::string_view stabilityLabel;
    /// Cash; 0 for rifle 1, which is always owned.
    int price = 0;
    /// The price as the shop prints it, e.g. " $4000"; empty for rifle 1.
    std::string_view priceLabel;
    float magnification = 0.0f;
    int power = 0;
    /// Rounds chambered by one bolt cycle.
    int capacity = 0;
    int stabilityMetres = 0;
    RifleHandling handling;
};

/// Rifle 1..7, or null.
const RifleRecord* rifle(int number);
std::span<const RifleRecord> rifles();

/// The highest figure of each shop statistic over the seven rifles: a full bar.
struct RifleStatRange {
    float magnification = 0.0f;
    int power = 0;
    int capacity = 0;
    int stabilityMetres = 0;
};
RifleStatRange rifleStatRange();

}  // namespace tl
