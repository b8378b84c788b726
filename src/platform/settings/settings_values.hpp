// SettingsValues: the player's own settings (look, layout, sound, display, captions) with their defaults and ranges.
#pragma once

#include <array>
#include <optional>
#include <string_view>

namespace tl {

/// How the night-vision goggles colour the picture.
enum class NightPalette {
    green,       ///< the classic green phosphor
    blueYellow,  ///< dark blue to bright yellow: told apart by every kind of colour vision
    mono,        ///< brightness only, grey
};

std::string_view toString(NightPalette palette);
std::optional<NightPalette> nightPaletteNamed(std::string_view name);

/// A number the player sets, with the range the game accepts and the step the settings screen moves it by.
struct SettingRange {
    float low = 0.0f;
    float high = 1.0f;
    float step = 0.1f;
};

inline constexpr SettingRange kSensitivityRange{0.1f, 4.0f, 0.1f};
inline constexpr SettingRange kZoomMultiplierRange{0.05f, 2.0f, 0.05f};
inline constexpr SettingRange kVolumeRange{0.0f, 1.0f, 0.1f};

/// The deepest scope has fewer steps than this; a step beyond it is simply never used.
inline constexpr int kMaxZoomSteps = 8;

struct SettingsValues {
    /// Multiplies every turn from a drag, zoomed or not.
    float lookSensitivity = 1.0f;
    /// Turn multiplier of each zoom step (index = the gun's zoom step). An unset
    /// step turns by its field of view over the unzoomed one, so a drag moves the
    /// target under the crosshair the same distance on screen at every magnification.
    std::array<std::optional<float>, kMaxZoomSteps> zoomMultipliers{};
    /// Dragging down looks up.
    bool invertVertical = false;
    /// Fire and zoom buttons change sides, and the goggles button with them.
    bool leftHanded = false;
    float masterVolume = 1.0f;
    float musicVolume = 1.0f;
    float effectsVolume = 1.0f;
    float ambienceVolume = 1.0f;
    bool fullscreen = false;
    /// Sounds the player needs are written on the screen with an arrow to where they came from.
    bool captions = false;
    NightPalette nightPalette = NightPalette::green;

    bool operator==(const SettingsValues&) const = default;
};

}  // namespace tl
