// The UI art and text styles the level-choice screens and the gun shop are dressed in.
#pragma once

#include <string>

#include "platform/gui/gui_style.hpp"
#include "platform/gui/texture.hpp"

namespace tl {

/// The picture assets/ui/NAME.svg, rasterized by the build, at its size in design units.
TextureRef uiPicture(const std::string& name, int width, int height);
/// A button whose picture carries its look; held, it shows the picture's pressed look.
GuiStyle pictureButton(const std::string& styleName, const std::string& picture, int width, int height);
/// Plain text in the screens' cream colour.
GuiStyle textStyle(const std::string& styleName, int fontSize, TextAnchor alignment, bool wordWrap = false);

/// The screens' colours: cream text, the orange of the highlights.
inline constexpr Color kCream{0.953f, 0.918f, 0.843f, 1.0f};
inline constexpr Color kOrange{0.941f, 0.631f, 0.227f, 1.0f};

}  // namespace tl
