// Exit codes of the timberline program, as documented in its --help.
#pragma once

namespace tl {

enum ExitCode : int {
    exitOk = 0,
    exitFailure = 1,       // the game could not start (no display, broken install)
    exitUsage = 2,         // bad flag, bad value, unknown scene, malformed script line, bad replay file
    exitExpectFailed = 3,  // a script's expect line did not hold
    exitSoakFailed = 4,    // a soak ended with a save file that is not a valid one of known keys
    exitReplayDiverged = 5,  // a replay ended in another state than its run did
};

}  // namespace tl
