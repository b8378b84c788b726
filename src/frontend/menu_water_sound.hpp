// waterSound: the menu's water ambience, heard only while effects are on.
#pragma once

#include "platform/audio/audio_source.hpp"
#include "platform/scene/component.hpp"

namespace tl {

class waterSound : public ComponentOf<waterSound> {
public:
    Handle<AudioSource> source;

    /// Enables `source` exactly when "FX" reads 1.
    void onStart() override;
    void remapReferences(const CloneMap& map) override;
    const char* typeName() const override { return "waterSound"; }
};

}  // namespace tl
