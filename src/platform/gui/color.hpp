// RGBA colours for tinting GUI pictures and text.
#pragma once

namespace tl {

/// Components in 0..1. Every component starts at 1, so an unset colour tints
/// nothing and three values give an opaque colour.
struct Color {
    float r = 1.0f;
    float g = 1.0f;
    float b = 1.0f;
    float a = 1.0f;

    static const Color white;
    static const Color black;
    static const Color clear;

    bool operator==(const Color&) const = default;
};

inline constexpr Color Color::white{1.0f, 1.0f, 1.0f, 1.0f};
inline constexpr Color Color::black{0.0f, 0.0f, 0.0f, 1.0f};
inline constexpr Color Color::clear{0.0f, 0.0f, 0.0f, 0.0f};

/// Component-wise product: how a tint combines with the colour it tints.
constexpr Color operator*(const Color& lhs, const Color& rhs) {
    return {lhs.r * rhs.r, lhs.g * rhs.g, lhs.b * rhs.b, lhs.a * rhs.a};
}

}  // namespace tl
