// Fixture for rabbit, boar and bird tests: flat ground with or without the rig, placements of any class, waypoints, stops and lookups.
#pragma once

#include <array>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "animals/animal_fixture.hpp"
#include "animals/bird_roamer.hpp"
#include "animals/bird_waypoint_flier.hpp"
#include "animals/boar_idle.hpp"
#include "animals/rabbit_boar_patrol.hpp"
#include "animals/rabbit_idle.hpp"
#include "animals/rabbit_roamer.hpp"
#include "assets/synth_sound.hpp"
#include "platform/animation/clip_player.hpp"
#include "platform/physics/collider.hpp"
#include "platform/physics/rigid_body.hpp"
#include "scenes/animal_range.hpp"
#include "scenes/bird_range_scene.hpp"
#include "scenes/player_rig.hpp"
#include "scenes/small_game_range_scene.hpp"

namespace tl::testing {

/// One behaviour class as a table case names it, with the placer that builds it.
struct AnimalClass {
    std::string name;
    PlacePatroller place;
};
inline void PrintTo(const AnimalClass& c, std::ostream* os) { *os << c.name; }

inline const AnimalClass kRoamingRabbit{"Rabbit_Controller", placeRoamingRabbit};
inline const AnimalClass kPatrolRabbit{"Rabbit_ControllerNew", placePatrolRabbit};
inline const AnimalClass kIdleRabbit{"Rabbit_Idle", placeIdleRabbit};
inline const AnimalClass kWalkingBoar{"BoarController_Walk", placeWalkingBoar};
inline const AnimalClass kIdleBoar{"BoarController_Idle", placeIdleBoar};
inline const std::vector<AnimalClass> kGroundClasses{kRoamingRabbit, kPatrolRabbit, kIdleRabbit, kWalkingBoar,
                                                     kIdleBoar};

inline const AnimalClass kRoamingDuck{"Duck_Controller", placeRoamingDuck};
inline const AnimalClass kRoamingEagle{"Eagle_Controller", placeRoamingEagle};
inline const AnimalClass kCirclingDuck{"Duck_ControllerNew", placeCirclingDuck};
inline const AnimalClass kCirclingEagle{"Eagle_controllerNew", placeCirclingEagle};
inline const AnimalClass kWaitingDuck{"DuckFly", placeWaitingDuck};
inline const std::vector<AnimalClass> kFallingClasses{kRoamingDuck, kRoamingEagle, kCirclingDuck, kCirclingEagle};

/// The state every rabbit and boar class has, whatever it calls its fields.
struct GroundState {
    bool death = false;
    bool alive = false;
};

class SmallGameFixture : public AnimalFixture {
protected:
    /// Flat ground at height 0 with the run live; `withRig` adds the hunter at the
    /// origin looking along +z, so tests can shoot.
    void loadGround(std::function<void(Scene&)> build, bool withRig = false) {
        loadFlat([this, build, withRig](Scene& scene) {
            scene_ = &scene;
            deathSound_ = synthSound("test_death", 0.3f, 200.0f);
            if (withRig) hunter_ = placePlayerRig(scene, Vec3(0.0f), 0.0f).player;
            build(scene);
            scene_ = nullptr;
        });
    }

    /// While building: an empty object at `at`, tagged `tag` when given.
    SceneObject& marker(const std::string& name, const Vec3& at, const std::string& tag = {}) {
        SceneObject& made = scene_->createObject(name);
        made.transform().setPosition(at);
        if (!tag.empty()) made.setTag(tag);
        return made;
    }
    /// While building: the stops "target1" … "target3" at these points.
    void stops(const Vec3& one, const Vec3& two, const Vec3& three) {
        marker("Stop1", one, "target1");
        marker("Stop2", two, "target2");
        marker("Stop3", three, "target3");
    }
    /// While building: a placement named `name` with these waypoints (the animal is built at the first).
    PatrolPlacement placement(const std::string& name, const std::array<Vec3, 4>& points) {
        PatrolPlacement made;
        made.name = name;
        for (size_t i = 0; i < 4; ++i) made.waypoints[i] = &marker(name + "_" + std::to_string(i + 1), points[i]);
        made.hunter = hunter_;
        made.deathSound = deathSound_;
        return made;
    }
    /// While building: a square of side `side` whose first corner is `first`, run anticlockwise seen from above.
    PatrolPlacement square(const std::string& name, const Vec3& first, float side) {
        return placement(name, {first, first + Vec3(0.0f, 0.0f, side), first + Vec3(-side, 0.0f, side),
                                first + Vec3(-side, 0.0f, 0.0f)});
    }
    /// While building: all four waypoints one single point.
    PatrolPlacement onePoint(const std::string& name, const Vec3& at) {
        PatrolPlacement made;
        made.name = name;
        SceneObject* only = &marker(name + "_only", at);
        made.waypoints = {only, only, only, only};
        made.hunter = hunter_;
        made.deathSound = deathSound_;
        return made;
    }
    Creature place(const AnimalClass& kind, const PatrolPlacement& where) { return kind.place(*scene_, where); }

    /// The death flags of the rabbit or boar behaviour on `name`.
    GroundState ground(const std::string& name) {
        SceneObject& o = object(name);
        if (auto* b = o.getComponent<Rabbit_Controller>()) return {b->death, b->animstatus};
        if (auto* b = o.getComponent<SmallGamePatrol>()) return {b->death, b->animstate};
        if (auto* b = o.getComponent<Rabbit_Idle>()) return {b->death, b->animstatus};
        if (auto* b = o.getComponent<BoarController_Idle>()) return {b->death, b->animstate};
        ADD_FAILURE() << name << " has no rabbit or boar behaviour";
        return {};
    }

    ClipPlayer& clips(const std::string& name) { return *object(name).getComponent<ClipPlayer>(); }
    bool playing(const std::string& name, const std::string& clip) { return clips(name).isPlaying(clip); }
    /// The collider of the body zone `name/.../name`.
    Collider* bodyCollider(const std::string& name) {
        for (Hit_Body* zone : object(name).getComponentsInChildren<Hit_Body>(true)) {
            if (zone->object().name() == name) return zone->object().getComponent<Collider>();
        }
        return nullptr;
    }
    RigidBody* body(const std::string& name) { return object(name).getComponent<RigidBody>(); }
    /// What a body-zone hit on an object called `name` tells every animal.
    void hitName(const std::string& name) { Hit_BodyState::name = name; }
    int deathsPlayed() { return played("test_death"); }
    double now() const { return engine.time().time; }

    SceneObject* hunter_ = nullptr;

private:
    Scene* scene_ = nullptr;
    AudioClipRef deathSound_;
};

}  // namespace tl::testing
