// Rabbit_Idle: a rabbit that sits where it was placed, nibbling, until it is shot.
#pragma once

#include <string>

#include "platform/audio/audio_clip.hpp"
#include "platform/scene/component.hpp"

namespace tl {

class SceneObject;

/// Cross-fades `Myself` to "idle1" every frame. Its key is its own object's name. It
/// does not follow the ground: it stays at the height the scene gave it.
class Rabbit_Idle : public ComponentOf<Rabbit_Idle> {
public:
    static constexpr const char* kIdleClip = "idle1";
    static constexpr float kIdleFade = 0.1f;

    Handle<SceneObject> Myself;
    /// Declared, not read.
    Handle<SceneObject> player;
    std::string objname;
    bool animstatus = true;
    bool death = false;
    AudioClipRef deathsound;

    void onStart() override;
    void onUpdate() override;
    void remapReferences(const CloneMap& map) override;
    const char* typeName() const override { return "Rabbit_Idle"; }

private:
    bool checkHit();
    void sit();
};

}  // namespace tl
