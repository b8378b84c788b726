// A flat ground with one predator of a chosen class wired to markers the test places, for the predator behaviour tests.
#pragma once

#include <array>
#include <ostream>
#include <string>

#include "animals/animal_fixture.hpp"
#include "animals/bear_roaming_biter.hpp"
#include "animals/bear_run_stopper.hpp"
#include "animals/bear_snow.hpp"
#include "animals/blocks/tag_path_roaming.hpp"
#include "animals/lion_attacker.hpp"
#include "animals/wolf_attacker.hpp"
#include "animals/wolf_idle.hpp"
#include "animals/wolf_patrol.hpp"
#include "assets/synth_sound.hpp"
#include "platform/animation/clip_player.hpp"
#include "platform/physics/collider.hpp"
#include "scenes/predator_range_scene.hpp"

namespace tl::testing {

enum class PredatorClass { wolf, patrollingWolf, standingWolf, lion, snowBear, runStoppingBear, roamingBear };

inline const char* predatorClassName(PredatorClass c) {
    switch (c) {
        case PredatorClass::wolf: return "Wolf_Controller";
        case PredatorClass::patrollingWolf: return "Wolf_Controller_New";
        case PredatorClass::standingWolf: return "Wolf_Idle";
        case PredatorClass::lion: return "LionController";
        case PredatorClass::snowBear: return "Bear_Controller_Snow";
        case PredatorClass::runStoppingBear: return "BearEnemy";
        case PredatorClass::roamingBear: return "BearEnemy1";
    }
    return "?";
}
inline void PrintTo(PredatorClass c, std::ostream* os) { *os << predatorClassName(c); }

inline PlacePatroller placerOf(PredatorClass c) {
    switch (c) {
        case PredatorClass::wolf: return placeAttackingWolf;
        case PredatorClass::patrollingWolf: return placePatrollingWolf;
        case PredatorClass::standingWolf: return placeStandingWolf;
        case PredatorClass::lion: return placeLion;
        case PredatorClass::snowBear: return placeSnowBear;
        case PredatorClass::runStoppingBear: return placeRunStoppingBear;
        case PredatorClass::roamingBear: return placeRoamingBear;
    }
    return nullptr;
}

/// Predators on flat ground (height 0); "Hunter" is a plain object standing at the origin.
class PredatorGround : public AnimalFixture {
protected:
    /// Markers of the scene; y is the ground (0).
    struct Layout {
        std::array<Vec3, 4> waypoints{Vec3{0, 0, 20}, Vec3{0, 0, 35}, Vec3{-15, 0, 35}, Vec3{-15, 0, 20}};
        /// Points 1 to 5 of a wolf's route; a lion takes the first two.
        std::array<Vec3, 5> attackPoints{Vec3{5, 0, 30}, Vec3{10, 0, 25}, Vec3{10, 0, 18}, Vec3{6, 0, 12},
                                         Vec3{3, 0, 7}};
        /// The roaming stops tagged "target1" … "target3".
        std::array<Vec3, 3> stops{Vec3{-20, 0, 60}, Vec3{20, 0, 60}, Vec3{0, 0, 80}};
        /// The roaming bear's attack points tagged "Attack1", "Attack2", "Attack3", "Attack5".
        std::array<Vec3, 4> bearAttackPoints{Vec3{-10, 0, 40}, Vec3{0, 0, 45}, Vec3{10, 0, 40}, Vec3{0, 0, 15}};
        Vec3 hunter{0, 0, 0};
        /// Where the predator starts; the first waypoint when not set.
        bool startElsewhere = false;
        Vec3 start{0.0f};
        /// Predators of the class, named "Beast1", "Beast2" … unless `names` says otherwise.
        int count = 1;
        std::array<std::string, 3> names{"Beast1", "Beast2", "Beast3"};
    };

    void place(PredatorClass kind) { place(kind, Layout{}); }
    void place(PredatorClass kind, const Layout& layout) {
        kind_ = kind;
        loadFlat([kind, layout](Scene& scene) { build(scene, kind, layout); });
    }

    /// The scene `place` builds, for tests that add more to it (a HUD …).
    static void build(Scene& scene, PredatorClass kind, const Layout& layout) {
        SceneObject& hunter = scene.createObject("Hunter");
        hunter.transform().setPosition(layout.hunter);
        auto marker = [&scene](const std::string& name, const Vec3& at, const std::string& tag = {}) {
            SceneObject& point = scene.createObject(name);
            point.transform().setPosition(at);
            if (!tag.empty()) point.setTag(tag);
            return &point;
        };
        PatrolPlacement placement;
        for (size_t i = 0; i < 4; ++i) {
            placement.waypoints[i] = marker("Waypoint" + std::to_string(i + 1), layout.waypoints[i]);
        }
        std::array<SceneObject*, 5> route{};
        for (size_t i = 0; i < 5; ++i) route[i] = marker("AttackPoint" + std::to_string(i + 1), layout.attackPoints[i]);
        placement.runPoints = {route[0], route[1], route[2]};
        for (int i = 0; i < 3; ++i) {
            const std::string number = std::to_string(i + 1);
            marker("Stop" + number, layout.stops[static_cast<size_t>(i)], "target" + number);
        }
        const int attackTags[] = {1, 2, 3, 5};
        for (size_t i = 0; i < 4; ++i) {
            const std::string tag = "Attack" + std::to_string(attackTags[i]);
            marker("Bear" + tag, layout.bearAttackPoints[i], tag);
        }
        placement.hunter = &hunter;
        placement.deathSound = synthSound("predator_death", 0.3f, 140.0f, 0.5f);
        for (int i = 0; i < layout.count; ++i) {
            placement.name = layout.names[static_cast<size_t>(i)];
            Creature beast = placerOf(kind)(scene, placement);
            if (kind == PredatorClass::wolf) setAttackRoute(beast, route);
            if (layout.startElsewhere) beast.root->transform().setPosition(layout.start);
        }
    }

    SceneObject& beast(const std::string& name = "Beast1") { return object(name); }
    ClipPlayer& clips(const std::string& name = "Beast1") { return *beast(name).getComponent<ClipPlayer>(); }
    bool playing(const char* clip, const std::string& name = "Beast1") { return clips(name).isPlaying(clip); }
    /// The collider bullets hit: the body zone's.
    Collider& bodyCollider(const std::string& name = "Beast1") {
        return *beast(name).getComponentInChildren<Hit_Body>()->object().getComponent<Collider>();
    }
    float health() const { return PlayerHealthState::playerhealth; }
    /// Raises the shared body-hit name as a bullet in a body zone named `name` would.
    void hitBody(const std::string& name = "Beast1") { Hit_BodyState::name = name; }

    template <class F>
    auto field(F read, const std::string& name = "Beast1") {
        switch (kind_) {
            case PredatorClass::wolf: return read(behaviour<Wolf_Controller>(name));
            case PredatorClass::patrollingWolf: return read(behaviour<Wolf_Controller_New>(name));
            case PredatorClass::standingWolf: return read(behaviour<Wolf_Idle>(name));
            case PredatorClass::lion: return read(behaviour<LionController>(name));
            case PredatorClass::snowBear: return read(behaviour<Bear_Controller_Snow>(name));
            case PredatorClass::runStoppingBear: return read(behaviour<BearEnemy>(name));
            case PredatorClass::roamingBear: return read(behaviour<BearEnemy1>(name));
        }
        return read(behaviour<Wolf_Controller>(name));
    }
    /// The same over the four patrolling classes only (the others have no round).
    template <class F>
    auto patrolField(F read, const std::string& name = "Beast1") {
        switch (kind_) {
            case PredatorClass::patrollingWolf: return read(behaviour<Wolf_Controller_New>(name));
            case PredatorClass::lion: return read(behaviour<LionController>(name));
            case PredatorClass::snowBear: return read(behaviour<Bear_Controller_Snow>(name));
            default: return read(behaviour<Wolf_Controller>(name));
        }
    }
    bool dead(const std::string& name = "Beast1") {
        return field([](auto& b) { return b.death; }, name);
    }

    PredatorClass kind_ = PredatorClass::wolf;
};

}  // namespace tl::testing
