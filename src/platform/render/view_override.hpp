// ViewOverride: a view the renderer draws from instead of the scene's cameras (a replay's free camera).
#pragma once

#include <optional>

#include "platform/math/math.hpp"
#include "platform/scene/engine_system.hpp"

namespace tl {

class GameContext;

/// A plain system, not a game service: only the driver sets it, so the game never sees it and
/// a free look at a replay changes nothing of the run. While set, the backend draws the scene
/// once from this pose with the first camera's sky and culling, and the GUI over it.
class ViewOverride final : public EngineSystem {
public:
    explicit ViewOverride(GameContext&) {}

    struct Pose {
        Vec3 eye{0.0f};
        Quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
        float fieldOfView = 60.0f;  // vertical, degrees
    };

    void set(const Vec3& eye, const Quat& rotation, float fieldOfView) { pose_ = Pose{eye, rotation, fieldOfView}; }
    void clear() { pose_.reset(); }
    const std::optional<Pose>& pose() const { return pose_; }

private:
    std::optional<Pose> pose_;
};

}  // namespace tl
