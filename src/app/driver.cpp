// The two ways to run: a window for players, headless for tests and tools.
#include "app/driver.hpp"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <ostream>
#include <sstream>

#include "app/exit_codes.hpp"
#include "app/game_setup.hpp"
#include "app/report.hpp"
#include "app/script_runner.hpp"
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

int runHeadless(const Options& options, std::ostream& out, std::ostream& err) {
    if (!options.screenshotPath.empty()) {
        err << "timberline: --screenshot needs a display; run without --headless under X (for example with "
               "xvfb-run)\n";
        return exitUsage;
    }
    std::vector<ScriptLine> lines;
    if (!options.scriptPath.empty()) {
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
    }

    Engine engine(options.seed);
    HeadlessBackend backend(engine, options.width, options.height, options.fps);
    prepareEngine(engine, options, err);
    if (!startFirstScene(engine, options, err)) return exitUsage;

    ScriptRunner runner(backend, err);
    int code = runner.run(lines);
    if (code == exitOk) {
        if (options.frames) {
            backend.frames(*options.frames);
        } else if (options.seconds) {
            backend.frames(backend.framesFor(*options.seconds));
        } else if (lines.empty()) {
            backend.frame();  // nothing asked for: show that the game runs
        }
    }
    // The report shows the last frame, before teardown runs any callbacks.
    if (!options.reportPath.empty() && !writeReport(engine, options.reportPath, out, err) && code == exitOk) {
        code = exitFailure;
    }
    engine.shutdown();
    return code;
}

}  // namespace

int runGame(const Options& options, std::ostream& out, std::ostream& err) {
    if (options.headless) return runHeadless(options, out, err);
#ifdef TIMBERLINE_HAVE_DESKTOP
    Engine engine(options.seed);
    engine.input().setScreenSize(options.width, options.height);
    prepareEngine(engine, options, err);
    if (!startFirstScene(engine, options, err)) return exitUsage;
    DesktopConfig config;
    config.width = options.width;
    config.height = options.height;
    config.fullscreen = options.fullscreen;
    config.screenshotPath = options.screenshotPath;
    config.frames = options.frames;
    config.seconds = options.seconds;
    const int code = runDesktop(engine, config, err);
    engine.shutdown();
    return code == 0 ? exitOk : exitFailure;
#else
    (void)out;
    err << "timberline: this build has no window backend; run with --headless (see --help)\n";
    return exitFailure;
#endif
}

}  // namespace tl
