// EngineSystem: an engine-wide service that takes part in the frame (physics, audio, render settings).
#pragma once

namespace tl {

class GameContext;
class Scene;

class EngineSystem {
public:
    virtual ~EngineSystem() = default;
    /// One fixed step, after every component's onStep.
    virtual void fixedStep(float /*stepSeconds*/) {}
    /// After the frame's GUI pass and rendering, before destroys and scene loads.
    virtual void endOfFrame() {}
    /// After a scene was built and woken.
    virtual void sceneLoaded(Scene&) {}
};

/// A system game code may reach through `GameContext::service<T>()`. Systems that only
/// backends or the driver use (capture, devices) stay plain EngineSystems.
class GameService : public EngineSystem {};

}  // namespace tl
