// Scaled time and the fixed step under different time scales.
#include <gtest/gtest.h>

#include <ostream>

#include "platform/scene/engine.hpp"
#include "support/probe_component.hpp"

namespace tl {
namespace {

using testing::ProbeComponent;

// Compares the number of fixed steps and the clocks with values worked out from the time scale.
// Each case builds its own engine with one probe, sets the scale, runs its frames and reads the
// probe's counters. A separate test reads the clock from inside a step, where the delta is the
// step's 0.02 s, and again after the run, where it is the frame's.
struct StepCase {
    const char* name;
    float timeScale;
    int frames;
    float frameSeconds;
    int expectedSteps;
    double expectedTime;
};

void PrintTo(const StepCase& c, std::ostream* os) {
    *os << c.name << ": " << c.frames << " frames of " << c.frameSeconds << " s at time scale " << c.timeScale;
}

class FixedStepTest : public ::testing::TestWithParam<StepCase> {};

TEST_P(FixedStepTest, StepsFollowScaledTime) {
    const StepCase& c = GetParam();
    Engine engine;
    engine.scenes().add("Test", 0, [](Scene& scene) { scene.createObject("probe").addComponent<ProbeComponent>(); });
    ASSERT_TRUE(engine.loadSceneNow("Test"));
    auto* probe = engine.scene().findComponent<ProbeComponent>();
    engine.time().timeScale = c.timeScale;
    engine.run(c.frames, c.frameSeconds);
    // At normal speed 60 frames make 1 s, and 1 / 0.02 gives 50 steps. Half speed makes 0.5 s and
    // 25 steps.
    EXPECT_EQ(probe->steps, c.expectedSteps);
    EXPECT_NEAR(engine.time().time, c.expectedTime, 1e-6);
    // Real time ignores both the scale and the clipping: the stalled frame adds 2 s here but only
    // a third of a second to scaled time.
    EXPECT_NEAR(engine.time().realTime, c.frames * c.frameSeconds, 1e-4);
    EXPECT_EQ(probe->updates, c.frames) << "updates run every frame whatever the time scale";
}

INSTANTIATE_TEST_SUITE_P(
    TimeScales, FixedStepTest,
    ::testing::Values(StepCase{"normal", 1.0f, 60, 1.0f / 60.0f, 50, 1.0},
                      StepCase{"half", 0.5f, 60, 1.0f / 60.0f, 25, 0.5},
                      StepCase{"paused", 0.0f, 60, 1.0f / 60.0f, 0, 0.0},
                      // A stalled frame is clipped to a third of a second and at most 8 steps run.
                      StepCase{"stall", 1.0f, 1, 2.0f, 8, 1.0 / 3.0},
                      StepCase{"slow frames", 1.0f, 10, 0.05f, 25, 0.5}),
    [](const auto& info) {
        std::string n = info.param.name;
        // GoogleTest names may hold only letters, digits and underscores, so "slow frames" becomes
        // "slow_frames".
        for (char& ch : n) if (ch == ' ') ch = '_';
        return n;
    });

TEST(Time, DeltaTimeReadsTheStepInsideAFixedStep) {
    struct StepReader : ComponentOf<StepReader> {
        // Starts at a value no step can report, so a run without any step fails the comparison.
        float seen = -1.0f;
        bool flagged = false;
        void onStep() override {
            seen = time().deltaTime;
            flagged = time().inFixedStep;
        }
    };
    Engine engine;
    engine.scenes().add("Test", 0, [](Scene& scene) { scene.createObject("o").addComponent<StepReader>(); });
    engine.loadSceneNow("Test");
    // One frame of 0.0167 s is shorter than a step. Three make 0.05 s, enough for steps to run.
    engine.run(3, 1.0f / 60.0f);
    auto* reader = engine.scene().findComponent<StepReader>();
    EXPECT_FLOAT_EQ(reader->seen, 0.02f);
    EXPECT_TRUE(reader->flagged);
    EXPECT_FALSE(engine.time().inFixedStep);
    EXPECT_FLOAT_EQ(engine.time().deltaTime, 1.0f / 60.0f);
}

}  // namespace
}  // namespace tl
