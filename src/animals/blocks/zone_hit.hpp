// Zone-flag hit detection: the animal reads its own head and body zones' flags and names.
#pragma once

#include <string_view>

#include "platform/scene/handle.hpp"

namespace tl {

class Hit_Body;
class Hit_Head;

enum class ZoneHit { none, head, body };

/// Copies the zones' flags: `headshoot` from `headhit`, `bodyshoot` from `bodyhit`.
/// A missing zone leaves its copy as it was. Done every frame, before the run-flag test.
void refreshZoneFlags(const Handle<Hit_Head>& headhit, const Handle<Hit_Body>& bodyhit, bool& headshoot,
                      bool& bodyshoot);

/// Whether the copied flags mean this animal (key `key`) was shot, and where. A raised
/// head flag counts when the head zone's `headname` is the key, and while it is raised
/// the body is never considered; otherwise a raised body flag counts when the body
/// zone's `bodyname` is the key. So a head hit wins over a body hit of the same frame.
ZoneHit zoneHit(std::string_view key, bool headshoot, bool bodyshoot, const Handle<Hit_Head>& headhit,
                const Handle<Hit_Body>& bodyhit);

}  // namespace tl
