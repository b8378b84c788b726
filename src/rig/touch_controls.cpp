// FPSInputController: touch handling of the controls: fire button, shot alarm, drag count, aim, and the zoom button in the GUI pass.
#include "rig/touch_controls.hpp"

#include <span>

#include "core/match_state.hpp"
#include "core/pref_keys.hpp"
#include "platform/app/app_services.hpp"
#include "platform/gui/design_space.hpp"
#include "platform/gui/gui.hpp"
#include "platform/input/input.hpp"
#include "platform/prefs/prefs.hpp"
#include "platform/scene/clone_map.hpp"
#include "platform/scene/game_context.hpp"
#include "platform/scene/scene_object.hpp"
#include "platform/settings/settings.hpp"
#include "platform/time/time.hpp"
#include "rig/gun.hpp"
#include "rig/look_controller.hpp"
#include "rig/weapon_holder.hpp"

namespace tl {

namespace {
using Match = GUI_ControllerState;
using Controls = FPSInputControllerState;

bool runLive() { return !Match::missionfailed && !Match::missionsuccess && !Match::pause; }
}  // namespace

void FPSInputController::onWake() {
    FPSController* look = object().getComponent<FPSController>();
    if (!look) look = &object().addComponent<FPSController>();
    FPSmotor = look;
    gunHanddle = object().getComponent<GunHanddle>();
}

void FPSInputController::onStart() {
    Controls::startLevel();
    app().setTargetFrameRate(kTargetFrameRate);
    handMovementHandle = zoomMovementHandle = shootMovementHandle = 0.0f;
    const Rect screen{0.0f, 0.0f, static_cast<float>(input().screenWidth()),
                      static_cast<float>(input().screenHeight())};
    touchMove = TouchScreenVal(screen);
    touchAim = TouchScreenVal(screen);
    touchShoot = TouchScreenVal({200.0f, 200.0f, 200.0f, 200.0f});
    touchZoom = TouchScreenVal({400.0f, 200.0f, 200.0f, 200.0f});
}

void FPSInputController::showButtonLook(size_t entry) {
    if (entry < btn_Textures.size()) btn_GUITexture.texture = btn_Textures[entry];
}

Rect FPSInputController::onScreen(const Rect& design, int screenWidth, int screenHeight) const {
    const float sx = static_cast<float>(screenWidth) / originalWidth;
    const float sy = static_cast<float>(screenHeight) / originalHeight;
    return {design.x * sx, static_cast<float>(screenHeight) - design.yMax() * sy, design.width * sx,
            design.height * sy};
}

void FPSInputController::placeFireButton(int screenWidth, int screenHeight) {
    // Scaled with the zoom button from one design space: a fixed pixel size ran into the
    // zoom button below 258 pixels of width and off the left edge on the smallest screens.
    btn_GUITexture.viewportPosition = Vec2(0.0f);
    leftHanded = context().service<Settings>().values().leftHanded;
    btn_GUITexture.pixelInset = onScreen(fireButtonPlace(), screenWidth, screenHeight);
}

void FPSInputController::onUpdate() {
    FPSController* look = FPSmotor.get();
    const Input& in = input();
    const int w = in.screenWidth();
    const int h = in.screenHeight();
    placeFireButton(w, h);
    if (Match::gameover) {
        btn_GUITexture.enabled = false;
        // A drag cut off by the end of the run must not keep turning the view behind the result panel.
        if (look) look->mouseDirection = Vec2(0.0f);
        aimFinger_ = kNoFinger;
        return;
    }
    if (in.touchCount() == 0) btn_GUITexture.enabled = true;
    const Rect fireButton = btn_GUITexture.screenRect(w, h);
    for (const Touch& t : in.touches()) {
        // Hidden is only a look: a finger resting since the first frame keeps the button hidden,
        // and it must still fire.
        const bool onButton = fireButton.contains(t.position);
        if (t.phase == TouchPhase::began && onButton && runLive()) showButtonLook(1);
        if (t.phase == TouchPhase::ended && runLive()) showButtonLook(0);
        if (onButton && runLive()) {
            // A finger resting on the button asks every frame; the gun's own cycle decides when it fires.
            if (GunHanddle* holder = gunHanddle.get()) holder->Shoot();
            Controls::firestatus = true;
            prefs().setInt(keys::shoot, keys::kOn);
        }
        if (t.phase == TouchPhase::moved) {
            Controls::movingTime += 1.0f;
            if (Controls::movingTime >= kAimLearnt) prefs().setInt(keys::aim, keys::kOn);
        }
    }
    if (look) look->mouseDirection = aimDrag(in);
}

Vec2 FPSInputController::aimDrag(const Input& in) {
    const int w = in.screenWidth();
    const int h = in.screenHeight();
    const Rect fireButton = btn_GUITexture.screenRect(w, h);
    const Rect zoom = onScreen(zoomButtonRect(), w, h);
    const Touch* aiming = nullptr;
    for (const Touch& t : in.touches()) {
        const bool onAButton = fireButton.contains(t.position) || zoom.contains(t.position);
        if (aimFinger_ == kNoFinger && t.phase == TouchPhase::began && !onAButton) aimFinger_ = t.id;
        if (t.id == aimFinger_) aiming = &t;
    }
    if (!aiming) {
        aimFinger_ = kNoFinger;
        return Vec2(0.0f);
    }
    // One area with one anchor for every finger made two fingers drag it between them: only
    // the aiming finger moves the anchor, and it alone turns the view.
    const Vec2 drag = touchMove.OnDragDirection(std::span<const Touch>(aiming, 1), h, true);
    if (aiming->phase == TouchPhase::ended || aiming->phase == TouchPhase::canceled) aimFinger_ = kNoFinger;
    return drag;
}

void FPSInputController::onGui() {
    Gui& g = gui();
    if (drawnFrame_ != time().frameCount) {
        drawnFrame_ = time().frameCount;
        g.drawScreenTexture(btn_GUITexture);
        drawZoomButtonOverScope(g);
    }
    leftHanded = context().service<Settings>().values().leftHanded;
    const DesignSpace space(g, originalWidth, originalHeight);
    scale = space.scale();
    // Not held back by pause or a result, only by a run that is not live yet or any more.
    if (!Match::gameover && g.button(zoomButtonRect(), zoomButton)) {
        // Toggling the scope and stepping deeper on every press would show only every other
        // step and never the first ones; one press per step, then back to the hip, shows them all.
        if (GunHanddle* holder = gunHanddle.get()) holder->ZoomCycle();
        prefs().setInt(keys::zoom, keys::kOn);
    }
}

void FPSInputController::drawZoomButtonOverScope(Gui& g) const {
    // The scope picture covers the GUI and with it the zoom button, which the player presses
    // through the scope for the next step: its picture is shown again on the layer above.
    const GunHanddle* holder = gunHanddle.get();
    const Gun* gun = holder ? holder->CurrentGun.get() : nullptr;
    if (Match::gameover || !gun || !gun->Zooming) return;
    ScreenTexture picture;
    picture.texture = zoomButton.normalBackground;
    picture.pixelInset = onScreen(zoomButtonRect(), g.screenWidth(), g.screenHeight());
    picture.color = Color::white;
    picture.scaleMode = zoomButton.backgroundScale;
    g.drawScreenTexture(picture);
}

void FPSInputController::remapReferences(const CloneMap& map) {
    map.remap(gunHanddle);
    map.remap(FPSmotor);
}

}  // namespace tl
