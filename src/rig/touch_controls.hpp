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
class Input;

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
    /// The fire button's picture and look. Its place on the screen follows `fireButtonRect`
    /// every frame, and it takes presses however it looks, hidden or shown.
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

    /// The fire button in design units (top-left origin), bottom right under the right thumb.
    /// Laid out with the zoom button in one design space, the two never overlap or leave the
    /// screen, whatever its size.
    Rect fireButtonRect{814.0f, 558.0f, 180.0f, 180.0f};

    /// The player's layout: the fire and zoom buttons change sides (read from the settings every frame).
    bool leftHanded = false;
    /// Where the fire button is for the layout in force, in design units.
    Rect fireButtonPlace() const { return leftHanded ? mirroredAcross(fireButtonRect, originalWidth) : fireButtonRect; }
    /// The zoom button, in design units: under the left thumb, or the right one when left-handed.
    Rect zoomButtonRect() const {
        const Rect rightHanded{10.0f, originalHeight * 0.5f, 180.0f, 200.0f};
        return leftHanded ? mirroredAcross(rightHanded, originalWidth) : rightHanded;
    }
    /// Where a design rect lies on a screen of this size, in touch pixels (bottom-left origin).
    Rect onScreen(const Rect& design, int screenWidth, int screenHeight) const;
    /// The id of the finger that turns the view, or `kNoFinger`.
    int aimFinger() const { return aimFinger_; }

    static constexpr int kNoFinger = -1;

    void onWake() override;
    void onStart() override;
    void onUpdate() override;
    void onGui() override;
    void remapReferences(const CloneMap& map) override;
    const char* typeName() const override { return "FPSInputController"; }

private:
    /// Screen elements are recorded once a frame, however many GUI passes run.
    long drawnFrame_ = -1;
    /// The finger that went down outside both buttons while no other was aiming; the drag
    /// follows it alone, so a thumb resting on the screen or tapping fire never turns the view.
    int aimFinger_ = kNoFinger;
    void showButtonLook(size_t entry);
    void placeFireButton(int screenWidth, int screenHeight);
    /// Picks the aiming finger when one goes down and returns its drag of this frame.
    Vec2 aimDrag(const Input& in);
    void drawZoomButtonOverScope(Gui& g) const;
};

}  // namespace tl
