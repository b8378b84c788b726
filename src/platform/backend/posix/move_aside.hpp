// Moves a damaged file out of the way under a new name, never over another file.
#pragma once

#include <cstdint>
#include <filesystem>

#include "platform/backend/posix/file_io.hpp"

namespace tl {

/// Renames `path` to "<path>.bad-<unixSeconds>", or to "...-1", "...-2" and so
/// on when that name is taken; an existing file is never replaced.
MoveAsideResult moveAside(const std::filesystem::path& path, std::int64_t unixSeconds);

}  // namespace tl
