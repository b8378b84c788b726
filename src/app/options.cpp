// Command-line parsing with CLI11; every rejected value names its flag.
#include "app/options.hpp"

#include <CLI/CLI.hpp>
#include <fmt/format.h>

#include <string_view>

#include "app/exit_codes.hpp"

namespace tl {

namespace {

// One side of WxH: 1 to 5 digits, nothing else.
bool parseSide(std::string_view text, int& side) {
    if (text.empty() || text.size() > 5) return false;
    side = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return false;
        side = side * 10 + (c - '0');
    }
    return true;
}

bool parseSize(const std::string& text, int& width, int& height) {
    const size_t x = text.find('x');
    if (x == std::string::npos) return false;
    if (!parseSide(std::string_view(text).substr(0, x), width)) return false;
    if (!parseSide(std::string_view(text).substr(x + 1), height)) return false;
    return width >= 16 && height >= 16 && width <= 16384 && height <= 16384;
}

}  // namespace

ParsedOptions parseOptions(int argc, const char* const* argv) {
    ParsedOptions result;
    Options& o = result.options;

    CLI::App app{"Timberline: a first-person sniper hunting game.", "timberline"};
    app.set_version_flag("--version", std::string("timberline ") + TIMBERLINE_VERSION);
    app.footer(
        "Without --headless a window opens on the main menu. With --headless the game runs without a window,\n"
        "audio or GPU, frame by frame at --fps. Either way --script drives the game (in a window, beside the\n"
        "mouse) and --report writes a JSON report of the last frame.\n\n"
        "Script lines (one command a line, # starts a comment):\n"
        "  wait S | tap X Y | down X Y | move X Y | up X Y | drag X1 Y1 X2 Y2 S | key escape|f | aim NAME\n"
        "  expect scene=NAME | expect pref.KEY=N | expect match.FIELD=V\n"
        "Pixels have their origin at the top-left corner of the screen.\n\n"
        "Exit codes: 0 done, 1 could not start, 2 bad command line or script, 3 an expect line failed.");

    std::string size;
    app.add_flag("--headless", o.headless, "Run without a window (deterministic, for tests and tools)");
    app.add_option("--prefs", o.prefsPath, "Preference file (default $XDG_DATA_HOME/timberline/prefs.json)");
    app.add_option("--scene", o.scene, "Start on this scene instead of \"Newmenu\"");
    app.add_option("--mission", o.mission, "Launch a mission as the level screens do: ANIMAL:N or map:N");
    app.add_option("--size", size, "Screen size WxH (default 1024x768)");
    app.add_flag("--fullscreen", o.fullscreen, "Open the window fullscreen");
    app.add_option("--fps", o.fps, "Headless frames per second (default 60)");
    long long seed = 1;
    app.add_option("--seed", seed, "Seed of the game's random numbers (default 1)");
    app.add_option("--script", o.scriptPath, "Script of input and checks to run; the run ends after it");
    auto* framesOption = app.add_option("--frames", o.frames, "Frames to run after the script");
    auto* secondsOption = app.add_option("--seconds", o.seconds, "Seconds of frames to run after the script");
    framesOption->excludes(secondsOption);
    app.add_option("--report", o.reportPath, "Write a JSON report of the run to FILE, or - for stdout");
    app.add_option("--screenshot", o.screenshotPath, "Save the last frame as PNG (needs a display)");
    app.add_flag("--ads-test", o.adsTest, "Use the test advert service: it shows a plain \"test banner\" at the bottom");

    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
        result.exitCode = exitOk;
        result.message = app.help();
        return result;
    } catch (const CLI::CallForVersion&) {
        result.exitCode = exitOk;
        result.message = std::string("timberline ") + TIMBERLINE_VERSION + "\n";
        return result;
    } catch (const CLI::ParseError& error) {
        result.exitCode = exitUsage;
        result.message = fmt::format("timberline: {}\nRun 'timberline --help' for the flags.\n", error.what());
        return result;
    }

    auto fail = [&](const std::string& text) {
        result.exitCode = exitUsage;
        result.message = "timberline: " + text + "\n";
        return result;
    };
    if (!size.empty() && !parseSize(size, o.width, o.height)) {
        return fail("--size: expected WxH with each side 16 to 16384, got \"" + size + "\"");
    }
    if (seed < 0) return fail("--seed: expected 0 or more, got " + std::to_string(seed));
    o.seed = static_cast<uint64_t>(seed);
    if (o.fps < 1 || o.fps > 1000) return fail("--fps: expected 1 to 1000, got " + std::to_string(o.fps));
    if (o.frames && *o.frames < 0) return fail("--frames: expected 0 or more, got " + std::to_string(*o.frames));
    if (o.seconds && !(*o.seconds >= 0.0 && *o.seconds <= 1e6)) {
        return fail("--seconds: expected 0 to 1000000, got " + fmt::format("{}", *o.seconds));
    }
    if (!o.scene.empty() && !o.mission.empty()) return fail("--scene and --mission cannot be used together");
    return result;
}

}  // namespace tl
