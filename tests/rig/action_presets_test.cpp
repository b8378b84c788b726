// The four bullet-camera presets as a table: the events a round reports in, the cut, the action's length and the slow motion out.
#include <ostream>
#include <string>
#include <vector>

#include "rig/bullet_camera_fixture.hpp"
#include "support/case_name.hpp"

namespace tl::testing {
namespace {

enum class Event { shoot, firstDetected, targetDetected, targetHited, bulletDestroy };
/// Where the action camera ends: in front of the stag where the round meets it, in front of the
/// stag level with the round, on the round itself, or where it waited.
enum class Placement { frontCut, bulletCut, onRound, unmoved };

// The expected values describe the state after the last event, so a row with several events also
// shows what the later ones overwrite and what they leave alone.
struct PresetCase {
    std::string name;
    int preset;
    std::vector<Event> events;
    bool inAction;
    float timeDuration;
    float timeScaleTarget;
    // The slow motion's length stays at its default when no event starts one, and it keeps its
    // last value after the slow motion has been cancelled.
    float slowTimeDuration;
    Placement placement;
    bool followsRound;
};
void PrintTo(const PresetCase& c, std::ostream* os) { *os << c.name; }

// This serves for both the action's length and the slow motion's length, as neither has been set
// when no event has touched it.
constexpr float kDefaultDuration = 2.0f;
constexpr float kNoSlowMotion = 1.0f;

using E = Event;
using P = Placement;
std::vector<PresetCase> presetCases() {
    return {
        {"FastHitFramesWhatItDetects", kFastHit, {E::shoot, E::firstDetected}, false, kDefaultDuration, kNoSlowMotion,
         kDefaultDuration, P::unmoved, false},
        {"FastHitCutsOnTheHitAtFullSpeed", kFastHit, {E::shoot, E::targetHited}, true, 1.0f, kNoSlowMotion,
         kDefaultDuration, P::frontCut, false},
        {"FastHitIgnoresTheLookAhead", kFastHit, {E::shoot, E::targetDetected}, false, kDefaultDuration, kNoSlowMotion,
         kDefaultDuration, P::unmoved, false},
        {"HitSlowCutsAsTheRoundNears", kHitSlow, {E::shoot, E::targetDetected}, true, 1.0f, 0.1f, 0.05f, P::frontCut,
         false},
        {"HitSlowUnseenHitCutsLevelWithTheRound", kHitSlow, {E::shoot, E::targetHited}, true, 1.2f, 0.01f, 0.034f,
         P::bulletCut, false},
        {"HitSlowSeenHitKeepsItsCut", kHitSlow, {E::shoot, E::targetDetected, E::targetHited}, true, 1.2f, 0.01f,
         0.034f, P::frontCut, false},
        {"SlowHitSlowsASecondAsTheRoundNears", kSlowHit, {E::shoot, E::targetDetected}, true, 1.0f, 0.1f, 1.0f,
         P::frontCut, false},
        {"SlowHitUnseenHitCutsLevelWithTheRound", kSlowHit, {E::shoot, E::targetHited}, true, 1.5f, 0.01f, 0.05f,
         P::bulletCut, false},
        {"SlowHitDetectedFarCutsInFrontOnTheHit", kSlowHit, {E::shoot, E::firstDetected, E::targetHited}, true, 1.0f,
         0.1f, 0.05f, P::frontCut, false},
        {"FollowRidesFromTheShot", kBulletFollow, {E::shoot, E::firstDetected}, true, 1.0f, 0.3f, 0.5f, P::onRound,
         true},
        {"FollowClosesInNearTheStag", kBulletFollow, {E::shoot, E::firstDetected, E::targetDetected}, true, 2.0f, 0.3f,
         0.2f, P::onRound, true},
        {"FollowLetsTheRoundGoOnTheHit", kBulletFollow, {E::shoot, E::firstDetected, E::targetHited}, true, 0.2f, 0.1f,
         0.2f, P::onRound, false},
        {"FollowNotRidingCutsInFront", kBulletFollow, {E::shoot, E::targetDetected}, true, 2.0f, 0.1f, 0.05f,
         P::frontCut, false},
        {"FollowUnseenHitCutsLevelWithTheRound", kBulletFollow, {E::shoot, E::targetHited}, true, 1.2f, 0.01f, 0.034f,
         P::bulletCut, false},
        {"DetectedAndMissedEndsTheAction", kBulletFollow, {E::shoot, E::firstDetected, E::bulletDestroy}, false, 1.0f,
         kNoSlowMotion, 0.5f, P::onRound, false},
        {"HitThenDestroyedKeepsTheSlowMotion", kHitSlow, {E::shoot, E::targetHited, E::bulletDestroy}, true, 1.2f,
         0.01f, 0.034f, P::bulletCut, false},
    };
}

class ActionPresetTable : public BulletCameraFixture, public ::testing::WithParamInterface<PresetCase> {
protected:
    // At 10 m the round is far from the stag's head at 28.8 m, so a cut measured from the round
    // cannot be mistaken for one measured from the head.
    static constexpr Vec3 kRoundAt{0.0f, 1.6f, 10.0f};
    // The offset is not zero, so a front cut that forgot to add it would end up 0.25 m off and
    // fail the distance check.
    static constexpr Vec3 kFocusOffset{0.0f, 0.0f, -0.25f};
};

TEST_P(ActionPresetTable, EventsPlaceAndTimeTheCamera) {
    const PresetCase& c = GetParam();
    loadWithCamera(c.preset, [](Scene& scene) {
        // The round is a bare object without AS_Bullet: it cannot fly off or report events of its
        // own.
        scene.createObject("Round").transform().setPosition(kRoundAt);
    });
    AS_ActionCamera& camera = director();
    AS_ActionPreset& preset = *camera.GetPresets();
    // The preset is prepared by hand, before the first event, because the events are driven from
    // here and not by a fired round.
    preset.Initialize();
    SceneObject& round = *engine.scene().find("Round");
    SceneObject& head = stagHead();
    AS_BulletHiter& zone = *head.getComponent<AS_BulletHiter>();
    zone.PositionFocusOffset = kFocusOffset;
    // The order in the row matters: a hit is answered differently depending on which detections
    // came before it.
    for (Event e : c.events) {
        switch (e) {
            case Event::shoot: preset.Shoot(round); break;
            case Event::firstDetected: preset.FirstDetected(head, round, zone); break;
            case Event::targetDetected: preset.TargetDetected(head, round, zone); break;
            case Event::targetHited: preset.TargetHited(head, round, zone); break;
            case Event::bulletDestroy: preset.OnBulletDestroy(); break;
        }
    }
    EXPECT_EQ(camera.InAction, c.inAction);
    EXPECT_EQ(actionCamera().enabled(), c.inAction);
    // The local variable named camera hides the fixture's method of that name, so the call needs
    // this.
    EXPECT_EQ(this->camera().enabled(), !c.inAction) << "the player's view gives way to the action camera";
    EXPECT_FLOAT_EQ(camera.TimeDuration, c.timeDuration);
    EXPECT_FLOAT_EQ(camera.timeScaleTarget, c.timeScaleTarget);
    EXPECT_FLOAT_EQ(camera.SlowTimeDuration, c.slowTimeDuration);
    EXPECT_EQ(camera.ObjectFollowing.get() == &round, c.followsRound);

    const Vec3 stag = head.transform().position();
    Vec3 expected = kCameraRest;
    switch (c.placement) {
        // The stag faces the hunter, so its forward is −z. The head stands at z 28.8, and the
        // camera ends at 28.8 − 0.25 − 5 = 23.55.
        case Placement::frontCut: expected = kFocusOffset + stag + head.transform().forward() * 5.0f; break;
        // The same 5 m are measured from the round here: z 10 − 5 = 5, at the round's height of
        // 1.6 and without the focus offset.
        case Placement::bulletCut: expected = kRoundAt + head.transform().forward() * 5.0f; break;
        case Placement::onRound: expected = kRoundAt; break;
        case Placement::unmoved: break;
    }
    const Transform& view = actionCamera().transform();
    EXPECT_NEAR(glm::distance(view.position(), expected), 0.0f, 1e-4f)
        << "camera at " << view.position().x << ", " << view.position().y << ", " << view.position().z;
    if (c.placement == Placement::frontCut || c.placement == Placement::bulletCut) {
        // A dot product above 0.9999 means less than one degree off. The direction is checked for
        // the two cuts only, since the other placements do not aim at the stag here.
        EXPECT_GT(glm::dot(view.forward(), glm::normalize(stag - view.position())), 0.9999f) << "it looks at the stag";
    }
}

INSTANTIATE_TEST_SUITE_P(Presets, ActionPresetTable, ::testing::ValuesIn(presetCases()), testing::CaseName{});

TEST_F(BulletCameraFixture, PresetsWithoutACameraDoNothing) {
    loadWithCamera(kHitSlow);
    auto* preset = engine.scene().findComponent<AP_HitSlowPreset>();
    // With the link to the director gone, both events must return early instead of reaching
    // through an empty reference.
    preset->ActionCam.reset();
    AS_BulletHiter& zone = *stagHead().getComponent<AS_BulletHiter>();
    // The stag's body takes the place of the round, as these calls need only some scene object
    // there.
    preset->TargetDetected(stagHead(), stagBody(), zone);
    preset->TargetHited(stagHead(), stagBody(), zone);
    EXPECT_FALSE(director().InAction);
    EXPECT_FALSE(director().Detected);
    // The preset's own state must stay untouched too, not only the director's.
    EXPECT_FALSE(preset->locked);
    EXPECT_FLOAT_EQ(director().timeScaleTarget, 1.0f);
}

TEST_F(BulletCameraFixture, TheZoneNamesItsAnimalToTheCamera) {
    loadWithCamera(kFastHit);
    AS_ActionPreset& preset = *director().GetPresets();
    AS_BulletHiter& zone = *stagHead().getComponent<AS_BulletHiter>();
    // The fast-hit preset starts no action on a first detection, yet it still has to record the
    // detection and the animal's root.
    preset.FirstDetected(stagHead(), stagBody(), zone);
    EXPECT_TRUE(director().Detected);
    EXPECT_EQ(director().ObjectTargetRoot.get(), engine.scene().find("Stag"));
    // Being detected and being hit are separate flags; only the TargetHited call below may set the
    // second.
    EXPECT_FALSE(director().HitTarget);
    preset.TargetHited(stagHead(), stagBody(), zone);
    EXPECT_TRUE(director().HitTarget);
}

}  // namespace
}  // namespace tl::testing
