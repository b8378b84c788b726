// How a GUI element looks: backgrounds, text and nine-slice borders.
#pragma once

#include <string>

#include "platform/gui/color.hpp"
#include "platform/gui/texture.hpp"
#include "platform/gui/texture_fit.hpp"

namespace tl {

/// Where text sits inside its rect.
enum class TextAnchor {
    upperLeft, upperCenter, upperRight,
    middleLeft, middleCenter, middleRight,
    lowerLeft, lowerCenter, lowerRight,
};

/// Nine-slice borders in texture pixels: these strips keep their size while
/// the middle of the background stretches.
struct Borders {
    int left = 0;
    int right = 0;
    int top = 0;
    int bottom = 0;

    bool operator==(const Borders&) const = default;
};

struct GuiStyle {
    /// Background drawn normally; may be empty (no background).
    TextureRef normalBackground;
    /// Background of a button while it is held; an empty one falls back to `normalBackground`.
    TextureRef activeBackground;
    /// In GUI units; 0 picks the backend's default size.
    int fontSize = 0;
    Color textColor = Color::white;
    TextAnchor alignment = TextAnchor::upperLeft;
    bool wordWrap = false;
    Borders border;
    /// How a background without borders meets its rect. A round or square picture drawn in a
    /// design space stretched to the screen keeps its shape with scaleToFit.
    ScaleMode backgroundScale = ScaleMode::stretchToFill;
    /// Carried into draw commands so tests and reports can tell elements apart.
    std::string name;
};

/// The styles used by the GUI calls that take no style.
struct GuiSkin {
    GuiSkin() {
        button.name = "button";
        button.alignment = TextAnchor::middleCenter;
        label.name = "label";
        label.wordWrap = true;
        box.name = "box";
        box.alignment = TextAnchor::upperCenter;
    }

    GuiStyle button;
    GuiStyle label;
    GuiStyle box;
};

}  // namespace tl
