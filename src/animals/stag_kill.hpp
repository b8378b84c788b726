// What every stag does when a zone hit counts: the head or body reward label, the log line and the kill counter.
#pragma once

#include <string_view>

#include "animals/blocks/death_sequence.hpp"
#include "animals/blocks/zone_hit.hpp"
#include "core/level_counters.hpp"

namespace tl {

struct StagLabels {
    std::string_view head;
    std::string_view body;
};
inline constexpr StagLabels kStagLabels{"Head Shoot\n$50", "Body Shoot\n$25"};
/// Two stag classes put a space before the line feed.
inline constexpr StagLabels kStagLabelsSpaced{"Head Shoot \n$50", "Body Shoot \n$25"};

inline constexpr std::string_view kStagDeathClip = "death";

/// The death of stag `b` (fields `labelobject`, `deathsound`, `myTransform`, `animstate`,
/// `death`) for `hit`: "head shoot" and `headshoots` for the head, "body shoot" and
/// `bodyshoots` for the body. The stag's collider stays on.
template <class B>
void killStag(B& b, ZoneHit hit, const StagLabels& labels) {
    const bool head = hit == ZoneHit::head;
    DeathSteps steps;
    steps.logLine = head ? "head shoot" : "body shoot";
    steps.labelTemplate = b.labelobject.get();
    steps.labelText = head ? labels.head : labels.body;
    steps.sound = b.deathsound;
    steps.animated = b.myTransform.get();
    steps.deathClip = kStagDeathClip;
    steps.counter = head ? &DragonCounterState::headshoots : &DragonCounterState::bodyshoots;
    playDeath(b, steps, b.animstate, b.death);
}

}  // namespace tl
