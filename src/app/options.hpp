// The command line of the timberline program.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "app/run_limits.hpp"

namespace tl {

struct Options {
    bool headless = false;
    std::string prefsPath;  // empty: the default location
    /// The settings file; empty: beside --prefs when that is given, else the default
    /// location for a window and none (defaults, unsaved) for a headless run.
    std::string configPath;
    std::string scene;      // empty: "Newmenu"
    std::string mission;    // ANIMAL:N or map:N, checked by the driver
    int width = 1024;
    int height = 768;
    bool fullscreen = false;
    int fps = 60;
    uint64_t seed = 1;
    std::string scriptPath;
    std::optional<long> frames;
    std::optional<double> seconds;
    std::string reportPath;  // "-" for stdout
    std::string screenshotPath;
    /// Adverts come from the test service, which shows a plain "test banner", instead of the offline one.
    bool adsTest = false;
    /// --soak: seconds of game time of random input across every scene (see app/soak.hpp).
    std::optional<double> soakSeconds;
    /// --record: every level run is written here as a replay (the last one stays).
    std::string recordPath;
    /// --replay: the replay to play instead of a game.
    std::string replayPath;
    double replaySpeed = 1.0;
    std::optional<int> replayShot;
    bool replayPaused = false;
    /// --replay-list: print the replay's header and shots and exit.
    bool replayList = false;
};

struct ParsedOptions {
    Options options;
    /// Set when the program should exit at once with `exitCode` (help, version, errors).
    std::optional<int> exitCode;
    std::string message;  // what to print: to stdout for help/version, stderr for errors
};

/// Every number is read as plain decimal, whole token (no sign but '-', no
/// leading '+' or spaces, no hex, and leading zeros do not make it octal), and a
/// value out of its range is refused, never clamped; the message names the flag.
ParsedOptions parseOptions(int argc, const char* const* argv);

}  // namespace tl
