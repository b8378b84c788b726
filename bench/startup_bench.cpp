// Start-up and peak memory of the windowed game against the platform's floor (startup_floor: a bare
// SDL2 window with an OpenGL 3.3 context, cleared once), both run as whole processes side by side.
// Start: `timberline --frames 1`, with the program-binary and driver caches warm as at any start
// after the first (target: 1.5× the floor), timed two ways: to the first drawing the X server sees
// in the new window (the first frame on the display), and to the end of the process, which adds
// each program's teardown after its frame.
// Memory: the busiest level played by bench/busiest_level.script with sound on, mixed into
// OpenAL Soft's null output so no sound device is needed (target: 1.4× the floor's peak).
// Run it under xvfb-run.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#ifdef TIMBERLINE_HAVE_DESKTOP
#include "platform/backend/desktop/sdl_window.hpp"
#endif
#ifdef TIMBERLINE_HAVE_XCB_DAMAGE
#include "first_picture_watch.hpp"
#endif

extern char** environ;

namespace tl {
namespace {

namespace fs = std::filesystem;

struct ProcessRun {
    double seconds = 0.0;
    double peakMegabytes = 0.0;
    bool ok = false;
};

/// Runs `args` to its end with `overrides` (NAME=VALUE) added to the environment and its
/// output discarded: the wall time from spawn to exit and the peak resident memory.
/// `whileRunning`, when given, is called with the moment of the spawn before the wait.
ProcessRun run(const std::vector<std::string>& args, const std::vector<std::string>& overrides,
               const std::function<void(std::chrono::steady_clock::time_point)>& whileRunning = {}) {
    std::vector<std::string> environment = overrides;
    for (char** entry = environ; *entry; ++entry) {
        const std::string line = *entry;
        const std::string name = line.substr(0, line.find('='));
        const bool replaced = std::any_of(overrides.begin(), overrides.end(), [&](const std::string& o) {
            return o.compare(0, name.size() + 1, name + "=") == 0;
        });
        if (!replaced) environment.push_back(line);
    }
    std::vector<char*> argv;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    std::vector<char*> envp;
    for (const std::string& e : environment) envp.push_back(const_cast<char*>(e.c_str()));
    envp.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    ProcessRun result;
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data()) == 0) {
        if (whileRunning) whileRunning(start);
        int status = 0;
        rusage usage{};
        if (wait4(pid, &status, 0, &usage) == pid) {
            result.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            result.peakMegabytes = static_cast<double>(usage.ru_maxrss) / 1024.0;
            result.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
        }
    }
    posix_spawn_file_actions_destroy(&actions);
    return result;
}

/// The game to measure: this build's, or another named by TIMBERLINE_BENCH_GAME (to compare two builds).
std::string gameProgram() {
    const char* other = std::getenv("TIMBERLINE_BENCH_GAME");
    return other && *other ? other : TIMBERLINE_PROGRAM;
}

/// A scratch folder for the runs' saves and caches, removed afterwards.
class Scratch {
public:
    Scratch() {
        char folder[] = "/tmp/timberline-startup-bench-XXXXXX";
        if (mkdtemp(folder)) path_ = folder;
    }
    ~Scratch() {
        std::error_code error;
        if (!path_.empty()) fs::remove_all(path_, error);
    }
    const fs::path& path() const { return path_; }
    /// The caches a player's machine keeps between starts, here instead of in the home folder,
    /// and sound mixed as usual into OpenAL Soft's null output, so no sound device is needed.
    std::vector<std::string> environment() const {
        return {"XDG_CACHE_HOME=" + (path_ / "cache").string(), "MESA_SHADER_CACHE_DIR=" + (path_ / "mesa").string(),
                "ALSOFT_DRIVERS=null"};
    }
    /// Bytes in the caches, to tell when warming up has filled them.
    std::uintmax_t cacheBytes() const {
        std::uintmax_t total = 0;
        std::error_code error;
        for (const auto& entry : fs::recursive_directory_iterator(path_, error)) {
            if (entry.is_regular_file(error)) total += entry.file_size(error);
        }
        return total;
    }
    /// Runs `args` until the caches stop growing (at most `limit` times): the driver's
    /// shader cache can take a few runs to hold every variant a run draws with.
    bool warmUp(const std::vector<std::string>& args, const std::function<void()>& before, int limit = 6) {
        std::uintmax_t last = 0;
        for (int i = 0; i < limit; ++i) {
            if (before) before();
            if (!run(args, environment()).ok) return false;
            const std::uintmax_t now = cacheBytes();
            if (i > 0 && now == last) return true;
            last = now;
        }
        return true;
    }

private:
    fs::path path_;
};

/// The value of a `# NAME: value` header line of a playthrough script.
std::string scriptHeader(const std::string& script, const std::string& name) {
    std::ifstream in(script);
    const std::string prefix = "# " + name + ": ";
    for (std::string line; std::getline(in, line);) {
        if (line.rfind(prefix, 0) == 0) return line.substr(prefix.size());
    }
    return {};
}

std::vector<std::string> words(const std::string& text) {
    std::istringstream in(text);
    std::vector<std::string> out;
    for (std::string word; in >> word;) out.push_back(word);
    return out;
}

/// The floor's start and the game's one-frame start on `scratch`'s caches, each run once or more
/// first: the first start fills the program and driver caches; a player starts like the later ones.
struct WarmStarts {
    std::vector<std::string> floor;
    std::vector<std::string> game;
};
std::optional<WarmStarts> warmStarts(Scratch& scratch, benchmark::State& state) {
    WarmStarts starts{{STARTUP_FLOOR_PROGRAM},
                      {gameProgram(), "--frames", "1", "--prefs", (scratch.path() / "prefs.json").string()}};
    if (run(starts.floor, scratch.environment()).ok && scratch.warmUp(starts.game, {})) return starts;
    state.SkipWithError("the floor or the game did not start in a window");
    return std::nullopt;
}

void BM_StartToFirstMenuFrameOverFloor(benchmark::State& state) {
    Scratch scratch;
    const std::vector<std::string> environment = scratch.environment();
    const std::optional<WarmStarts> starts = warmStarts(scratch, state);
    if (!starts) return;
    const auto& [floor, game] = *starts;
    double floorSeconds = 0.0;
    double gameSeconds = 0.0;
    for (auto _ : state) {
        // In turn, so a noisy machine slows both alike.
        const ProcessRun bare = run(floor, environment);
        const ProcessRun started = run(game, environment);
        if (!bare.ok || !started.ok) {
            state.SkipWithError("a start failed");
            return;
        }
        floorSeconds += bare.seconds;
        gameSeconds += started.seconds;
        state.SetIterationTime(started.seconds);
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["floor_ms"] = floorSeconds / n * 1e3;
    state.counters["game_ms"] = gameSeconds / n * 1e3;
    state.counters["ratio"] = gameSeconds / floorSeconds;
}
BENCHMARK(BM_StartToFirstMenuFrameOverFloor)->UseManualTime()->Iterations(10)->Unit(benchmark::kMillisecond);

#ifdef TIMBERLINE_HAVE_XCB_DAMAGE
double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n == 0 ? 0.0 : (n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2.0);
}

/// Start to the first frame on the display, seen from outside as the first drawing in a new
/// window, so neither program's teardown after its frame is counted.
void BM_StartToFirstPictureOverFloor(benchmark::State& state) {
    FirstPictureWatch watch;
    if (!watch.ready()) {
        state.SkipWithError(watch.error().c_str());
        return;
    }
    Scratch scratch;
    const std::vector<std::string> environment = scratch.environment();
    const std::optional<WarmStarts> starts = warmStarts(scratch, state);
    if (!starts) return;
    const auto& [floor, game] = *starts;
    const auto firstPicture = [&](const std::vector<std::string>& args) -> std::optional<double> {
        // A settled display: back to back, a closing window still keeps the X server busy.
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        std::optional<double> seconds;
        watch.arm();
        const ProcessRun ran = run(args, environment, [&](std::chrono::steady_clock::time_point start) {
            seconds = watch.waitForFirstPicture(start, std::chrono::seconds(20));
        });
        return ran.ok ? seconds : std::nullopt;
    };
    std::vector<double> floorSeconds;
    std::vector<double> gameSeconds;
    for (auto _ : state) {
        // In turn, so a noisy machine slows both alike.
        const std::optional<double> bare = firstPicture(floor);
        const std::optional<double> started = firstPicture(game);
        if (!bare || !started) {
            state.SkipWithError("a start failed or showed no picture");
            return;
        }
        floorSeconds.push_back(*bare);
        gameSeconds.push_back(*started);
        state.SetIterationTime(*started);
    }
    // Medians: one start that the machine stalls should not move the figure.
    const double floorMedian = median(floorSeconds);
    const double gameMedian = median(gameSeconds);
    state.counters["floor_ms"] = floorMedian * 1e3;
    state.counters["game_ms"] = gameMedian * 1e3;
    state.counters["ratio"] = gameMedian / floorMedian;
}
BENCHMARK(BM_StartToFirstPictureOverFloor)->UseManualTime()->Iterations(20)->Unit(benchmark::kMillisecond);
#endif

void BM_PeakMemoryBusiestLevelOverFloor(benchmark::State& state) {
    Scratch scratch;
    const std::vector<std::string> environment = scratch.environment();
    const std::string script = BUSIEST_LEVEL_SCRIPT;
    const fs::path prefs = scratch.path() / "prefs.json";
    std::vector<std::string> game = {gameProgram(), "--prefs", prefs.string(), "--script", script};
    for (const std::string& word : words(scriptHeader(script, "args"))) game.push_back(word);
    const std::vector<std::string> floor = {STARTUP_FLOOR_PROGRAM};
    // As for the start: the caches are filled first, as on a player's machine.
    const auto freshPrefs = [&] { std::ofstream(prefs) << scriptHeader(script, "prefs") << "\n"; };
    if (!scratch.warmUp(game, freshPrefs)) {
        state.SkipWithError("the busiest level did not run to its end");
        return;
    }
    double floorPeak = 0.0;
    double gamePeak = 0.0;
    for (auto _ : state) {
        freshPrefs();
        const ProcessRun bare = run(floor, environment);
        const ProcessRun played = run(game, environment);
        if (!bare.ok || !played.ok) {
            state.SkipWithError("the floor or the busiest level did not run to its end");
            return;
        }
        floorPeak = std::max(floorPeak, bare.peakMegabytes);
        gamePeak = std::max(gamePeak, played.peakMegabytes);
        state.SetIterationTime(played.seconds);
    }
    state.counters["floor_mb"] = floorPeak;
    state.counters["game_mb"] = gamePeak;
    state.counters["ratio"] = gamePeak / floorPeak;
    state.SetLabel(scriptHeader(script, "args"));
}
BENCHMARK(BM_PeakMemoryBusiestLevelOverFloor)->UseManualTime()->Iterations(2)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tl

int main(int argc, char** argv) {
#ifdef TIMBERLINE_HAVE_DESKTOP
    if (const std::string reason = tl::missingDisplayReason(); !reason.empty()) {
        std::cout << "startup_bench: skipped: " << reason << "; run it under xvfb-run\n";
        return 0;
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
#else
    (void)argc;
    (void)argv;
    std::cout << "startup_bench: skipped: this build has no desktop backend\n";
    return 0;
#endif
}
