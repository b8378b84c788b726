// BoarController_Walk: a boar that walks round its waypoints, rooting at each, until it is shot.
#pragma once

#include "animals/rabbit_boar_patrol.hpp"

namespace tl {

/// Walks between the points with "walk", rests with "idle1" / "idle2", waits 3, 2.8, 3,
/// 2.8 and 2 s. It always moves itself: a `myTransform` set by the scene is replaced by
/// its own object when it starts, and its key is its own name.
class BoarController_Walk : public ComponentOf<BoarController_Walk, SmallGamePatrol> {
public:
    static constexpr PatrolPlan kPlan{"walk", "idle1", "idle2", {3.0f, 2.8f, 3.0f, 2.8f, 2.0f}};

    void onStart() override;
    const char* typeName() const override { return "BoarController_Walk"; }

protected:
    const PatrolPlan& plan() const override { return kPlan; }
};

}  // namespace tl
