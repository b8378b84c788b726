// A finger's tap at a point of a design space, as a player taps a button drawn in it.
#pragma once

#include "platform/scene/engine.hpp"

namespace tl::testing {

/// Presses and releases at (`x`, `y`) of a `designW` × `designH` design space stretched over the
/// screen, one frame of `frameSeconds` each.
inline void tapInDesign(Engine& engine, float x, float y, float designW, float designH, float frameSeconds) {
    const Vec2 at{x * static_cast<float>(engine.input().screenWidth()) / designW,
                  y * static_cast<float>(engine.input().screenHeight()) / designH};
    engine.input().pointerDown(1, at);
    engine.frame(frameSeconds);
    engine.input().pointerUp(1, at);
    engine.frame(frameSeconds);
}

}  // namespace tl::testing
