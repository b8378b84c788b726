// The kind table, generated from creature_kind_list.inc so that adding a kind is one line there.
#include "assets/creature_kinds.hpp"

namespace tl {

#define CREATURE_KIND(name) CreatureDescription describe_##name();
#include "assets/creature_kind_list.inc"
#undef CREATURE_KIND

namespace {

struct KindEntry {
    std::string_view name;
    CreatureDescription (*describe)();
};

constexpr KindEntry kKinds[] = {
#define CREATURE_KIND(name) {#name, &describe_##name},
#include "assets/creature_kind_list.inc"
#undef CREATURE_KIND
};

}  // namespace

std::optional<CreatureDescription> describeCreature(std::string_view kind) {
    for (const KindEntry& entry : kKinds) {
        if (entry.name == kind) return entry.describe();
    }
    return std::nullopt;
}

std::vector<std::string_view> creatureKinds() {
    std::vector<std::string_view> names;
    for (const KindEntry& entry : kKinds) names.push_back(entry.name);
    return names;
}

}  // namespace tl
