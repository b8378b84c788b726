// The looks the menu screens share: button styles made from the UI art, text styles and the click.
#pragma once

#include <string>

#include "platform/audio/audio_clip.hpp"
#include "platform/gui/gui_style.hpp"
#include "platform/gui/texture.hpp"

namespace tl {

/// The UI picture "ui/<art>", sized `width` × `height` design units (drawn from art at twice that).
TextureRef menuPicture(const std::string& art, int width, int height);
/// A button whose picture carries its own words; held, it shows the picture's pressed look.
GuiStyle menuButtonStyle(const std::string& name, const std::string& art, int width, int height);
/// Centred text of `fontSize` design units in the UI's cream.
GuiStyle menuTextStyle(const std::string& name, int fontSize);
/// The menus' button click.
AudioClipRef menuClick();

}  // namespace tl
