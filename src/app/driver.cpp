// One run path for every backend: set up the engine, run the script and the asked-for frames, write the report.
#include "app/driver.hpp"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <future>
#include <optional>
#include <ostream>
#include <sstream>

#include "app/exit_codes.hpp"
#include "app/frame_loop.hpp"
#include "app/game_setup.hpp"
#include "app/replay_player.hpp"
#include "app/replay_recorder.hpp"
#include "app/replay_session.hpp"
#include "app/replay_store.hpp"
#include "app/report.hpp"
#include "app/script_runner.hpp"
#include "app/soak.hpp"
#include "app/soak_check.hpp"
#include "platform/backend/headless/headless_backend.hpp"
#ifdef TIMBERLINE_HAVE_DESKTOP
#include "platform/backend/desktop/desktop_backend.hpp"
#endif

namespace tl {

namespace {

bool readFile(const std::string& path, std::string& text, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = std::strerror(errno);
        return false;
    }
    std::ostringstream buffer;
    buffer << in.rdbuf();
    text = buffer.str();
    return true;
}

bool writeReport(Engine& engine, const std::string& path, std::ostream& out, std::ostream& err) {
    const std::string text = buildReport(engine).dump(2) + "\n";
    if (path == "-") {
        out << text;
        out.flush();
        return true;
    }
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    if (file) file << text;
    if (!file) {
        err << "timberline: --report: cannot write \"" << path << "\": " << std::strerror(errno) << "\n";
        return false;
    }
    return true;
}

/// The script's lines, or the exit code when it cannot be read or parsed.
std::optional<int> loadScript(const Options& options, std::vector<ScriptLine>& lines, std::ostream& err) {
    if (options.scriptPath.empty()) return std::nullopt;
    std::string text;
    std::string error;
    if (!readFile(options.scriptPath, text, error)) {
        err << "timberline: --script: cannot read \"" << options.scriptPath << "\": " << error << "\n";
        return exitUsage;
    }
    ScriptParseResult parsed = parseScript(text);
    if (parsed.error) {
        err << "timberline: " << options.scriptPath << ": " << *parsed.error << "\n";
        return exitUsage;
    }
    lines = std::move(parsed.lines);
    return std::nullopt;
}

/// What the script leaves to do: the asked-for length, or with nothing asked
/// for, one frame headless (to show that the game runs) and a window until it closes.
void runAfterScript(FrameLoop& loop, const Options& options, bool scripted) {
    if (options.frames) {
        loop.frames(*options.frames);
    } else if (options.seconds) {
        loop.runFor(*options.seconds);
    } else if (!scripted) {
        if (loop.backend().fixedFrameRate() > 0) {
            loop.frame();
        } else {
            loop.runUntilOver();
        }
    }
}

/// Loads the first scene. A backend with slow work of its own (a window and its driver) does it
/// meanwhile on this thread: neither touches the other. The exit code when either fails.
std::optional<int> startScene(Backend& backend, Engine& engine, const Options& options, std::ostream& err) {
    if (!backend.preparesAhead()) return startFirstScene(engine, options, err) ? std::nullopt : std::optional<int>(exitUsage);
    backend.prepareAlone();
    std::ostringstream sceneErr;
    std::ostringstream windowErr;
    auto scene = std::async(std::launch::async, [&] { return startFirstScene(engine, options, sceneErr); });
    const bool prepared = backend.prepare(windowErr);
    const bool started = scene.get();
    // As without the overlap: a bad scene is reported before a window that did not open.
    err << sceneErr.str();
    if (!started) return exitUsage;
    if (!prepared) {
        err << windowErr.str();
        return exitFailure;
    }
    return std::nullopt;
}

/// Where each finished level run goes: the --record file, and in a window the replay folder.
ReplayRecorder::Sink replaySink(const Options& options, std::optional<replay::Replay>& lastRun, std::ostream& err) {
    return [&options, &lastRun, &err](const replay::Replay& run) {
        lastRun = run;
        std::string error;
        if (!options.recordPath.empty() && !writeReplayFile(options.recordPath, run, error)) {
            err << "timberline: --record: " << error << "\n";
        }
        // Headless runs are tests and tools: they keep out of the player's folder unless asked with --record.
        if (!options.headless && keepReplay(defaultReplayFolder(), run, error).empty()) {
            err << "timberline: replay not kept: " << error << "\n";
        }
    };
}

/// "Watch again": the run just finished plays in this engine on a scratch copy of the saves,
/// then the game goes on with the real ones, at the end of the run as it was.
void watchAgain(FrameLoop& loop, ReplayRecorder& recorder, const std::optional<replay::Replay>& lastRun,
                std::ostream& err) {
    if (recorder.recording()) recorder.finish();
    if (!lastRun) return;
    Engine& engine = loop.engine();
    recorder.detach();
    loop.setRecorder(nullptr);
    engine.prefs().beginScratch({});
    {
        ReplayPlayer player(engine, *lastRun);
        std::string error;
        if (player.start(error)) {
            playReplay(loop, player, ReplayControls{}, err);
            reportReplayEnd(player, err);
        } else {
            err << "timberline: watch again: " << error << "\n";
        }
    }
    engine.prefs().endScratch();
    recorder.attach();
    loop.setRecorder(&recorder);
}

/// --replay FILE: the recorded level on a memory-only save, headless or in a window.
int runReplay(const Options& given, std::ostream& out, std::ostream& err) {
    replay::Replay replay;
    if (const auto code = readReplayFile(given.replayPath, replay, err)) return *code;
    if (given.replayList) {
        listReplay(replay, out);
        return exitOk;
    }
    Options options = given;
    options.width = replay.width;
    options.height = replay.height;
    options.seed = replay.seed;
    std::unique_ptr<Backend> backend = makeBackend(options, err);
    if (!backend) return exitFailure;
    Engine engine(replay.seed);
    engine.input().setScreenSize(replay.width, replay.height);
    FrameLoop loop(*backend, engine);
    prepareEngine(engine, options, err);
    // The game draws "Watch again" where the recorded run did.
    engine.app().setReplayOffered(true);
    if (!backend->prepare(err) || !loop.start(err)) {
        engine.shutdown();
        return exitFailure;
    }
    ReplayPlayer player(engine, std::move(replay));
    std::string error;
    if (!player.start(error)) {
        err << "timberline: --replay: \"" << options.replayPath << "\": " << error << "\n";
        loop.stop();
        engine.shutdown();
        return exitUsage;
    }
    ReplayControls controls;
    controls.speed = options.replaySpeed;
    controls.startPaused = options.replayPaused;
    controls.shot = options.replayShot;
    controls.source = options.replayPath;
    int code = playReplay(loop, player, controls, err);
    if (code == exitOk && !reportReplayEnd(player, err)) code = exitReplayDiverged;
    if (!options.screenshotPath.empty()) {
        std::string shotError;
        if (!backend->saveScreenshot(options.screenshotPath, shotError)) {
            err << "timberline: --screenshot: cannot write \"" << options.screenshotPath << "\": " << shotError << "\n";
            if (code == exitOk) code = exitFailure;
        }
    }
    if (!options.reportPath.empty() && !writeReport(engine, options.reportPath, out, err) && code == exitOk) {
        code = exitFailure;
    }
    loop.stop();
    engine.shutdown();
    return code;
}

}  // namespace

std::unique_ptr<Backend> makeBackend(const Options& options, std::ostream& err) {
    if (options.headless) return std::make_unique<HeadlessBackend>(options.width, options.height, options.fps);
#ifdef TIMBERLINE_HAVE_DESKTOP
    DesktopConfig config;
    config.width = options.width;
    config.height = options.height;
    config.fullscreen = options.fullscreen;
    config.keepFrames = !options.screenshotPath.empty();
    config.firstScene = !options.mission.empty() ? "mission " + options.mission
                                                 : (options.scene.empty() ? "Newmenu" : options.scene);
    (void)err;
    return std::make_unique<DesktopBackend>(config);
#else
    err << "timberline: this build has no window backend; run with --headless (see --help)\n";
    return nullptr;
#endif
}

int runGame(const Options& options, std::ostream& out, std::ostream& err) {
    if (options.headless && !options.screenshotPath.empty()) {
        err << "timberline: --screenshot needs a display; run without --headless under X (for example with "
               "xvfb-run)\n";
        return exitUsage;
    }
    if (!options.replayPath.empty()) return runReplay(options, out, err);
    // Prefs::open would take a folder for an unreadable save and play on in memory; a folder is a slip of the flag.
    if (std::error_code error; !options.prefsPath.empty() && std::filesystem::is_directory(options.prefsPath, error)) {
        err << "timberline: --prefs: \"" << options.prefsPath << "\" is a folder; give the path of the save file, "
            << "for example " << (std::filesystem::path(options.prefsPath) / "prefs.json").string() << "\n";
        return exitUsage;
    }
    if (std::error_code error; !options.configPath.empty() && std::filesystem::is_directory(options.configPath, error)) {
        err << "timberline: --config: \"" << options.configPath << "\" is a folder; give the path of the settings "
            << "file, for example " << (std::filesystem::path(options.configPath) / "settings.toml").string() << "\n";
        return exitUsage;
    }
    std::vector<ScriptLine> lines;
    if (const auto code = loadScript(options, lines, err)) return *code;

    std::unique_ptr<Backend> backend = makeBackend(options, err);
    if (!backend) return exitFailure;
    Engine engine(options.seed);
    engine.input().setScreenSize(options.width, options.height);
    FrameLoop loop(*backend, engine);
    prepareEngine(engine, options, err);
    std::optional<replay::Replay> lastRun;
    ReplayRecorder recorder(engine, options.seed, replaySink(options, lastRun, err), err);
    if ((!options.recordPath.empty() || !options.headless) && !options.soakSeconds) {
        recorder.attach();
        loop.setRecorder(&recorder);
        loop.setReplayRequestHandler([&] { watchAgain(loop, recorder, lastRun, err); });
    }
    if (const auto code = startScene(*backend, engine, options, err)) {
        if (*code != exitUsage) engine.shutdown();
        return *code;
    }
    if (!loop.start(err)) {
        engine.shutdown();
        return exitFailure;
    }

    int code = exitOk;
    std::optional<SoakSummary> soaked;
    if (options.soakSeconds) {
        soaked = runSoak(loop, *options.soakSeconds, options.seed);
    } else {
        code = ScriptRunner(loop, err).run(lines);
        if (code == exitOk) runAfterScript(loop, options, !options.scriptPath.empty());
    }
    // A run asked for no frames at all still shows one, so the screenshot has something in it.
    if (!options.screenshotPath.empty() && loop.framesRun() == 0) loop.frame();
    // The level run the game ends in is a finished run too.
    recorder.finish();
    loop.setRecorder(nullptr);
    recorder.detach();
    if (!options.screenshotPath.empty()) {
        std::string error;
        if (!backend->saveScreenshot(options.screenshotPath, error)) {
            err << "timberline: --screenshot: cannot write \"" << options.screenshotPath << "\": " << error << "\n";
            if (code == exitOk) code = exitFailure;
        }
    }
    // The report shows the last frame, before teardown runs any callbacks.
    if (!options.reportPath.empty() && !writeReport(engine, options.reportPath, out, err) && code == exitOk) {
        code = exitFailure;
    }
    loop.stop();
    engine.shutdown();
    if (soaked) {
        printSoakSummary(*soaked, options.seed, err);
        if (!checkSoakSave(engine.prefs(), err) && code == exitOk) code = exitSoakFailed;
    }
    return code;
}

}  // namespace tl
