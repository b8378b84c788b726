// Crosshair: a stand-alone hip crosshair drawn at the centre of the screen.
#pragma once

#include "platform/gui/texture.hpp"
#include "platform/scene/component.hpp"

namespace tl {

class Gui;

class Crosshair : public ComponentOf<Crosshair> {
public:
    TextureRef CrosshairImg;

    void onGui() override;
    const char* typeName() const override { return "Crosshair"; }
};

/// Draws `image` at its own pixel size centred on the screen, slightly see-through.
void drawCentredCrosshair(Gui& gui, const TextureRef& image);

}  // namespace tl
