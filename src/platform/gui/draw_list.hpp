// What one frame of GUI shows, recorded for the backend to render and for tests to inspect.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/gui/gui_style.hpp"
#include "platform/gui/rect.hpp"
#include "platform/gui/texture_fit.hpp"

namespace tl {

/// Which call recorded a command. `box`, `label` and `button` draw their
/// background (if any) nine-sliced and then their text; `texture` and
/// `screenTexture` draw `texture` fitted by `scaleMode`.
enum class DrawKind { texture, box, label, button, screenTexture };

std::string_view toString(DrawKind kind);

struct DrawCommand {
    DrawKind kind = DrawKind::texture;
    /// Screen pixels, origin top-left, y down: the GUI matrix is already applied.
    Rect rect;
    /// The picture, or a styled element's background; empty when a styled element has none.
    TextureRef texture;
    /// Tint of `texture`: the GUI colour at the call (a screen element's own colour).
    Color color;
    std::string text;
    /// GUI colour × the style's text colour.
    Color textColor;
    /// The style's size in GUI units; 0 asks for the backend's default.
    int fontSize = 0;
    TextAnchor alignment = TextAnchor::upperLeft;
    bool wordWrap = false;
    /// In texture pixels, as the style gives them.
    Borders border;
    /// How much the GUI matrix enlarged the element along x and y; text and
    /// borders are drawn that much larger, as the rect already is.
    Vec2 scale{1.0f};
    ScaleMode scaleMode = ScaleMode::stretchToFill;
    /// A button drawn while held on it.
    bool active = false;
    std::string styleName;
};

/// Two layers: the immediate GUI in call order, then the screen-space
/// elements on top of it, so on-screen controls stay visible over full-screen
/// GUI overlays.
struct DrawList {
    std::vector<DrawCommand> gui;
    std::vector<DrawCommand> screen;

    void clear();
    bool empty() const { return gui.empty() && screen.empty(); }

    /// Commands in the order they are rendered: `gui`, then `screen`.
    std::vector<DrawCommand> inRenderOrder() const;

    // Lookups over both layers, in render order.
    std::vector<DrawCommand> findText(std::string_view text) const;
    std::vector<DrawCommand> findTexture(std::string_view textureName) const;
    std::vector<DrawCommand> findStyle(std::string_view styleName) const;
};

}  // namespace tl
