// The death sequence: log line and reward label, sound, "deadbody" tag, death clip, collider, counter.
#pragma once

#include <string_view>

#include "platform/audio/audio_clip.hpp"

namespace tl {

class Component;
class SceneObject;

/// What one class's death does; unset parts are skipped.
struct DeathSteps {
    /// Zone-flag classes: the diagnostic line, "head shoot" or "body shoot".
    std::string_view logLine;
    /// Zone-flag classes: the reward label template and its text.
    const SceneObject* labelTemplate = nullptr;
    std::string_view labelText;
    /// Played once on the behaviour's own audio source while "FX" reads 1.
    AudioClipRef sound;
    /// The animated object (`myTransform` or `Myself`): plays `deathClip`.
    SceneObject* animated = nullptr;
    std::string_view deathClip;
    /// Shared-name classes switch off the animated object's collider.
    bool colliderOff = false;
    /// The kill counter to raise (`DragonCounterState::headshoots` …); null counts nothing.
    int* counter = nullptr;
};

/// Writes `logLine`, then, only while `alive`, in this order: creates the label, plays
/// the sound when "FX" = 1, tags the behaviour's own object "deadbody", plays the death
/// clip, switches the collider off, `alive` = false, counter + 1, `death` = true.
/// Returns whether the animal died now; a second hit on a dead animal does nothing more.
bool playDeath(Component& behaviour, const DeathSteps& steps, bool& alive, bool& death);

/// The collider that bullets hit on `animated`: its own, or else its body zone's (the
/// collider of each `Hit_Body` on a child named like it), switched off.
void switchOffCollider(SceneObject& animated);

}  // namespace tl
