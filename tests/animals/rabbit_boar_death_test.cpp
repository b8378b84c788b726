// Rabbits and boars dying of a body hit on their name: every animal of that name, collider off, counted once, sound only with FX on.
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

#include "animals/rabbit_boar_bird_fixture.hpp"

namespace tl::testing {
namespace {

class SharedNameDeath : public SmallGameFixture, public ::testing::WithParamInterface<AnimalClass> {
protected:
    /// Two animals of the class both called "Twin", and "Other", in front of the hunter.
    void SetUp() override {
        SmallGameFixture::SetUp();
        loadGround(
            [this](Scene&) {
                stops({-40.0f, 0.0f, 60.0f}, {40.0f, 0.0f, 60.0f}, {0.0f, 0.0f, 80.0f});
                place(GetParam(), square("Twin", {-2.0f, 0.0f, 12.0f}, 5.0f));
                place(GetParam(), square("Twin", {6.0f, 0.0f, 16.0f}, 5.0f));
                place(GetParam(), square("Other", {-9.0f, 0.0f, 10.0f}, 5.0f));
            },
            true);
        // Long enough for the rifle to be out; the patrols still rest at their first point.
        seconds(0.5);
    }
    /// The animals called `name`: their root objects.
    std::vector<SceneObject*> named(const std::string& name) {
        std::vector<SceneObject*> found;
        for (const auto& o : engine.scene().objects()) {
            if (o->name() == name && !o->transform().parent()) found.push_back(o.get());
        }
        return found;
    }
    GroundState stateOf(SceneObject& root) {
        // `ground` looks the animal up by name; the twins share theirs, so ask the root itself.
        if (auto* b = root.getComponent<Rabbit_Controller>()) return {b->death, b->animstatus};
        if (auto* b = root.getComponent<SmallGamePatrol>()) return {b->death, b->animstate};
        if (auto* b = root.getComponent<Rabbit_Idle>()) return {b->death, b->animstatus};
        if (auto* b = root.getComponent<BoarController_Idle>()) return {b->death, b->animstate};
        return {};
    }
    static Collider* zoneColliderOf(SceneObject& root) {
        for (Hit_Body* zone : root.getComponentsInChildren<Hit_Body>(true)) return zone->object().getComponent<Collider>();
        return nullptr;
    }
};

TEST_P(SharedNameDeath, OneBodyHitKillsEveryAnimalOfThatNameAndCountsEachOnce) {
    shoot("Twin/body/Twin");
    frames(2);
    ASSERT_EQ(Hit_BodyState::name, "Twin");
    const std::vector<SceneObject*> twins = named("Twin");
    ASSERT_EQ(twins.size(), 2u);
    for (SceneObject* twin : twins) {
        const GroundState s = stateOf(*twin);
        EXPECT_TRUE(s.death);
        EXPECT_FALSE(s.alive);
        EXPECT_EQ(twin->tag(), "deadbody");
        EXPECT_TRUE(twin->getComponent<ClipPlayer>()->isPlaying("death"));
        ASSERT_NE(zoneColliderOf(*twin), nullptr);
        EXPECT_FALSE(zoneColliderOf(*twin)->enabled());
    }
    EXPECT_EQ(DragonCounterState::killedanimals, 2);
    EXPECT_EQ(deathsPlayed(), 2);

    EXPECT_FALSE(ground("Other").death);
    EXPECT_TRUE(bodyCollider("Other")->enabled());
    EXPECT_EQ(object("Other").tag(), "Untagged");

    // The name stays set, and a second hit on the carcasses changes nothing.
    seconds(2.0);
    hitName("Twin");
    seconds(1.0);
    EXPECT_EQ(DragonCounterState::killedanimals, 2);
    EXPECT_EQ(deathsPlayed(), 2);
}

TEST_P(SharedNameDeath, TheCarcassLiesWhereItFell) {
    hitName("Twin");
    frames(1);
    const std::vector<SceneObject*> twins = named("Twin");
    std::vector<Vec3> fell;
    for (SceneObject* twin : twins) fell.push_back(twin->transform().position());
    seconds(4.0);
    for (size_t i = 0; i < twins.size(); ++i) EXPECT_EQ(twins[i]->transform().position(), fell[i]);
}

TEST_P(SharedNameDeath, AHitOnAnotherNameKillsNobody) {
    hitName("Twins");
    seconds(1.0);
    for (SceneObject* twin : named("Twin")) EXPECT_FALSE(stateOf(*twin).death);
    EXPECT_EQ(DragonCounterState::killedanimals, 0);
}

INSTANTIATE_TEST_SUITE_P(Classes, SharedNameDeath, ::testing::ValuesIn(kGroundClasses),
                         [](const auto& info) { return info.param.name; });

/// An "FX" value of this stores none: the preference is absent and reads 0.
constexpr int kFxAbsent = -100;

struct FxCase {
    std::string name;
    int fx;
    int plays;
};
void PrintTo(const FxCase& c, std::ostream* os) { *os << c.name; }

using FxParam = std::tuple<AnimalClass, FxCase>;

class DeathSound : public SmallGameFixture, public ::testing::WithParamInterface<FxParam> {
protected:
    bool startWithSoundEffects() const override { return std::get<1>(GetParam()).fx != kFxAbsent; }
};

TEST_P(DeathSound, PlaysOnceOnlyWhileSoundEffectsAreOn) {
    const auto& [kind, fx] = GetParam();
    if (fx.fx != kFxAbsent) engine.prefs().setInt("FX", fx.fx);
    loadGround([&, kind = kind](Scene&) { place(kind, square("Game", {0.0f, 0.0f, 10.0f}, 5.0f)); });
    frames(2);
    hitName("Game");
    seconds(1.0);
    EXPECT_TRUE(ground("Game").death);
    EXPECT_EQ(DragonCounterState::killedanimals, 1);
    EXPECT_EQ(deathsPlayed(), fx.plays);
}

INSTANTIATE_TEST_SUITE_P(
    FxSettings, DeathSound,
    ::testing::Combine(::testing::ValuesIn(kGroundClasses),
                       ::testing::Values(FxCase{"FxAbsent", kFxAbsent, 0}, FxCase{"FxOff", 0, 0}, FxCase{"FxOn", 1, 1}, FxCase{"FxTwo", 2, 0},
                                         FxCase{"FxNegative", -1, 0})),
    [](const auto& info) { return std::get<0>(info.param).name + "_" + std::get<1>(info.param).name; });

class HeadZone : public SmallGameFixture, public ::testing::WithParamInterface<AnimalClass> {};

// Only the body zones' shared name is read: a shot that meets nothing but the head lets the animal live.
TEST_P(HeadZone, AHeadOnlyHitKillsNothing) {
    loadGround(
        [this](Scene&) {
            // Side on to the hunter, so the line to the head misses the body.
            place(GetParam(), onePoint("Side", {0.0f, 0.0f, 10.0f})).root->transform().setRotation(euler(0.0f, 90.0f, 0.0f));
        },
        true);
    seconds(0.5);
    shoot("Side/body/head/Side");
    seconds(1.0);
    auto* head = object("Side").getComponentInChildren<Hit_Head>();
    ASSERT_NE(head, nullptr);
    EXPECT_TRUE(head->headshoot);
    EXPECT_EQ(Hit_BodyState::name, "");
    EXPECT_FALSE(ground("Side").death);
    EXPECT_EQ(DragonCounterState::killedanimals, 0);
}

INSTANTIATE_TEST_SUITE_P(Classes, HeadZone, ::testing::Values(kIdleRabbit, kIdleBoar),
                         [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace tl::testing
