// Where a user's files go: the home folder and the wall clock's seconds that name a moved-aside file.
#pragma once

#include <cstdint>
#include <filesystem>

namespace tl {

/// $HOME, else the home folder of the user database; empty when neither gives one.
std::filesystem::path homeFolder();

/// Seconds since 1970 by the wall clock, for the names of files moved aside.
std::int64_t unixSecondsNow();

}  // namespace tl
