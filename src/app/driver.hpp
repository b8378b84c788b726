// Runs the game from parsed options: picks the backend, sets up the engine, plays scripts, writes reports.
#pragma once

#include <iosfwd>
#include <memory>

#include "app/options.hpp"
#include "platform/backend/backend.hpp"

namespace tl {

/// The backend the options ask for: headless with --headless, else the
/// desktop window. Null, after one line on `err`, when this build has no window backend.
std::unique_ptr<Backend> makeBackend(const Options& options, std::ostream& err);

/// Returns the process exit code.
int runGame(const Options& options, std::ostream& out, std::ostream& err);

}  // namespace tl
