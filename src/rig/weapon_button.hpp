// Buttons: a self-contained on-screen button that asks the weapon holder to shoot or zoom.
#pragma once

#include <string>
#include <vector>

#include "platform/gui/screen_texture.hpp"
#include "platform/gui/texture.hpp"
#include "platform/scene/component.hpp"

namespace tl {

class GunHanddle;

/// Ignores the match state: it acts whenever a finger lies on it.
class Buttons : public ComponentOf<Buttons> {
public:
    /// 0: released look, 1: pressed look.
    std::vector<TextureRef> btn_Textures;
    ScreenTexture btn_GUITexture;
    /// "Fire" shoots, "Zoom" toggles the scope; any other name does nothing.
    std::string btn_Name;
    /// The weapon holder on the same object, found when the button starts.
    Handle<GunHanddle> action;

    void onStart() override;
    void onUpdate() override;
    void onGui() override;
    void remapReferences(const CloneMap& map) override;
    const char* typeName() const override { return "Buttons"; }

private:
    /// Screen elements are recorded once a frame, however many GUI passes run.
    long drawnFrame_ = -1;
    void showLook(size_t entry);
};

}  // namespace tl
