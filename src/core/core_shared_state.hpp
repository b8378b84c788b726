// Registration of the game's class-level shared state with the shared-state registry.
#pragma once

namespace tl {

/// Registers the reset of every shared-state struct of core: the match state
/// and the level counters. Call once at program start (and in test fixtures);
/// calling again only replaces the same entries.
void registerCoreSharedState();

}  // namespace tl
