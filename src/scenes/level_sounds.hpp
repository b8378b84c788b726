// LevelSounds: a level's ambience loop and its animals' calls, heard only while effects are on.
#pragma once

#include <string>
#include <vector>

#include "platform/audio/audio_source.hpp"
#include "platform/render/material.hpp"
#include "platform/scene/component.hpp"

namespace tl {

class Scene;

/// Sits on an object with an `AudioSource`, which loops `day` or `night` as the
/// render settings' sky is or is not `nightSky`. When it starts it gives every
/// animal of the scene (an object with a sound source named after its kind) a 3D
/// voice that calls every ten to eighteen seconds of game time while it lives, so
/// calls come from where the animal stands and stop with the pause. Sound only:
/// it reads no random numbers and moves nothing.
class LevelSounds : public ComponentOf<LevelSounds> {
public:
    MaterialRef nightSky;
    /// Makers of the day and night loops; each is made the first time it is heard.
    AudioClipRef (*makeDay)() = nullptr;
    AudioClipRef (*makeNight)() = nullptr;
    /// Played at the player's ears each frame the player's health drops.
    AudioClipRef bite;
    float ambienceVolume = 0.35f;

    void onStart() override;
    void onLateUpdate() override;
    const char* typeName() const override { return "LevelSounds"; }

    /// How many animals were given a voice.
    int voices() const { return static_cast<int>(voices_.size()); }

private:
    struct Voice {
        Handle<AudioSource> source;
        AudioClipRef call;
        double next = 0.0;
        double period = 0.0;
    };
    void keepAmbience(bool effects);
    std::vector<Voice> voices_;
    AudioClipRef day_;
    AudioClipRef night_;
    float lastHealth_ = 0.0f;
};

/// The kind an animal's object name names ("stag", "wolf", …), or empty.
std::string animalKindOf(const std::string& objectName);

/// The ambience object of a level whose night sky is `nightSky`; by a lake the day loop is water.
void placeLevelSounds(Scene& scene, const MaterialRef& nightSky, bool lakeside);

}  // namespace tl
