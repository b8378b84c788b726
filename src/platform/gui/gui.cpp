// Button logic and draw-list recording of the immediate-mode GUI.
#include "platform/gui/gui.hpp"

#include <algorithm>

namespace tl {

// Appends a draw command for each visible element, while button() also answers at once whether it
// was released on. beginFrameWithPointers() must run before a frame's GUI calls: it carries each
// pointer's press over by id and starts a pass. Buttons are known only by their place in the call
// order, so that order must stay the same while one is held.
void Gui::beginFrameWithPointers(std::span<const GuiPointer> pointers, int screenWidth, int screenHeight) {
    // Rebuilt in pointer order, because button() pairs presses_[i] with pointers_[i]. Pointers no
    // longer reported lose their press.
    std::vector<Press> presses;
    presses.reserve(pointers.size());
    for (const GuiPointer& pointer : pointers) {
        auto held = std::find_if(presses_.begin(), presses_.end(), [&](const Press& p) { return p.pointer == pointer.id; });
        Press press = held != presses_.end() ? *held : Press{pointer.id};
        // A release that came while its button was not drawn never reached it; the press ends here.
        if (pointer.pressed || (!pointer.held && !pointer.released)) press.hotControl = kNoControl;
        press.taken = false;
        presses.push_back(press);
    }
    presses_ = std::move(presses);
    pointers_.assign(pointers.begin(), pointers.end());
    // At least 1, so a scale derived from the screen size does not become zero.
    screenWidth_ = std::max(1, screenWidth);
    screenHeight_ = std::max(1, screenHeight);
    drawList_.clear();
    beginPass();
}

// Restarts numbering so a later pass gives the same buttons the same ids. Presses and recorded
// commands are kept.
void Gui::beginPass() {
    matrix_ = Mat4(1.0f);
    color_ = Color::white;
    nextControl_ = 0;
}

bool Gui::button(const Rect& rect, const GuiStyle& style) { return button(rect, {}, style); }

bool Gui::button(const Rect& rect, std::string_view text) { return button(rect, text, skin_.button); }

bool Gui::button(const Rect& rect, std::string_view text, const GuiStyle& style) {
    // Taken on every call, pressed or not, to keep the following buttons' ids steady.
    const int id = nextControl_++;
    DrawCommand command = styledCommand(DrawKind::button, rect, text, style);
    bool acted = false;
    bool active = false;
    for (size_t i = 0; i < pointers_.size(); ++i) {
        const GuiPointer& pointer = pointers_[i];
        Press& press = presses_[i];
        const bool inside = command.rect.contains(pointer.position);
        // The first button called under the pointer takes the press. If buttons 3 and 4 overlap, 3
        // becomes hot and 4 finds the press taken. Testing the press before the release lets a tap
        // within one frame act in this call.
        if (pointer.pressed && !press.taken && inside) {
            press.hotControl = id;
            press.taken = true;
        }
        // Answering the release frees the control, so a later pass of this frame finds nothing to act on.
        if (pointer.released && press.hotControl == id) {
            // Releasing outside the button cancels the press without acting.
            acted = acted || inside;
            press.hotControl = kNoControl;
        }
        // Sliding off only ends the pressed look; the control stays hot, so sliding back restores
        // it.
        active = active || (press.hotControl == id && pointer.held && inside);
    }

    command.active = active;
    if (command.active && style.activeBackground) command.texture = style.activeBackground;
    drawList_.gui.push_back(std::move(command));
    return acted;
}

void Gui::label(const Rect& rect, std::string_view text, const GuiStyle& style) {
    drawList_.gui.push_back(styledCommand(DrawKind::label, rect, text, style));
}

void Gui::label(const Rect& rect, std::string_view text) { label(rect, text, skin_.label); }

void Gui::box(const Rect& rect, const GuiStyle& style) { box(rect, {}, style); }

void Gui::box(const Rect& rect, std::string_view text, const GuiStyle& style) {
    drawList_.gui.push_back(styledCommand(DrawKind::box, rect, text, style));
}

void Gui::box(const Rect& rect, std::string_view text) { box(rect, text, skin_.box); }

void Gui::drawTexture(const Rect& rect, const TextureRef& texture, ScaleMode scaleMode) {
    if (!texture) return;
    DrawCommand command;
    command.kind = DrawKind::texture;
    command.rect = transformRect(matrix_, rect);
    command.texture = texture;
    command.color = color_;
    command.scale = matrixScale();
    command.scaleMode = scaleMode;
    drawList_.gui.push_back(std::move(command));
}

void Gui::drawScreenTexture(const ScreenTexture& element) {
    if (!element.enabled || !element.texture) return;
    const Rect bottomLeft = element.screenRect(screenWidth_, screenHeight_);
    DrawCommand command;
    command.kind = DrawKind::screenTexture;
    // Flips the rect from a bottom-left to a top-left origin: on a screen 600 high, y 20 and
    // height 100 give 600 - 120 = 480. The GUI matrix and colour play no part here.
    command.rect = {bottomLeft.x, static_cast<float>(screenHeight_) - bottomLeft.yMax(), bottomLeft.width,
                    bottomLeft.height};
    command.texture = element.texture;
    command.color = element.color;
    command.scaleMode = element.scaleMode;
    drawList_.screen.push_back(std::move(command));
}

// Only builds the command; callers append it, which lets button() set its pressed look first.
DrawCommand Gui::styledCommand(DrawKind kind, const Rect& rect, std::string_view text, const GuiStyle& style) const {
    DrawCommand command;
    command.kind = kind;
    command.rect = transformRect(matrix_, rect);
    command.texture = style.normalBackground;
    command.color = color_;
    command.text = std::string(text);
    command.textColor = color_ * style.textColor;
    command.fontSize = style.fontSize;
    command.alignment = style.alignment;
    command.wordWrap = style.wordWrap;
    command.border = style.border;
    command.scaleMode = style.backgroundScale;
    command.scale = matrixScale();
    command.styleName = style.name;
    return command;
}

Vec2 Gui::matrixScale() const {
    // The lengths of the first two matrix columns are the x and y scales, so a rotation in the
    // plane does not change them.
    return {glm::length(Vec2(matrix_[0])), glm::length(Vec2(matrix_[1]))};
}

}  // namespace tl
