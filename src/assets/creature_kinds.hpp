// The registered creature kinds and their descriptions.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "assets/creature_description.hpp"

namespace tl {

/// The description of `kind`, made afresh on each call (CreatureLibrary keeps one per
/// engine); nothing for an unknown kind.
std::optional<CreatureDescription> describeCreature(std::string_view kind);
/// Every kind's name, in the list's order.
std::vector<std::string_view> creatureKinds();

}  // namespace tl
