// Every mission of both tables, set up as its level screen launches it: enough animals that count for its
// target are active, and the player has a clear shot at each of them from where the set-up puts him.
#include <gtest/gtest.h>

#include <cctype>
#include <ostream>
#include <string>
#include <vector>

#include "core/mission_choice.hpp"
#include "level/mission_launch.hpp"
#include "platform/physics/collider.hpp"
#include "platform/physics/physics_system.hpp"
#include "platform/render/camera.hpp"
#include "platform/scene/engine.hpp"
#include "platform/state/shared_state.hpp"
#include "rig/body_hit_zone.hpp"
#include "rig/bullet.hpp"
#include "scenes/scene_catalog.hpp"

namespace tl {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

struct MissionCase {
    MissionChoice choice;
    std::string label;
    /// The animal the mission text asks for: "stag", "bear" …
    std::string kind;
    int target;
};
void PrintTo(const MissionCase& c, std::ostream* os) { *os << c.label; }

std::string lower(std::string_view text) {
    std::string out(text);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

/// The kind named in a mission text ("Hunt Two Stag's by sniper gun." → "stag").
std::string kindOf(std::string_view hint) {
    const std::string text = lower(hint);
    for (const char* kind : {"stag", "rabbit", "wolf", "boar", "eagle", "duck", "bear", "lion"}) {
        if (text.find(kind) != std::string::npos) return kind;
    }
    return "?";
}

std::vector<MissionCase> everyMission() {
    std::vector<MissionCase> all;
    for (const MapMission& m : mapMissions()) {
        all.push_back({{MissionChoice::Kind::map, 0, m.level}, "map" + std::to_string(m.level), kindOf(m.hint),
                       m.target});
    }
    for (Animal animal : kAllAnimals) {
        for (const AnimalMission& m : animalMissions(animal)) {
            all.push_back({{MissionChoice::Kind::animal, animalIndex(animal), m.level},
                           std::string(animalName(animal)) + std::to_string(m.level), kindOf(m.hint), m.target});
        }
    }
    return all;
}

/// What an animal in the scene is, read from its behaviour class.
struct PlacedAnimal {
    SceneObject* root = nullptr;
    std::string behaviour;
    std::string kind;
    /// Counts a kill towards the mission's target: a stag's as a head or body shot.
    bool counts = true;
};

std::string kindOfBehaviour(const std::string& type) {
    const std::string name = lower(type);
    for (const char* kind : {"stag", "rabbit", "wolf", "boar", "eagle", "duck", "bear", "lion"}) {
        if (name.find(kind) != std::string::npos) return kind;
    }
    return "?";
}

SceneObject& topOf(SceneObject& object) {
    Transform* t = &object.transform();
    while (t->parent()) t = t->parent();
    return t->object();
}

class LevelTargets : public ::testing::TestWithParam<MissionCase> {
protected:
    void SetUp() override {
        SharedStateRegistry::instance().resetAll();
        registerScenes(engine.scenes());
    }
    void TearDown() override { SharedStateRegistry::instance().resetAll(); }

    /// Active animals: the roots of the active body zones, with their behaviour.
    std::vector<PlacedAnimal> activeAnimals() {
        std::vector<PlacedAnimal> found;
        for (Hit_Body* zone : engine.scene().findComponents<Hit_Body>()) {
            if (!zone->isActiveAndEnabled()) continue;
            SceneObject& root = topOf(zone->object());
            bool seen = false;
            for (const PlacedAnimal& a : found) seen = seen || a.root == &root;
            if (seen) continue;
            PlacedAnimal animal{&root, "", "?", true};
            for (const auto& component : root.components()) {
                const std::string type = component->typeName();
                if (kindOfBehaviour(type) == "?") continue;
                animal.behaviour = type;
                animal.kind = kindOfBehaviour(type);
            }
            // The roaming bear that stops a run counts nothing, and the waiting duck is a decoy.
            animal.counts = animal.behaviour != "BearEnemy" && animal.behaviour != "DuckFly";
            found.push_back(animal);
        }
        return found;
    }

    Engine engine;
};

TEST_P(LevelTargets, EnoughCountedAnimalsStandInClearSight) {
    const MissionCase& mission = GetParam();
    launchMission(engine, mission.choice);
    // The load, then the set-up's start and the first frame of the run.
    for (int i = 0; i < 3; ++i) engine.frame(kFrame);
    ASSERT_NE(engine.scene().name(), "Newmenu");

    Camera* view = nullptr;
    for (Camera* camera : engine.scene().findComponents<Camera>()) {
        if (camera->object().compareTag("MainCamera")) view = camera;
    }
    ASSERT_NE(view, nullptr);
    const Vec3 eye = view->transform().position();
    PhysicsSystem& physics = engine.service<PhysicsSystem>();
    physics.syncTransforms();

    int counted = 0;
    for (const PlacedAnimal& animal : activeAnimals()) {
        if (!animal.counts || animal.kind != mission.kind) continue;
        ++counted;
        const Hit_Body* zone = nullptr;
        for (Hit_Body* z : engine.scene().findComponents<Hit_Body>()) {
            if (&topOf(z->object()) == animal.root && z->isActiveAndEnabled()) zone = z;
        }
        ASSERT_NE(zone, nullptr);
        const Collider* shape = zone->object().getComponent<Collider>();
        const Vec3 centre = zone->object().transform().localToWorld() * Vec4(shape ? shape->center : Vec3(0.0f), 1.0f);
        const Vec3 toTarget = centre - eye;
        const auto hit = physics.rayCast(eye, glm::normalize(toTarget), glm::length(toTarget) + 1.0f,
                                         AS_Bullet::ignoreWalkThru);
        ASSERT_TRUE(hit.has_value()) << animal.root->name() << " (" << animal.behaviour << ") is out of reach";
        SceneObject* struck = hit->object.get();
        ASSERT_NE(struck, nullptr);
        EXPECT_EQ(&topOf(*struck), animal.root)
            << "the shot at " << animal.root->name() << " (" << animal.behaviour << ", "
            << glm::length(toTarget) << " away) meets " << struck->name() << " first, " << hit->distance << " away";
    }
    if (mission.kind == "stag") {
        EXPECT_GE(counted, mission.target) << "stags to hunt";
    } else {
        EXPECT_GE(counted, mission.target) << mission.kind << "s that count their kill";
    }
}

INSTANTIATE_TEST_SUITE_P(EveryMission, LevelTargets, ::testing::ValuesIn(everyMission()),
                         [](const ::testing::TestParamInfo<MissionCase>& info) { return info.param.label; });

}  // namespace
}  // namespace tl
