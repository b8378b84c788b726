// SoundOnEnable: starts the object's sound each time the object is switched on, so a looping sound resumes after every switch-off.
#pragma once

#include "platform/scene/component.hpp"

namespace tl {

/// Pairs with an `AudioSource` on the same object: switching the object off
/// silences the source, switching it on plays the source's clip again.
class SoundOnEnable : public ComponentOf<SoundOnEnable> {
public:
    void onEnable() override;
    const char* typeName() const override { return "SoundOnEnable"; }
};

}  // namespace tl
