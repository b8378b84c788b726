// Rabbit_ControllerNew: a rabbit that hops round its waypoints, resting at each, until it is shot.
#pragma once

#include "animals/rabbit_boar_patrol.hpp"

namespace tl {

/// Runs between the points with "run", rests with "idle1" / "idle2", waits 2, 2, 2, 2.8
/// and 2 s. Its key is the name of `myTransform`'s object, which the scene sets.
class Rabbit_ControllerNew : public ComponentOf<Rabbit_ControllerNew, SmallGamePatrol> {
public:
    static constexpr PatrolPlan kPlan{"run", "idle1", "idle2", {2.0f, 2.0f, 2.0f, 2.8f, 2.0f}};

    void onStart() override;
    const char* typeName() const override { return "Rabbit_ControllerNew"; }

protected:
    const PatrolPlan& plan() const override { return kPlan; }
};

}  // namespace tl
