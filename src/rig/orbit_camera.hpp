// Cameramove_New: the menu's orbit camera: circles slowly around the shared target object.
#pragma once

#include "platform/scene/component.hpp"

namespace tl {

class SceneObject;

/// Class-level value of `Cameramove_New`, shared by every orbit camera.
struct Cameramove_NewState {
    /// The object orbited; the animal selection screens point it at the animal on show.
    static Handle<SceneObject> target;

    static void reset();
};

/// Turns a fixed step per frame, not per second, so it keeps circling while
/// the game is paused and turns faster at higher frame rates.
class Cameramove_New : public ComponentOf<Cameramove_New> {
public:
    static constexpr float kDegreesPerFrame = 0.2f;
    static constexpr const char* kTargetTag = "0";

    /// Current orbit angle, degrees; grows without bound.
    float x = 0.0f;
    float y = 0.0f;
    /// Fixed downward tilt, degrees.
    float xAngle = 37.0f;

    void onStart() override;
    void onUpdate() override;
    const char* typeName() const override { return "Cameramove_New"; }
};

}  // namespace tl
