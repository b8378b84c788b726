// Cameramove_New: orbit around the shared target: 7 units behind and 1 above in the camera's own turning frame.
#include "rig/orbit_camera.hpp"

#include "platform/state/shared_state.hpp"

#include "platform/scene/scene.hpp"

namespace tl {

Handle<SceneObject> Cameramove_NewState::target;

namespace {

const bool registeredOrbitTarget = registerSharedState({"Cameramove_New", [] { Cameramove_NewState::reset(); }, ReportSection::match, {}});

}  // namespace

namespace {
const Vec3 kOrbitOffset{0.0f, 1.0f, -7.0f};
}  // namespace

void Cameramove_NewState::reset() { target.reset(); }

void Cameramove_New::onStart() { Cameramove_NewState::target = scene().findWithTag(kTargetTag); }

void Cameramove_New::onUpdate() {
    x += kDegreesPerFrame;
    const Quat r = euler(xAngle, x, 0.0f);
    transform().setRotation(r);
    // With no target there is nothing to circle; the camera still turns.
    if (SceneObject* target = Cameramove_NewState::target.get()) {
        transform().setPosition(target->transform().position() + r * kOrbitOffset);
    }
}

}  // namespace tl
