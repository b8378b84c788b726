// The random-input soak of --soak: drives the running game through SoakPlan and says what it did.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <string>
#include <vector>

#include "app/frame_loop.hpp"

namespace tl {

struct SoakSummary {
    double seconds = 0.0;  // game time the soak ran
    long frames = 0;
    int taps = 0;
    int tapsOnTargets = 0;
    int drags = 0;
    int holds = 0;
    int keys = 0;
    int waits = 0;
    int sceneLoads = 0;      // asked for by the walk
    int missions = 0;        // launched by the soak
    int loadsByInput = 0;    // scene changes the input caused
    std::vector<std::string> scenesSeen;  // in the order first shown
    std::vector<std::string> scenesMissed;  // catalogue scenes never shown
    int quitsAnswered = 0;   // times the input quit the game; the soak starts it again and goes on
    bool quit = false;       // the game quit before the time was up
};

/// Plays `seconds` of game time (the last action may run a little over) of
/// random input on a fixed-rate backend, the same for the same `seed`: taps
/// (most on what the last frame drew to be pressed), drags, two-finger holds,
/// escape and f, waits, a walk through every scene of the catalogue and
/// random mission launches. A quit the input asks for (the menu's quit button,
/// the exit dialogue) is counted and the game goes on from the main menu, as a
/// player starting it again would; only a closed window ends the soak early.
SoakSummary runSoak(FrameLoop& loop, double seconds, uint64_t seed);

/// A few lines saying what the soak did, for the log.
void printSoakSummary(const SoakSummary& summary, uint64_t seed, std::ostream& out);

}  // namespace tl
