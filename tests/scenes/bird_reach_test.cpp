// The ducks of the lake and the eagles of the hills keep, all through their flight, within the reach a round
// covers in the frame of the shot and the one after, seen from the place each mission hunts them from.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>

#include "animals/bird_roamer.hpp"
#include "animals/bird_waypoint_flier.hpp"
#include "core/match_state.hpp"
#include "level/mission_launch.hpp"
#include "platform/render/camera.hpp"
#include "platform/scene/engine.hpp"
#include "platform/state/shared_state.hpp"
#include "scenes/scene_catalog.hpp"

namespace tl {
namespace {

constexpr float kFrame = 1.0f / 60.0f;
// A round looks 20 units ahead when it is fired and again each frame after it has flown about 2 more; a bird
// further off moves out of the line, wing-width by wing-width, before the round gets there.
constexpr float kFirstFramesReach = 22.0f;
constexpr float kFlightSeconds = 30.0f;

struct ReachCase {
    const char* name;
    MissionChoice choice;
    const char* scene;
    /// Birds the mission's set-up leaves out.
    int birds;
};
void PrintTo(const ReachCase& c, std::ostream* os) { *os << c.name; }

constexpr int kDuck = 5;
constexpr int kEagle = 4;
using Kind = MissionChoice::Kind;

const ReachCase kCases[] = {
    {"LakeDucksByDay", {Kind::animal, kDuck, 6}, "Level3", 10},
    {"LakeDucksAtNight", {Kind::animal, kDuck, 8}, "Level3", 12},
    {"LakeAsAuthoredForTheMap", {Kind::map, 0, 18}, "Level3", 12},
    {"HillsEaglesFromTheFirstLookout", {Kind::animal, kEagle, 2}, "Level4", 4},
    {"HillsEaglesFromTheSecondLookout", {Kind::animal, kEagle, 7}, "Level4", 12},
};

class BirdReach : public ::testing::TestWithParam<ReachCase> {
protected:
    void SetUp() override {
        SharedStateRegistry::instance().resetAll();
        registerScenes(engine.scenes());
        engine.input().setScreenSize(1024, 768);
    }
    void TearDown() override { SharedStateRegistry::instance().resetAll(); }

    /// Presses the start button of the HUD; the run starts half a second later.
    void startRun() {
        const Vec2 start{512.0f, (728.0f - 180.0f + 37.5f) * 768.0f / 728.0f};
        engine.input().pointerDown(1, start);
        engine.frame(kFrame);
        engine.input().pointerUp(1, start);
        for (int i = 0; i < 40; ++i) engine.frame(kFrame);
    }

    /// The roots of the flying birds that are out, roaming or circling.
    std::vector<SceneObject*> activeBirds() {
        std::vector<SceneObject*> birds;
        for (RoamingBird* b : engine.scene().findComponents<RoamingBird>()) {
            if (b->isActiveAndEnabled()) birds.push_back(&b->object());
        }
        for (WaypointBird* b : engine.scene().findComponents<WaypointBird>()) {
            if (b->isActiveAndEnabled()) birds.push_back(&b->object());
        }
        return birds;
    }

    Vec3 eye() {
        for (Camera* camera : engine.scene().findComponents<Camera>()) {
            if (camera->object().compareTag("MainCamera")) return camera->transform().position();
        }
        ADD_FAILURE() << "no main camera";
        return Vec3(0.0f);
    }

    Engine engine;
};

TEST_P(BirdReach, EveryBirdStaysWithinTheFirstFramesOfARound) {
    const ReachCase& c = GetParam();
    launchMission(engine, c.choice);
    for (int i = 0; i < 3; ++i) engine.frame(kFrame);
    ASSERT_EQ(engine.scene().name(), c.scene);
    startRun();
    ASSERT_FALSE(GUI_ControllerState::gameover);

    const std::vector<SceneObject*> birds = activeBirds();
    ASSERT_EQ(static_cast<int>(birds.size()), c.birds);
    std::vector<float> farthest(birds.size(), 0.0f);
    const Vec3 from = eye();
    for (int frame = 0; frame < static_cast<int>(kFlightSeconds / kFrame); ++frame) {
        engine.frame(kFrame);
        for (size_t i = 0; i < birds.size(); ++i) {
            farthest[i] = std::max(farthest[i], glm::distance(from, birds[i]->transform().position()));
        }
    }
    for (size_t i = 0; i < birds.size(); ++i) {
        EXPECT_LE(farthest[i], kFirstFramesReach) << birds[i]->name() << " flies out of reach";
    }
}

INSTANTIATE_TEST_SUITE_P(LakeAndHills, BirdReach, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<ReachCase>& info) { return info.param.name; });

}  // namespace
}  // namespace tl
