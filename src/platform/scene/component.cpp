// Component services and lifecycle switches.
#include "platform/scene/component.hpp"

#include "platform/scene/engine.hpp"

namespace tl {

// A copy starts life unattached and unwoken; only the tuning fields travel.
Component::Component(const Component& other) : Tracked(other), enabled_(other.enabled_) {}

Transform& Component::transform() const { return owner_->transform(); }
Scene& Component::scene() const { return owner_->scene(); }
Engine& Component::engine() const { return owner_->scene().engine(); }
const Time& Component::time() const { return engine().time(); }
Input& Component::input() const { return engine().input(); }
Prefs& Component::prefs() const { return engine().prefs(); }
Gui& Component::gui() const { return engine().gui(); }
Log& Component::log() const { return engine().log(); }
Random& Component::random() const { return engine().random(); }
AppServices& Component::app() const { return engine().app(); }

bool Component::isActiveAndEnabled() const {
    return enabled_ && !destroyPending_ && owner_ && owner_->activeInHierarchy();
}

void Component::setEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    if (!owner_ || !woken_ || !owner_->activeInHierarchy()) return;
    if (enabled && !enableDelivered_) {
        enableDelivered_ = true;
        onEnable();
    } else if (!enabled && enableDelivered_) {
        enableDelivered_ = false;
        stopAllRoutines();
        onDisable();
    }
}

RoutineId Component::startRoutine(Routine routine) {
    if (!isActiveAndEnabled()) return {};  // an inactive component runs no routines
    return engine().scheduler().start(this, std::move(routine), engine().time().time);
}

void Component::stopRoutine(RoutineId id) { engine().scheduler().stop(id); }
void Component::stopAllRoutines() { engine().scheduler().stopRoutines(this); }

void Component::invokeAfter(float seconds, std::function<void()> action) {
    engine().scheduler().invoke(this, std::move(action), engine().time().time, seconds);
}

void Component::invokeRepeating(float delay, float period, std::function<void()> action) {
    engine().scheduler().invoke(this, std::move(action), engine().time().time, delay, period);
}

void Component::cancelInvocations() { engine().scheduler().cancelInvocations(this); }

void Component::onImage(RenderImage&, RenderImage&) {}

}  // namespace tl
