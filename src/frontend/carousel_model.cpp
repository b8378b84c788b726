// AnimalCarousel: display, steps, camera aim and the leave for the level list.
#include "frontend/carousel_model.hpp"

#include "core/pref_keys.hpp"
#include "core/progress.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/scene/clone_map.hpp"
#include "platform/scene/game_context.hpp"
#include "platform/scene/scene.hpp"
#include "rig/orbit_camera.hpp"

namespace tl {

// Holds one counter and its decimal string in step, and lets the variants build their controls on
// top. A step changes only these two, so a variant must call showCounter again to swap the
// displays, and aimCamera after the step if its camera should follow. Confirming stores the
// counter and hands over to a delayed routine that loads the level list.
void AnimalCarousel::onStart() {
    seedWeapon(prefs());
    counter = 0;
    refreshCounterString();
}

void AnimalCarousel::showCounter() {
    if (counter < 0 || counter > kLastAnimal) return;
    // The order here must match the stored animal values, because the counter is the index.
    const Handle<SceneObject>* displays[] = {&stag, &rabbit, &wolf, &boar, &eagle, &duck};
    for (int i = 0; i <= kLastAnimal; ++i) {
        if (SceneObject* display = displays[i]->get()) display->setActive(i == counter);
    }
}

bool AnimalCarousel::stepNext() {
    // From 4 the step reaches 5; at 5 it is refused with no click.
    if (counter > kLastAnimal - 1) return false;
    playClick();
    ++counter;
    refreshCounterString();
    return true;
}

bool AnimalCarousel::stepPrevious() {
    if (counter <= 0) return false;
    playClick();
    --counter;
    refreshCounterString();
    return true;
}

// The target is a static member, so it belongs to the camera class and not to one camera.
void AnimalCarousel::aimCamera() { Cameramove_NewState::target = scene().findWithTag(counerstring); }

void AnimalCarousel::confirm(float delaySeconds) {
    if (counter < 0 || counter > kLastAnimal) return;
    prefs().setInt(keys::selectedAnimal, counter);
    startRoutine(leave(delaySeconds));
}

Routine AnimalCarousel::leave(float delaySeconds) {
    playClick();
    // Runs before the wait so that a closing transition has the delay to play in.
    onLeaving();
    co_await wait(delaySeconds);
    app().startBusyIndicator(BusyIndicatorStyle::small);
    context().loadScene(kLevelScene);
}

void AnimalCarousel::playClick() {
    if (auto* source = object().getComponent<AudioSource>(); source && btnClick) source->playOneShot(btnClick);
}

void AnimalCarousel::remapReferences(const CloneMap& map) {
    map.remap(stag);
    map.remap(rabbit);
    map.remap(wolf);
    map.remap(boar);
    map.remap(eagle);
    map.remap(duck);
}

}  // namespace tl
