// Headless frames of every level scene mid-hunt (time per iteration = one frame): loaded as authored, so
// every animal is active, the run started, the shot alarm raised and a round in flight. The busiest
// scene (most active animals) is marked and held to 50 µs a frame, 0.3 % of a 60 Hz frame.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "live_level.hpp"

namespace tl {
namespace {

using namespace tl::bench;

constexpr double kTargetMicros = 50.0;
/// A run is replayed from its start after this much game time, before the predators reach the
/// hunter and bite the run to an end: the frames measured are those of a hunt under way.
constexpr int kRunFrames = 20 * 60;

/// One level scene with its run under way; `restart` replays it from the load.
class HuntUnderWay {
public:
    explicit HuntUnderWay(std::string scene) : scene_(std::move(scene)) {
        engine_.input().setScreenSize(1024, 768);
        prepareLevelEngine(engine_, prefs_, errors_);
        restart();
    }
    ~HuntUnderWay() { engine_.shutdown(); }

    void restart() {
        framesSinceStart_ = 0;
        if (!loadLevelAsAuthored(engine_, scene_)) {
            problem_ = "the scene did not load";
            return;
        }
        problem_ = startHunt(
            engine_, [this] { engine_.frame(kFrame); },
            [this](double seconds) {
                for (int i = 0; i < static_cast<int>(seconds / kFrame); ++i) engine_.frame(kFrame);
            });
        animals_ = activeAnimals(engine_.scene());
    }

    /// One frame of the hunt; every `kRunFrames` the run starts over (untimed).
    void frame(benchmark::State& state) {
        if (++framesSinceStart_ > kRunFrames) {
            state.PauseTiming();
            restart();
            state.ResumeTiming();
        }
        engine_.frame(kFrame);
    }

    const std::string& problem() const { return problem_; }
    int animals() const { return animals_; }
    bool roundFlying() {
        auto* keeper = engine_.scene().find("RoundKeeper");
        auto* rounds = keeper ? keeper->getComponent<RoundInFlight>() : nullptr;
        return rounds && rounds->flying();
    }

private:
    std::string scene_;
    ScratchPrefs prefs_;
    std::ostringstream errors_;
    Engine engine_;
    std::string problem_;
    int animals_ = 0;
    int framesSinceStart_ = 0;
};

void levelFrame(benchmark::State& state, const std::string& scene, bool busiest) {
    auto hunt = std::make_unique<HuntUnderWay>(scene);
    if (!hunt->problem().empty()) {
        state.SkipWithError((scene + ": " + hunt->problem()).c_str());
        return;
    }
    for (auto _ : state) hunt->frame(state);
    state.counters["active_animals"] = hunt->animals();
    state.counters["busiest"] = busiest ? 1 : 0;
    state.counters["round_in_flight"] = hunt->roundFlying() ? 1 : 0;
    state.SetLabel(scene);
}

/// The console table, then each scene's figure and the busiest one's against the target.
class FiguresReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.error_occurred || run.run_type != Run::RT_Iteration) continue;
            const double micros = run.GetAdjustedRealTime() * 1e6 / benchmark::GetTimeUnitMultiplier(run.time_unit);
            const auto animals = run.counters.find("active_animals");
            const auto busiest = run.counters.find("busiest");
            rows_.push_back({run.report_label,
                             animals == run.counters.end() ? 0 : static_cast<int>(animals->second.value), micros,
                             busiest != run.counters.end() && busiest->second.value > 0});
        }
    }
    void printFigures(std::ostream& out) const {
        out << "\nHeadless frame of each level scene mid-hunt (every animal active, alarm raised, a round in "
               "flight):\n";
        for (const Row& row : rows_) {
            char line[160];
            std::snprintf(line, sizeof line, "  %-8s %3d animals  %8.1f us a frame%s\n", row.label.c_str(), row.animals,
                          row.micros, row.busiest ? "  <- busiest" : "");
            out << line;
        }
        for (const Row& row : rows_) {
            if (!row.busiest) continue;
            char line[200];
            std::snprintf(line, sizeof line,
                          "Busiest level: %s, %d active animals: %.1f us a frame, target <= %.0f us: %s\n",
                          row.label.c_str(), row.animals, row.micros, kTargetMicros,
                          row.micros <= kTargetMicros ? "met" : "NOT met");
            out << line;
        }
    }

private:
    struct Row {
        std::string label;
        int animals;
        double micros;
        bool busiest;
    };
    std::vector<Row> rows_;
};

}  // namespace
}  // namespace tl

int main(int argc, char** argv) {
    using namespace tl;
    benchmark::Initialize(&argc, argv);
    const bench::BusiestLevel busiest = bench::findBusiestLevel();
    for (const std::string& scene : bench::levelSceneNames()) {
        const bool isBusiest = scene == busiest.scene;
        benchmark::RegisterBenchmark(
            ("BM_LevelFrameWithARoundInFlight/" + scene).c_str(),
            [scene, isBusiest](benchmark::State& state) { levelFrame(state, scene, isBusiest); })
            ->Unit(benchmark::kMicrosecond);
    }
    FiguresReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.printFigures(std::cout);
    benchmark::Shutdown();
    return 0;
}
