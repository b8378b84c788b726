// Runs the game from parsed options: sets up the engine, picks the backend, plays scripts, writes reports.
#pragma once

#include <iosfwd>

#include "app/options.hpp"

namespace tl {

/// Returns the process exit code.
int runGame(const Options& options, std::ostream& out, std::ostream& err);

}  // namespace tl
