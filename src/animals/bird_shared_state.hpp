// Registers the birds' class-level values (DuckFly's release signal) with the shared-state registry.
#pragma once

namespace tl {

void registerBirdSharedState();

}  // namespace tl
