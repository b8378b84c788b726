// Plays a parsed script against the headless game, frame by frame, as a player would.
#pragma once

#include <iosfwd>
#include <vector>

#include "app/script.hpp"
#include "platform/backend/headless/headless_backend.hpp"

namespace tl {

class ScriptRunner {
public:
    ScriptRunner(HeadlessBackend& backend, std::ostream& errors) : backend_(backend), errors_(errors) {}

    /// Runs every line; returns an exit code: 0, or 3 at the first failed expect
    /// (the message names the line and both values), or 2 for a line that
    /// cannot run (an aim at an object that is not there, an expect of a match
    /// field that does not exist or holds another kind of value).
    int run(const std::vector<ScriptLine>& lines);

private:
    int runLine(const ScriptLine& line);
    int expect(const ScriptLine& line, const script::Expect& e);
    int aim(const ScriptLine& line, const script::Aim& a);

    HeadlessBackend& backend_;
    std::ostream& errors_;
    static constexpr int kPointer = 0;  // the script's one finger, like a mouse
};

}  // namespace tl
