// FPSInputController: the touch controls of the sniper rig: drag to aim, the on-screen fire button and the zoom button.
#pragma once

#include <vector>

#include "platform/gui/gui_style.hpp"
#include "platform/gui/screen_texture.hpp"
#include "platform/gui/texture.hpp"
#include "platform/math/math.hpp"
#include "platform/scene/component.hpp"
#include "rig/touch_area.hpp"

namespace tl {

class Gui;

class FPSController;
class GunHanddle;

/// On the player rig next to the look controller and the weapon holder. Needs
/// a look controller on its object and adds one when there is none. Keeps the
/// shared shot alarm, miss counter and drag count (`FPSInputControllerState`).
class FPSInputController : public ComponentOf<FPSInputController> {
public:
    static constexpr int kTargetFrameRate = 60;
    /// Moved touches after which the aim control counts as learnt.
    static constexpr float kAimLearnt = 25.0f;

    float originalWidth = 1024.0f;
    float originalHeight = 768.0f;
    Vec3 scale{1.0f};
    Handle<GunHanddle> gunHanddle;
    Handle<FPSController> FPSmotor;
    /// The whole screen: its smoothed drag drives the aim.
    TouchScreenVal touchMove;
    TouchScreenVal touchAim;
    TouchScreenVal touchShoot;
    TouchScreenVal touchZoom;
    /// The fire button, placed on the screen by the scene.
    ScreenTexture btn_GUITexture;
    /// 0: released look of the fire button, 1: pressed look.
    std::vector<TextureRef> btn_Textures;
    GuiStyle zoomButton;
    GuiStyle shootstyle;
    GuiStyle handMark;
    GuiStyle zoomMark;
    GuiStyle shootMark;
    GuiStyle textstyle;
    float handMovementHandle = 0.0f;
    float zoomMovementHandle = 0.0f;
    float shootMovementHandle = 0.0f;

    /// The zoom button, in design units.
    Rect zoomButtonRect() const { return {10.0f, originalHeight * 0.5f, 180.0f, 200.0f}; }

    void onWake() override;
    void onStart() override;
    void onUpdate() override;
    void onGui() override;
    void remapReferences(const CloneMap& map) override;
    const char* typeName() const override { return "FPSInputController"; }

private:
    /// Screen elements are recorded once a frame, however many GUI passes run.
    long drawnFrame_ = -1;
    void showButtonLook(size_t entry);
    void drawZoomButtonOverScope(Gui& g) const;
};

}  // namespace tl
