// NightVisionMirror: keeps a camera's night-vision effect on exactly while another camera's is, so a cut sees what the goggles see.
#pragma once

#include "platform/scene/component.hpp"

namespace tl {

class NightVision;

/// On the bullet camera: the goggles button switches the player's views only.
class NightVisionMirror : public ComponentOf<NightVisionMirror> {
public:
    /// The effect followed (the player's view).
    Handle<NightVision> source;
    /// The effect switched with it (this camera's).
    Handle<NightVision> mirror;

    void onLateUpdate() override;
    void remapReferences(const CloneMap& map) override;
    const char* typeName() const override { return "NightVisionMirror"; }
};

}  // namespace tl
