// Shared-name hit detection: an animal is shot when the last body-zone hit anywhere bears its key's name.
#pragma once

#include <string_view>

#include "rig/body_hit_zone.hpp"

namespace tl {

/// Compares `key` (`transformname` or `objname`) with the shared `name` of `Hit_Body`.
/// Only names are compared: every living animal with that key dies of the same hit,
/// and the name stays set after the kill. Head zones are not consulted. An empty key
/// (an animal without its key object) never matches the empty name nobody has hit yet.
inline bool sharedNameHit(std::string_view key) { return !key.empty() && key == Hit_BodyState::name; }

}  // namespace tl
