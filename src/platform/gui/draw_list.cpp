// Draw list storage and the lookups tests and reports use.
#include "platform/gui/draw_list.hpp"

namespace tl {

std::string_view toString(DrawKind kind) {
    switch (kind) {
        case DrawKind::texture: return "texture";
        case DrawKind::box: return "box";
        case DrawKind::label: return "label";
        case DrawKind::button: return "button";
        case DrawKind::screenTexture: return "screenTexture";
    }
    // Reached only by a value outside the enumerators; with no `default` in the switch, compilers
    // can warn when a new kind lacks a name.
    return "unknown";
}

// Clearing a vector keeps its capacity, so the next frame can record without allocating afresh.
void DrawList::clear() {
    gui.clear();
    screen.clear();
}

std::vector<DrawCommand> DrawList::inRenderOrder() const {
    std::vector<DrawCommand> all = gui;
    all.insert(all.end(), screen.begin(), screen.end());
    return all;
}

namespace {

// Copies the matches, gui layer first, so the results keep render order and stay usable after
// clear().
template <typename Match>
std::vector<DrawCommand> select(const DrawList& list, Match match) {
    std::vector<DrawCommand> found;
    for (const auto* layer : {&list.gui, &list.screen}) {
        for (const DrawCommand& command : *layer) {
            if (match(command)) found.push_back(command);
        }
    }
    return found;
}

}  // namespace

std::vector<DrawCommand> DrawList::findText(std::string_view text) const {
    // The whole text must match, case included; an empty `text` also finds pictures and elements
    // drawn without text.
    return select(*this, [&](const DrawCommand& c) { return c.text == text; });
}

std::vector<DrawCommand> DrawList::findTexture(std::string_view textureName) const {
    // The null check comes first because a styled element may have no background.
    return select(*this, [&](const DrawCommand& c) { return c.texture && c.texture->name == textureName; });
}

std::vector<DrawCommand> DrawList::findStyle(std::string_view styleName) const {
    return select(*this, [&](const DrawCommand& c) { return c.styleName == styleName; });
}

}  // namespace tl
