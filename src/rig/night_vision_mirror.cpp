// NightVisionMirror: copies the followed effect's on/off state once the frame's updates are done.
#include "rig/night_vision_mirror.hpp"

#include "platform/scene/clone_map.hpp"
#include "rig/night_vision.hpp"

namespace tl {

void NightVisionMirror::onLateUpdate() {
    NightVision* followed = source.get();
    NightVision* own = mirror.get();
    if (followed && own && own->enabled() != followed->enabled()) own->setEnabled(followed->enabled());
}

void NightVisionMirror::remapReferences(const CloneMap& map) {
    map.remap(source);
    map.remap(mirror);
}

}  // namespace tl
