// Headless frames of the busiest level there is (time per iteration = one frame): the predator
// range with every predator patrolling, the rig and the HUD, as `--scene PredatorRange` opens it,
// with and without a round in flight. Target with a round: 50 µs, 0.3 % of a 60 Hz frame.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <sstream>
#include <string>

#include "app/game_setup.hpp"
#include "platform/render/camera.hpp"
#include "platform/scene/engine.hpp"

namespace tl {
namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr const char* kBusiestLevel = "PredatorRange";

class BusiestLevel {
public:
    BusiestLevel() {
        char folder[] = "/tmp/timberline-level-bench-XXXXXX";
        if (mkdtemp(folder)) folder_ = folder;
        Options options;
        options.headless = true;
        options.scene = kBusiestLevel;
        options.prefsPath = folder_ + "/prefs.json";
        prepareEngine(engine, options, errors_);
        engine.prefs().setInt("Gun", 3);
        ready = startFirstScene(engine, options, errors_);
        if (!ready) return;
        bullet_ = engine.scene().findIncludingInactive("Bullet");
        // Past the first second: every animal has started its patrol.
        engine.run(60, kFrame);
    }
    ~BusiestLevel() {
        engine.shutdown();
        std::remove((folder_ + "/prefs.json").c_str());
        rmdir(folder_.c_str());
    }

    int roundsInFlight() const {
        int count = 0;
        for (const auto& object : engine.scene().objects()) {
            count += object->name() == "Bullet" && object->activeSelf() && !object->destroyPending();
        }
        return count;
    }

    /// Fires a round along the player's view when none is flying, as a player keeps shooting.
    void keepOneRoundFlying() {
        if (!bullet_ || roundsInFlight() > 0) return;
        const SceneObject* view = engine.scene().findWithTag("MainCamera");
        const Transform& from = view ? view->transform() : bullet_->transform();
        engine.scene().spawn(*bullet_, from.position(), from.rotation());
    }

    Engine engine;
    bool ready = false;

private:
    std::string folder_;
    std::ostringstream errors_;
    SceneObject* bullet_ = nullptr;
};

void BM_BusiestLevelFrame(benchmark::State& state) {
    BusiestLevel level;
    if (!level.ready) {
        state.SkipWithError("the busiest level did not load");
        return;
    }
    for (auto _ : state) level.engine.frame(kFrame);
    state.SetLabel(kBusiestLevel);
}
BENCHMARK(BM_BusiestLevelFrame)->Unit(benchmark::kMicrosecond);

void BM_BusiestLevelFrameWithARoundInFlight(benchmark::State& state) {
    BusiestLevel level;
    if (!level.ready) {
        state.SkipWithError("the busiest level did not load");
        return;
    }
    level.keepOneRoundFlying();
    int flying = 0;
    for (auto _ : state) {
        level.keepOneRoundFlying();
        level.engine.frame(kFrame);
        flying += level.roundsInFlight();
    }
    state.counters["frames_with_a_round_in_flight_percent"] =
        100.0 * flying / static_cast<double>(std::max<benchmark::IterationCount>(state.iterations(), 1));
    state.SetLabel(kBusiestLevel);
}
BENCHMARK(BM_BusiestLevelFrameWithARoundInFlight)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace tl

BENCHMARK_MAIN();
