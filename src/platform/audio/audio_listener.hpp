// The ears of the scene, usually on the camera object: 3D sounds are heard from its pose.
#pragma once

#include "platform/scene/component.hpp"

namespace tl {

/// The most recently enabled listener that is still active and enabled is the
/// one heard from, so a camera that takes over the view can take the ears too.
class AudioListener : public ComponentOf<AudioListener> {
public:
    void onEnable() override;
    void onDisable() override;
    const char* typeName() const override { return "AudioListener"; }
};

}  // namespace tl
