// Rabbit_ControllerNew.
#include "animals/rabbit_patrol.hpp"

#include "platform/scene/scene_object.hpp"

namespace tl {

// Revives the animal's flags and takes its hit key from `myTransform`; with that handle empty, the
// existing `transformname` stays.
void Rabbit_ControllerNew::onStart() {
    death = false;
    animstate = true;
    if (myTransform) transformname = myTransform->name();
}

}  // namespace tl
