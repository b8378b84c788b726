// The looks the menu screens share.
#include "scenes/menu_dressing.hpp"

#include "assets/synth_sound.hpp"

namespace tl {

// Builds the shared menu styles and click sound on request, caching nothing here. Pictures are
// asked for at double their design size, so a 200 by 60 button requests a 400 by 120 texture.
TextureRef menuPicture(const std::string& art, int width, int height) {
    return makeTexture("ui/" + art, width * 2, height * 2);
}

GuiStyle menuButtonStyle(const std::string& name, const std::string& art, int width, int height) {
    GuiStyle style;
    style.name = name;
    style.normalBackground = menuPicture(art, width, height);
    // Derived from the normal picture, so that one has to be set first.
    style.activeBackground = pressedTexture(style.normalBackground);
    style.alignment = TextAnchor::middleCenter;
    return style;
}

GuiStyle menuTextStyle(const std::string& name, int fontSize) {
    GuiStyle style;
    style.name = name;
    style.fontSize = fontSize;
    style.alignment = TextAnchor::middleCenter;
    style.textColor = {0.95f, 0.92f, 0.84f, 1.0f};
    return style;
}

AudioClipRef menuClick() { return synthSound("menu_click", 0.06f, 760.0f, 0.15f); }

}  // namespace tl
