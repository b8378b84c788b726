// TransitionCurtain: the closing transition of a menu screen: a curtain that darkens the screen once "end" is set.
#pragma once

#include "platform/animation/animator.hpp"
#include "platform/gui/texture.hpp"
#include "platform/scene/component.hpp"

namespace tl {

/// Follows the scene's transition animator: while it is in `kClosedState` the
/// curtain fades in over `fadeSeconds` of game time. `addCurtainStates` gives an
/// animator the two states and the "end" trigger between them. Put it on an
/// object made after everything it should cover.
class TransitionCurtain : public ComponentOf<TransitionCurtain> {
public:
    static constexpr const char* kOpenState = "open";
    static constexpr const char* kClosedState = "closed";

    Handle<Animator> transition;
    /// A plain picture tinted black; empty draws nothing.
    TextureRef curtain;
    float fadeSeconds = 1.0f;

    /// 0 open, 1 fully dark.
    float darkness() const;

    void onGui() override;
    void remapReferences(const CloneMap& map) override;
    const char* typeName() const override { return "TransitionCurtain"; }
};

/// "open" first, then "closed" on the trigger "end".
void addCurtainStates(Animator& animator);

}  // namespace tl
