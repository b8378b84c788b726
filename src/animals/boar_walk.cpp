// BoarController_Walk.
#include "animals/boar_walk.hpp"

#include "platform/scene/scene_object.hpp"

namespace tl {

void BoarController_Walk::onStart() {
    death = false;
    animstate = true;
    myTransform = &object();
    // The key is taken once, at start; this class does not read the name again.
    transformname = object().name();
}

}  // namespace tl
