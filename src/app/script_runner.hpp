// Plays a parsed script against the running game, frame by frame, as a player would, on any backend.
#pragma once

#include <iosfwd>
#include <vector>

#include "app/script.hpp"
#include "app/frame_loop.hpp"

namespace tl {

class ScriptRunner {
public:
    ScriptRunner(FrameLoop& loop, std::ostream& errors) : loop_(loop), errors_(errors) {}

    /// Runs every line; returns an exit code: 0, or 3 at the first failed expect
    /// (the message names the line and both values), or 2 for a line that
    /// cannot run (an aim at an object that is not there, an expect of a match
    /// field that does not exist or holds another kind of value). Stops early, with 0,
    /// when the game quits or the window is closed. Input goes into the engine
    /// beside whatever the backend feeds in, so a person's mouse still works.
    int run(const std::vector<ScriptLine>& lines);

private:
    int runLine(const ScriptLine& line);
    int expect(const ScriptLine& line, const script::Expect& e);
    int aim(const ScriptLine& line, const script::Aim& a);

    FrameLoop& loop_;
    std::ostream& errors_;
    static constexpr int kPointer = 0;       // the script's first finger, like a mouse
    static constexpr int kSecondPointer = 1;  // a second finger on the screen with it
    static int pointerOf(script::Finger finger) {
        return finger == script::Finger::second ? kSecondPointer : kPointer;
    }
};

}  // namespace tl
