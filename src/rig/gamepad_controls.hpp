// GamepadControls: a game controller plays the rifle as the touch controls do: sticks look, triggers zoom and fire.
#pragma once

#include "platform/math/math.hpp"
#include "platform/scene/component.hpp"
#include "platform/scene/handle.hpp"

namespace tl {

class FPSController;
class GunHanddle;

/// Sits on the player rig after the touch controls and sends what their buttons send: the right
/// trigger held is a finger resting on the fire button (a shot whenever the rifle is ready, the
/// shot alarm, "Shoot" = 1), each pull of the left trigger a press of the zoom button (the next
/// step of the scope, "Zoom" = 1), and either stick adds to the drag that turns the view.
/// The same match state holds it back: nothing before the run or after it, no shots while paused.
class GamepadControls : public ComponentOf<GamepadControls> {
public:
    /// Stick travel that counts as resting.
    float deadZone = 0.15f;
    /// The drag, in pixels a frame, of a stick pushed all the way: 8 turns the unzoomed view
    /// 120 degrees a second at the look controller's sensitivity of 15.
    float stickDrag = 8.0f;
    /// Trigger travel that counts as pulled.
    float triggerPull = 0.5f;

    Handle<GunHanddle> gunHanddle;
    Handle<FPSController> FPSmotor;

    /// The drag of one stick, with the dead zone taken out and the rest scaled back to 0..1.
    Vec2 stickLook(Vec2 stick) const;

    void onStart() override;
    void onUpdate() override;
    void remapReferences(const CloneMap& map) override;
    const char* typeName() const override { return "GamepadControls"; }

private:
    bool zoomHeld_ = false;
};

}  // namespace tl
