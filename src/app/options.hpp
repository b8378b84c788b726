// The command line of the timberline program.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace tl {

struct Options {
    bool headless = false;
    std::string prefsPath;  // empty: the default location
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
};

struct ParsedOptions {
    Options options;
    /// Set when the program should exit at once with `exitCode` (help, version, errors).
    std::optional<int> exitCode;
    std::string message;  // what to print: to stdout for help/version, stderr for errors
};

ParsedOptions parseOptions(int argc, const char* const* argv);

}  // namespace tl
