// UI pictures by name and the screens' text styles.
#include "scenes/screen_art.hpp"

namespace tl {

// Makes the textures and base styles that scene builders copy into their screens and then adjust;
// names come without the folder, so "panel" becomes "ui/panel".
TextureRef uiPicture(const std::string& name, int width, int height) { return makeTexture("ui/" + name, width, height); }

GuiStyle pictureButton(const std::string& styleName, const std::string& picture, int width, int height) {
    GuiStyle style;
    style.name = styleName;
    style.normalBackground = uiPicture(picture, width, height);
    // Derived from the normal picture, so that one must be set first.
    style.activeBackground = pressedTexture(style.normalBackground);
    style.alignment = TextAnchor::middleCenter;
    style.textColor = kCream;
    return style;
}

GuiStyle textStyle(const std::string& styleName, int fontSize, TextAnchor alignment, bool wordWrap) {
    GuiStyle style;
    style.name = styleName;
    style.fontSize = fontSize;
    style.alignment = alignment;
    style.wordWrap = wordWrap;
    // Only a starting colour: the settings scene overwrites it with kOrange for its autostyle.
    style.textColor = kCream;
    return style;
}

}  // namespace tl
