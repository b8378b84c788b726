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
