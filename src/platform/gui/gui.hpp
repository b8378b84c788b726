// The immediate-mode GUI: components call it in their GUI pass; it answers buttons and records a draw list.
#pragma once

#include <span>
#include <string_view>
#include <vector>

#include "platform/gui/color.hpp"
#include "platform/gui/draw_list.hpp"
#include "platform/gui/gui_style.hpp"
#include "platform/gui/rect.hpp"
#include "platform/gui/screen_texture.hpp"
#include "platform/gui/texture.hpp"
#include "platform/gui/texture_fit.hpp"
#include "platform/input/input.hpp"
#include "platform/math/math.hpp"

namespace tl {

/// Rects are in GUI units, top-left origin, y down; the GUI matrix maps them
/// to screen pixels, and all hit tests happen in screen pixels. Draw order is
/// call order; nothing is clipped.
///
/// A frame is `beginFrame`, then one or more passes, each opened by
/// `beginPass` and followed by every component's GUI calls. However many
/// passes run, a frame's press and release of one pointer act on at most one
/// button. Several pointers (fingers) are told apart by their ids; each holds
/// its own button, so a second finger presses one while the first rests.
class Gui {
public:
    /// Forgets the previous frame's drawing and takes this frame's pointers and
    /// screen size (each at least 1). A new press, or a press that ended
    /// without a release reaching a button, frees the button that pointer held.
    void beginFrameWithPointers(std::span<const GuiPointer> pointers, int screenWidth, int screenHeight);
    void beginFrame(const GuiPointer& pointer, int screenWidth, int screenHeight) {
        beginFrameWithPointers(std::span<const GuiPointer>(&pointer, 1), screenWidth, screenHeight);
    }

    /// Starts a pass: identity matrix, white colour. Buttons are told apart by
    /// their order within a pass, so every pass must make the same calls in
    /// the same order for a held button to keep its press.
    void beginPass();

    int screenWidth() const { return screenWidth_; }
    int screenHeight() const { return screenHeight_; }
    /// The first pointer of the frame (none held: a pointer off the screen).
    const GuiPointer& pointer() const { return pointers_.empty() ? kNoPointer : pointers_.front(); }

    /// Components save it, set a scale to draw in design units, and restore it.
    const Mat4& matrix() const { return matrix_; }
    void setMatrix(const Mat4& matrix) { matrix_ = matrix; }

    /// Tints everything drawn after it; multiplies into style text colours.
    const Color& color() const { return color_; }
    void setColor(const Color& color) { color_ = color; }

    /// The styles of the calls that take none.
    GuiSkin& skin() { return skin_; }
    const GuiSkin& skin() const { return skin_; }

    /// Draws the button and reports whether it acted in this call: true once,
    /// when the pointer is released inside it after being pressed inside it.
    /// A press goes to the first button in call order that contains it.
    bool button(const Rect& rect, const GuiStyle& style);
    bool button(const Rect& rect, std::string_view text, const GuiStyle& style);
    bool button(const Rect& rect, std::string_view text);

    void label(const Rect& rect, std::string_view text, const GuiStyle& style);
    void label(const Rect& rect, std::string_view text);

    void box(const Rect& rect, const GuiStyle& style);
    void box(const Rect& rect, std::string_view text, const GuiStyle& style);
    void box(const Rect& rect, std::string_view text);

    /// An empty texture draws nothing, so a missing scene picture is skipped.
    void drawTexture(const Rect& rect, const TextureRef& texture, ScaleMode scaleMode = ScaleMode::stretchToFill);

    /// Records a screen element on the layer above the GUI, untouched by the GUI
    /// matrix and colour. Disabled elements and elements without a texture are
    /// skipped. Call once per element per frame.
    void drawScreenTexture(const ScreenTexture& element);

    /// What this frame has drawn so far.
    const DrawList& drawList() const { return drawList_; }
    /// How many GUI commands this frame has drawn. With dropDrawnAfter() the driver draws its own
    /// caption again over a frame that does not run again (a paused replay in a window).
    size_t drawnCount() const { return drawList_.gui.size(); }
    void dropDrawnAfter(size_t count) {
        if (count < drawList_.gui.size()) drawList_.gui.resize(count);
    }

private:
    static constexpr int kNoControl = -1;
    static constexpr GuiPointer kNoPointer{};

    /// What one pointer holds: the button of its current press, by its order in the pass.
    struct Press {
        int pointer = -1;
        int hotControl = kNoControl;
        /// Keeps a press and release reported in one frame from being taken again by a later pass.
        bool taken = false;
    };

    DrawCommand styledCommand(DrawKind kind, const Rect& rect, std::string_view text, const GuiStyle& style) const;
    Vec2 matrixScale() const;

    std::vector<GuiPointer> pointers_;
    /// One per pointer, in the same order.
    std::vector<Press> presses_;
    int screenWidth_ = 1024;
    int screenHeight_ = 768;
    Mat4 matrix_{1.0f};
    Color color_ = Color::white;
    GuiSkin skin_;
    DrawList drawList_;

    int nextControl_ = 0;
};

}  // namespace tl
