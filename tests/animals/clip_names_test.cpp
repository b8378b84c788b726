// Every clip a behaviour asks its animal for exists on that animal: each family's range is played
// through its whole life (standing, the alarm, flight and attack, bites, every animal shot, the fall
// and the landing), every clip that starts is recorded by kind, and the animals' players never meet
// a name they lack. The table of what was asked for is checked too, so a range that stopped reaching
// a behaviour's branch (its deaths, say) shows.
#include <map>
#include <set>
#include <sstream>
#include <string>

#include "animals/animal_fixture.hpp"
#include "assets/creature_kinds.hpp"
#include "assets/creature_library.hpp"
#include "level/player_health.hpp"
#include "platform/render/skinned_mesh_renderer.hpp"
#include "rig/body_hit_zone.hpp"

namespace tl::testing {
namespace {

struct RangeCase {
    const char* scene;
    /// What the first shot is aimed at, away from every animal; empty: straight ahead.
    const char* missAt;
    /// Seconds from the first shot for every alarmed animal to flee or reach the hunter.
    double chase;
    /// Clips that must have been asked of each kind on the range: its moving, alarm and death clips.
    std::map<std::string, std::set<std::string>> mustAsk;
};
void PrintTo(const RangeCase& c, std::ostream* os) { *os << c.scene; }

class ClipNames : public AnimalFixture, public ::testing::WithParamInterface<RangeCase> {
protected:
    /// The kind an animal was built as, found through its surface: one per kind.
    std::string kindOf(const SkinnedMeshRenderer& skin) {
        auto& library = engine.service<CreatureLibrary>();
        for (std::string_view kind : creatureKinds()) {
            const CreatureKit* kit = library.kit(kind);
            if (kit && kit->skin == skin.mesh) return std::string(kind);
        }
        return "?";
    }
    /// Notes every clip playing on any animal now, under its kind.
    void record() {
        for (SkinnedMeshRenderer* skin : engine.scene().findComponents<SkinnedMeshRenderer>()) {
            const auto* clips = skin->object().getComponent<ClipPlayer>();
            if (!clips) continue;
            for (const ClipState& state : clips->states()) {
                if (clips->isPlaying(state.name())) asked[kindOf(*skin)].insert(state.name());
            }
        }
    }
    void live(double s) {
        for (int i = 0; i < static_cast<int>(s * 60.0); ++i) {
            // The hunter outlives every bite, so each attacker gets to all of its own.
            PlayerHealthState::playerhealth = 100.0f;
            engine.frame(kFrame);
            record();
        }
    }
    std::map<std::string, std::set<std::string>> asked;
};

TEST_P(ClipNames, EveryClipABehaviourPlaysIsOnItsAnimal) {
    load(GetParam().scene);
    live(0.5);
    // The first shot: stags flee, predators come at the hunter and bite.
    if (*GetParam().missAt) aim(GetParam().missAt);
    tapFire();
    live(GetParam().chase);
    // Then each animal is shot in the body, one a few frames after the other.
    std::vector<std::string> names;
    for (SkinnedMeshRenderer* skin : engine.scene().findComponents<SkinnedMeshRenderer>()) {
        names.push_back(skin->object().name());
    }
    for (const std::string& name : names) {
        SceneObject* animal = engine.scene().find(name);
        if (!animal) continue;
        for (Hit_Body* zone : animal->getComponentsInChildren<Hit_Body>(true)) {
            zone->bodyshoot = true;
            zone->bodyname = name;
        }
        Hit_BodyState::name = name;
        Hit_BodyState::hitbody = true;
        live(0.2);
    }
    // Long enough for the last death to play out and every shot bird to land.
    live(8.0);

    std::ostringstream table;
    for (const auto& [kind, clips] : asked) {
        table << kind << ":";
        for (const std::string& clip : clips) table << " \"" << clip << "\"";
        table << "\n";
    }
    for (const LogLine& line : engine.log().lines()) {
        EXPECT_EQ(line.text.find("has no animation clip"), std::string::npos) << line.text << "\nasked:\n" << table.str();
    }
    for (const auto& [kind, clips] : GetParam().mustAsk) {
        for (const std::string& clip : clips) {
            EXPECT_TRUE(asked[kind].count(clip)) << kind << " was never asked for \"" << clip << "\"; asked:\n"
                                                 << table.str();
        }
    }
    std::cout << GetParam().scene << " asked:\n" << table.str();
}

INSTANTIATE_TEST_SUITE_P(
    EveryRange, ClipNames,
    ::testing::Values(
        RangeCase{"StagRange", "SnowStagFar_run3", 10.0, {{"stag", {"idle1", "idle2", "walk", "run", "death"}}}},
        RangeCase{"PredatorRange", "", 40.0,
                  {{"wolf", {"idleNormal", "idleLookAround", "walk", "run", "standBite", "death"}},
                   {"lion", {"idle", "run", "clawsAttackCombo", "death"}},
                   {"bear", {"idle4Legs", "walk", "run", "2LegsBiteAttack", "4LegsDeath", "die"}}}},
        RangeCase{"SmallGameRange", "", 10.0, {{"rabbit", {"idle1", "run", "death"}}, {"boar", {"idle1", "walk", "death"}}}},
        RangeCase{"BirdRange", "", 10.0,
                  {{"duck", {"fly", "falling", "FallingToHitTheFloor"}},
                   {"eagle", {"flyNormal", "falling", "hitTheGround"}}}}),
    [](const ::testing::TestParamInfo<RangeCase>& info) { return std::string(info.param.scene); });

}  // namespace
}  // namespace tl::testing
