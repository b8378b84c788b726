// Base of every game and engine component: lifecycle callbacks in the engine's frame order,
// access to the engine's services, routines and timed invocations.
#pragma once

#include <functional>
#include <memory>
#include <type_traits>

#include "platform/scene/callback_lists.hpp"
#include "platform/scene/collision.hpp"
#include "platform/scene/handle.hpp"
#include "platform/scene/routine.hpp"
#include "platform/scene/scheduler.hpp"

namespace tl {

class AppServices;
class CloneMap;
class GameContext;
class Gui;
class Input;
class Log;
class Prefs;
class Random;
class RenderImage;
class Scene;
class SceneObject;
class Transform;
struct Time;

class Component : public Tracked {
public:
    Component() = default;
    Component(const Component& other);
    Component& operator=(const Component&) = delete;
    ~Component() override = default;

    SceneObject& object() const { return *owner_; }
    Transform& transform() const;
    Scene& scene() const;
    /// What a component may ask of the engine: time, random, prefs, gui, input, log, app,
    /// scene operations, deferred scene loads and the game services (physics, audio, shaders).
    GameContext& context() const;

    // The context's services, for brevity in game code.
    const Time& time() const;
    Input& input() const;
    Prefs& prefs() const;
    Gui& gui() const;
    Log& log() const;
    Random& random() const;
    AppServices& app() const;

    bool enabled() const { return enabled_; }
    /// Its onStart has run.
    bool started() const { return started_; }
    /// Turning a component off calls onDisable and stops its routines; on again calls onEnable.
    void setEnabled(bool enabled);
    /// Enabled and on an object that is active in the hierarchy.
    bool isActiveAndEnabled() const;

    /// Starts a routine owned by this component: its body runs now up to the
    /// first wait. It stops when the component is disabled or destroyed.
    RoutineId startRoutine(Routine routine);
    void stopRoutine(RoutineId id);
    void stopAllRoutines();
    /// Calls `action` after `seconds` of scaled time (0 pauses it with the game).
    void invokeAfter(float seconds, std::function<void()> action);
    /// Calls `action` after `delay`, then every `period` seconds.
    void invokeRepeating(float delay, float period, std::function<void()> action);
    void cancelInvocations();

    // Engine callbacks, called by the engine only, in the frame order of the engine.
    virtual void onWake() {}
    virtual void onEnable() {}
    virtual void onStart() {}
    virtual void onStep() {}
    virtual void onUpdate() {}
    virtual void onLateUpdate() {}
    virtual void onGui() {}
    virtual void onCollisionBegin(const Collision&) {}
    /// Image effect: read `source`, write `destination`. Only called on components of camera objects.
    virtual void onImage(RenderImage& source, RenderImage& destination);
    virtual void onDisable() {}
    virtual void onDestroy() {}

    /// A copy for spawning from a template; `ComponentOf` provides it.
    virtual std::unique_ptr<Component> clone() const = 0;
    /// Points handles that lead inside the template at the copy's objects.
    virtual void remapReferences(const CloneMap&) {}

    /// Readable type name for logs and reports.
    virtual const char* typeName() const { return "Component"; }

    /// The per-frame callbacks this type overrides; the frame calls only those.
    /// `ComponentOf` works it out; a hand-written component gets all of them.
    virtual CallbackMask frameCallbacks() const { return kAllFrameCallbacks; }

private:
    friend class SceneObject;
    friend class Scene;
    friend class Engine;

    /// onEnable once live, with the component entered in its callback lists; and the reverse.
    void deliverEnable();
    void deliverDisable();
    void markStarted();

    SceneObject* owner_ = nullptr;
    /// The owner's scene, kept alike by the scene: the way to the context (time, random …)
    /// then reads nothing of the owner, a cache miss per component with thousands of animals.
    Scene* scene_ = nullptr;
    SceneOrder order_;
    bool enabled_ = true;
    bool woken_ = false;
    bool enableDelivered_ = false;
    bool started_ = false;
    bool destroyPending_ = false;
};

/// The per-frame callbacks `T` overrides: a member pointer to a callback that `T` inherits
/// unchanged still has Component as its class.
template <class T>
constexpr CallbackMask overriddenFrameCallbacks() {
    using Plain = void (Component::*)();
    CallbackMask mask = 0;
    if constexpr (!std::is_same_v<decltype(&T::onStart), Plain>) mask |= callbackBit(FrameCallback::start);
    if constexpr (!std::is_same_v<decltype(&T::onStep), Plain>) mask |= callbackBit(FrameCallback::step);
    if constexpr (!std::is_same_v<decltype(&T::onUpdate), Plain>) mask |= callbackBit(FrameCallback::update);
    if constexpr (!std::is_same_v<decltype(&T::onLateUpdate), Plain>) mask |= callbackBit(FrameCallback::lateUpdate);
    if constexpr (!std::is_same_v<decltype(&T::onGui), Plain>) mask |= callbackBit(FrameCallback::gui);
    // Anything called every frame must have had its start first, even a start it does not override.
    if (mask) mask |= callbackBit(FrameCallback::start);
    return mask;
}

/// Gives a component its copy operation and its callback mask: `class Foo : public ComponentOf<Foo> {…}`.
/// Callbacks must be public overrides so the mask can see them.
template <class Derived, class Base = Component>
class ComponentOf : public Base {
public:
    std::unique_ptr<Component> clone() const override {
        return std::make_unique<Derived>(static_cast<const Derived&>(*this));
    }
    CallbackMask frameCallbacks() const override { return overriddenFrameCallbacks<Derived>(); }
};

}  // namespace tl
