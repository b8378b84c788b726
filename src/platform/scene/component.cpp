// Component services and lifecycle switches.
#include "platform/scene/component.hpp"

#include "platform/scene/game_context.hpp"
#include "platform/scene/scene.hpp"

namespace tl {

// A copy starts life unattached and unwoken; only the tuning fields travel.
Component::Component(const Component& other) : Tracked(other), enabled_(other.enabled_) {}

// Needs an owner: owner_ is null until the component is attached, and nothing here checks it.
Transform& Component::transform() const { return owner_->transform(); }
Scene& Component::scene() const { return *scene_; }
// Every service accessor below goes through scene_, which is null in a fresh or copied component,
// so constructors must not use them.
GameContext& Component::context() const { return scene_->context(); }
const Time& Component::time() const { return context().time(); }
Input& Component::input() const { return context().input(); }
Prefs& Component::prefs() const { return context().prefs(); }
Gui& Component::gui() const { return context().gui(); }
Log& Component::log() const { return context().log(); }
Random& Component::random() const { return context().random(); }
AppServices& Component::app() const { return context().app(); }

bool Component::isActiveAndEnabled() const {
    return enabled_ && !destroyPending_ && owner_ && owner_->activeInHierarchy();
}

// The flag and list entry come before onEnable, so a setEnabled(false) made inside that hook finds
// enableDelivered_ set and delivers the matching disable.
void Component::deliverEnable() {
    enableDelivered_ = true;
    CallbackMask mask = frameCallbacks();
    // A component overriding only onUpdate has the mask start plus update; enabled again after its
    // start, it enters with update alone, so onStart cannot run twice.
    if (started_) mask &= static_cast<CallbackMask>(~callbackBit(FrameCallback::start));
    context().callbacks_.add(*this, order_, mask);
    onEnable();
}

void Component::deliverDisable() {
    enableDelivered_ = false;
    context().callbacks_.remove(*this, order_, frameCallbacks());
    // Only routines are stopped here; cancelInvocations is a separate call.
    context().scheduler().stopRoutines(this);
    onDisable();
}

// Engine::runPendingStarts calls this just before onStart, so started() is already true inside
// that hook.
void Component::markStarted() {
    started_ = true;
    context().callbacks_.remove(*this, order_, callbackBit(FrameCallback::start));
}

void Component::setEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    // Before waking, or under an inactive object, only the flag changes and no callback runs.
    if (!owner_ || !woken_ || !owner_->activeInHierarchy()) return;
    if (enabled && !enableDelivered_) {
        deliverEnable();
    } else if (!enabled && enableDelivered_) {
        deliverDisable();
    }
}

RoutineId Component::startRoutine(Routine routine) {
    if (!isActiveAndEnabled()) return {};  // an inactive component runs no routines
    return context().scheduler().start(this, std::move(routine), context().time().time);
}

void Component::stopRoutine(RoutineId id) { context().scheduler().stop(id); }
void Component::stopAllRoutines() { context().scheduler().stopRoutines(this); }

// Unlike startRoutine, this does not check isActiveAndEnabled, but it still needs scene_ to reach
// the scheduler.
void Component::invokeAfter(float seconds, std::function<void()> action) {
    context().scheduler().invoke(this, std::move(action), context().time().time, seconds);
}

void Component::invokeRepeating(float delay, float period, std::function<void()> action) {
    context().scheduler().invoke(this, std::move(action), context().time().time, delay, period);
}

void Component::cancelInvocations() { context().scheduler().cancelInvocations(this); }

void Component::onImage(RenderImage&, RenderImage&) {}

}  // namespace tl
