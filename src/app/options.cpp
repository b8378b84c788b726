// Command-line parsing with CLI11; numbers are read here, strictly decimal, and every rejected value names its flag.
#include "app/options.hpp"

#include <CLI/CLI.hpp>
#include <fmt/format.h>

#include <charconv>
#include <cmath>
#include <filesystem>
#include <limits>
#include <string_view>
#include <system_error>
#include <utility>

#include "app/decimal_chars.hpp"
#include "app/exit_codes.hpp"

namespace tl {

namespace {

// One side of WxH: 1 to 5 digits, nothing else.
bool parseSide(std::string_view text, int& side) {
    // The length limit also keeps the sum below from overflowing: five digits reach 99999 at most.
    if (text.empty() || text.size() > 5) return false;
    side = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return false;
        // Shifts the digits so far one place left and adds the next: "768" goes 7, 76, 768.
        side = side * 10 + (c - '0');
    }
    return true;
}

// Splits at the first 'x': "1024x768" gives 1024 and 768, while "1024x768x2" fails because its
// second side would be "768x2". Width and height may already be overwritten when this returns
// false, so the caller must not go on with them.
bool parseSize(const std::string& text, int& width, int& height) {
    const size_t x = text.find('x');
    if (x == std::string::npos) return false;
    if (!parseSide(std::string_view(text).substr(0, x), width)) return false;
    if (!parseSide(std::string_view(text).substr(x + 1), height)) return false;
    // parseSide alone lets through anything from 0 to 99999, so the real limits are applied here.
    return width >= 16 && height >= 16 && width <= 16384 && height <= 16384;
}

// CLI11 reads numbers with strtoll(…, 0), which takes "060" as octal and "0x10" as hex and
// clamps what overflows, so every number is taken as text and read here instead.

/// The whole token as a base-10 integer in [lo, hi]; false for anything else, including
/// a value beyond what T holds.
template <class T>
bool readWhole(std::string_view text, T lo, T hi, T& out) {
    // from_chars takes no leading space or plus sign, and no minus for an unsigned T, so such
    // tokens fail without a check of their own.
    const char* last = text.data() + text.size();
    T value{};
    const auto [end, ec] = std::from_chars(text.data(), last, value);
    // Each test catches a different token: ec one without digits or too big for T, end one with a
    // tail ("60fps" stops at the 'f'), and the last two a number out of range. `out` is written
    // only after all of them pass, so a default survives a bad value.
    if (ec != std::errc{} || end != last || value < lo || value > hi) return false;
    out = value;
    return true;
}

/// The whole token as a finite decimal ("2.5", "60", "1e3") in [0, kMaxRunSeconds].
bool readSeconds(std::string_view text, double& out) {
    const char* last = text.data() + text.size();
    double value = 0.0;
    const auto [end, ec] = decimalFromChars(text.data(), last, value);
    // The test for a finite value is needed beside the limits: every comparison with NaN is false,
    // so NaN would pass both of them.
    if (ec != std::errc{} || end != last || !std::isfinite(value) || value < 0.0 || value > kMaxRunSeconds) {
        return false;
    }
    out = value;
    return true;
}

/// A path that cannot be a file: empty, or naming a folder by its form ("dir/", "..").
/// `what` is "save file" or "settings file", `example` the name the game gives it.
std::optional<std::string> filePathProblem(const std::string& path, const char* what, const char* example) {
    // Judges the text alone and never looks at the disk, so a folder named without a trailing
    // slash ("saves") passes. No value means no problem was found.
    if (path.empty()) return fmt::format("expected the path of the {}, got an empty one", what);
    // filename() is empty for "saves/" and ".." for "../..", which is how a folder shows by its
    // form.
    const std::string name = std::filesystem::path(path).filename().string();
    if (name.empty() || name == "." || name == "..") {
        // The hint builds a usable path from what was typed: "saves/" gives "saves/prefs.json" and
        // ".." gives "../prefs.json". back() needs a path that is not empty, which the first check
        // ensures.
        return fmt::format("\"{}\" names a folder; give the path of the {}, for example {}{}", path, what,
                           path.back() == '/' ? path : path + "/", example);
    }
    return std::nullopt;
}

/// A path that cannot be a replay file: empty, or naming a folder by its form.
std::optional<std::string> replayPathProblem(const std::string& path) {
    if (path.empty()) return "expected the path of a replay file, got an empty one";
    const std::string name = std::filesystem::path(path).filename().string();
    if (name.empty() || name == "." || name == "..") return "\"" + path + "\" names a folder, not a replay file";
    return std::nullopt;
}

}  // namespace

// Works in stages: a scan for flags with nothing after '=', the CLI11 parse, then the numbers and
// the rules between flags. The first problem ends it with exitCode and message set; main prints
// the message and leaves. Without an exitCode the options are ready to run.
ParsedOptions parseOptions(int argc, const char* const* argv) {
    ParsedOptions result;
    // CLI11 writes text options and plain flags straight into the result through this reference,
    // so they can be filled in even when a later check fails.
    Options& o = result.options;

    CLI::App app{"Timberline: a first-person sniper hunting game.", "timberline"};
    app.set_version_flag("--version", std::string("timberline ") + TIMBERLINE_VERSION);
    app.footer(
        "Without --headless a window opens on the main menu. With --headless the game runs without a window,\n"
        "audio or GPU, frame by frame at --fps. Either way --script drives the game (in a window, beside the\n"
        "mouse) and --report writes a JSON report of the last frame.\n\n"
        "Script lines (one command a line, # starts a comment):\n"
        "  wait S | tap X Y | down X Y | move X Y | up X Y | drag X1 Y1 X2 Y2 S | key escape|f | aim NAME\n"
        "  down2 X Y | move2 X Y | up2 X Y (a second finger, on the screen with the first)\n"
        "  expect scene=NAME | expect pref.KEY=N | expect match.FIELD=V\n"
        "Pixels have their origin at the top-left corner of the screen. Numbers are decimal.\n\n"
        "--soak S plays S seconds of random taps, drags, two-finger holds and keys across every scene,\n"
        "the same for the same --seed, then checks the save file (it needs --headless and --prefs).\n\n"
        "Replays: every level run is recorded; a window keeps the last 20 in $XDG_STATE_HOME/timberline/replays\n"
        "(default ~/.local/state/timberline/replays), --record FILE writes one anywhere. --replay FILE plays one,\n"
        "headless or in a window (space pauses, up/down arrows change the speed, right arrow steps a paused\n"
        "replay, c changes the view: free, orbited by a drag, or following each round; escape stops);\n"
        "a replay changes no save.\n\n"
        "Exit codes: 0 done, 1 could not start, 2 bad command line, script or replay file, 3 an expect line\n"
        "failed, 4 the soak's check of the save file failed, 5 a replay did not end where its run ended.");

    // Numbers arrive here as text for the strict readers above. CLI11 keeps references to these
    // strings, so they must live until the parse is done.
    std::string size, fps, seed, frames, seconds, soak, replaySpeed, replayShot;
    app.add_flag("--headless", o.headless, "Run without a window (deterministic, for tests and tools)");
    auto* prefsOption =
        app.add_option("--prefs", o.prefsPath, "Preference file (default $XDG_DATA_HOME/timberline/prefs.json)");
    auto* configOption = app.add_option(
        "--config", o.configPath,
        "Settings file (default $XDG_CONFIG_HOME/timberline/settings.toml; with --prefs and no --config,\n"
        "settings.toml beside the save file; headless without either, the defaults, unsaved)");
    auto* sceneOption = app.add_option("--scene", o.scene, "Start on this scene instead of \"Newmenu\"");
    auto* missionOption =
        app.add_option("--mission", o.mission, "Launch a mission as the level screens do: ANIMAL:N or map:N");
    auto* sizeOption = app.add_option("--size", size, "Screen size WxH (default 1024x768)");
    app.add_flag("--fullscreen", o.fullscreen, "Open the window fullscreen");
    auto* fpsOption = app.add_option("--fps", fps, "Headless frames per second, 1 to 1000 (default 60)");
    auto* seedOption = app.add_option("--seed", seed, "Seed of the game's random numbers (default 1)");
    auto* scriptOption =
        app.add_option("--script", o.scriptPath, "Script of input and checks to run; the run ends after it");
    auto* framesOption = app.add_option("--frames", frames, "Frames to run after the script");
    auto* secondsOption = app.add_option("--seconds", seconds, "Seconds of frames to run after the script");
    auto* soakOption = app.add_option("--soak", soak, "Seconds of random input across every scene (see below)");
    // These pairs are refused by CLI11 itself during the parse and come out as a ParseError; the
    // other combinations are checked by hand further down.
    framesOption->excludes(secondsOption);
    soakOption->excludes(scriptOption)->excludes(framesOption)->excludes(secondsOption);
    // Changes only the help text, which would otherwise show the type of the strings these are
    // read into.
    for (CLI::Option* number : {fpsOption, seedOption, framesOption}) number->type_name("N");
    for (CLI::Option* span : {secondsOption, soakOption}) span->type_name("SECONDS");
    sizeOption->type_name("WxH");
    auto* reportOption =
        app.add_option("--report", o.reportPath, "Write a JSON report of the run to FILE, or - for stdout");
    auto* screenshotOption =
        app.add_option("--screenshot", o.screenshotPath, "Save the last frame as PNG (needs a display)");
    auto* recordOption = app.add_option("--record", o.recordPath, "Write each level run to FILE as a replay");
    auto* replayOption = app.add_option("--replay", o.replayPath, "Play the replay FILE (headless or in a window)");
    auto* replaySpeedOption =
        app.add_option("--replay-speed", replaySpeed, "Replay speed in a window, 0.25 to 4 (default 1)");
    auto* replayShotOption =
        app.add_option("--replay-shot", replayShot, "Start the replay a second before its shot K (1 is the first)");
    auto* replayPausedOption = app.add_flag("--replay-paused", o.replayPaused, "Open the replay paused (a window)");
    auto* replayListOption =
        app.add_flag("--replay-list", o.replayList, "Print the replay's level, length and shots, then exit");
    for (CLI::Option* file : {recordOption, replayOption}) file->type_name("FILE");
    replayShotOption->type_name("K");
    replaySpeedOption->type_name("X");
    app.add_flag("--ads-test", o.adsTest, "Use the test advert service: it shows a plain \"test banner\" at the bottom");

    // CLI11 reads "--prefs=" with nothing after it as "--prefs" and takes the next argument, even a flag, as
    // its value; an empty value written that way is as empty as `--prefs ""`.
    for (int i = 1; i < argc && std::string_view(argv[i]) != "--"; ++i) {
        const std::string_view word = argv[i];
        // The length test leaves out a bare "--=", which names no flag. For "--prefs=" the message
        // below cuts off the '=' and reports "--prefs".
        if (word.size() > 3 && word.starts_with("--") && word.back() == '=') {
            result.exitCode = exitUsage;
            result.message = fmt::format("timberline: {}: no value after '='\n", word.substr(0, word.size() - 1));
            return result;
        }
    }
    try {
        // Help and version requests also arrive as exceptions. Both derive from ParseError, so
        // their handlers must stay ahead of the general one, or --help would end as a usage error.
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

    // Fills in the shared result and returns a copy of it, so a check can report and leave in one
    // statement.
    auto fail = [&](const std::string& text) {
        result.exitCode = exitUsage;
        result.message = "timberline: " + text + "\n";
        return result;
    };
    // Tells a flag that was given from one left out, which the value cannot: `--prefs ""` and no
    // --prefs both leave an empty string.
    auto given = [](const CLI::Option* option) { return option->count() > 0; };
    // CLI11 takes the word after a flag as its value even when it is another flag with a value
    // ("--prefs --fps=30" would save to a file named "--fps=30").
    const std::pair<const CLI::Option*, const std::string*> valued[] = {
        {prefsOption, &o.prefsPath}, {configOption, &o.configPath}, {sceneOption, &o.scene},     {missionOption, &o.mission},
        {sizeOption, &size},         {fpsOption, &fps},           {seedOption, &seed},
        {scriptOption, &o.scriptPath}, {framesOption, &frames},   {secondsOption, &seconds},
        {soakOption, &soak},         {reportOption, &o.reportPath}, {screenshotOption, &o.screenshotPath},
        {recordOption, &o.recordPath}, {replayOption, &o.replayPath}, {replaySpeedOption, &replaySpeed},
        {replayShotOption, &replayShot}};
    for (const auto& [option, value] : valued) {
        // Only two dashes count as a flag, so "-" still works for --report, and "-5" goes on to
        // the number checks, which name the allowed range.
        if (given(option) && value->starts_with("--")) {
            return fail(option->get_name() + ": expected a value, got the flag \"" + *value + "\"");
        }
    }
    // A flag that was not given is never parsed, so the defaults in Options stand. The same holds
    // for the numbers below.
    if (given(sizeOption) && !parseSize(size, o.width, o.height)) {
        return fail("--size: expected WxH with each side 16 to 16384, got \"" + size + "\"");
    }
    if (given(fpsOption) && !readWhole(fps, 1, 1000, o.fps)) {
        return fail("--fps: expected a whole number from 1 to 1000, got \"" + fps + "\"");
    }
    // readWhole takes T from both limits and the target together, so the 0 must be a uint64_t as
    // well; a plain 0 would not compile.
    if (given(seedOption) && !readWhole(seed, uint64_t{0}, std::numeric_limits<uint64_t>::max(), o.seed)) {
        return fail(fmt::format("--seed: expected a whole number from 0 to {}, got \"{}\"",
                                std::numeric_limits<uint64_t>::max(), seed));
    }
    if (given(framesOption)) {
        // A plain long to match the 0L and the limit, as readWhole needs one type for all three.
        long count = 0;
        if (!readWhole(frames, 0L, kMaxRunFrames, count)) {
            return fail(
                fmt::format("--frames: expected a whole number from 0 to {}, got \"{}\"", kMaxRunFrames, frames));
        }
        o.frames = count;
    }
    // Shared by --seconds and --soak. Here fail is called only to fill in the result; the false
    // tells the caller to return it. `out` stays empty unless the text was good, so a given 0
    // differs from no flag.
    const auto span = [&](const char* flag, const std::string& text, std::optional<double>& out) {
        double value = 0.0;
        if (!readSeconds(text, value)) {
            fail(fmt::format("{}: expected seconds from 0 to {}, got \"{}\"", flag, kMaxRunSeconds, text));
            return false;
        }
        out = value;
        return true;
    };
    if (given(secondsOption) && !span("--seconds", seconds, o.seconds)) return result;
    if (given(soakOption) && !span("--soak", soak, o.soakSeconds)) return result;
    // Asked only when the flag was given, since an empty path is the normal sign for the default
    // save file. An explicit `--prefs ""` does get here and is refused.
    if (given(prefsOption)) {
        if (const auto problem = filePathProblem(o.prefsPath, "save file", "prefs.json")) {
            return fail("--prefs: " + *problem);
        }
    }
    if (given(configOption)) {
        if (const auto problem = filePathProblem(o.configPath, "settings file", "settings.toml")) {
            return fail("--config: " + *problem);
        }
    }
    // Tests whether there is a value, not its size, so "--soak 0" must keep these rules too.
    if (o.soakSeconds) {
        if (!o.headless) return fail("--soak runs headless only; add --headless");
        // A soak taps every button there is: it must never play on the player's own save.
        if (!given(prefsOption)) return fail("--soak needs --prefs FILE, a save file of its own");
        // Its input is random, made again from the seed; a soak is not recorded.
        if (given(recordOption)) return fail("--record cannot be used with --soak (the --seed plays the soak again)");
    }
    // startFirstScene looks at the mission first, so without this check a scene given beside it
    // would be dropped silently.
    if (!o.scene.empty() && !o.mission.empty()) return fail("--scene and --mission cannot be used together");
    // The paths go in as pointers beside their options, so one loop checks both and the message
    // names the right flag.
    for (auto [option, path] : {std::pair{recordOption, &o.recordPath}, std::pair{replayOption, &o.replayPath}}) {
        if (given(option)) {
            if (const auto problem = replayPathProblem(*path)) return fail(option->get_name() + ": " + *problem);
        }
    }
    if (given(replaySpeedOption)) {
        double speed = 0.0;
        const char* last = replaySpeed.data() + replaySpeed.size();
        const auto [end, ec] = decimalFromChars(replaySpeed.data(), last, speed);
        // Written as "not inside the range" so that NaN, for which both comparisons are false, is
        // refused too. The limits 0.25 and 4 themselves are allowed.
        if (ec != std::errc{} || end != last || !(speed >= 0.25 && speed <= 4.0)) {
            return fail("--replay-speed: expected a speed from 0.25 to 4, got \"" + replaySpeed + "\"");
        }
        o.replaySpeed = speed;
    }
    if (given(replayShotOption)) {
        int shot = 0;
        // Shots count from 1, so 0 is refused. Whether the replay has that many shots cannot be
        // known here, because the file has not been read yet.
        if (!readWhole(replayShot, 1, 1'000'000, shot)) {
            return fail("--replay-shot: expected a shot number from 1, got \"" + replayShot + "\"");
        }
        o.replayShot = shot;
    }
    // An empty path can only mean that --replay was not given, because `--replay ""` was refused
    // above.
    if (o.replayPath.empty()) {
        for (const CLI::Option* option : {replaySpeedOption, replayShotOption, replayPausedOption, replayListOption}) {
            if (given(option)) return fail(option->get_name() + " needs --replay FILE");
        }
    } else {
        // A replay brings its own level, seed and saves, and plays on no save file.
        for (const CLI::Option* option :
             {sceneOption, missionOption, seedOption, scriptOption, soakOption, prefsOption, recordOption}) {
            // Goes by whether the flag was typed, not by its value: the default seed is no
            // conflict, but "--seed 1" is, although it asks for the same number.
            if (given(option)) return fail(option->get_name() + " cannot be used with --replay (the replay holds the run)");
        }
    }
    // exitCode is still unset here, which is what lets main go on to runGame.
    return result;
}

}  // namespace tl
