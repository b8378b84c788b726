// The on-disk form of a cached GL program binary: a checked header, the driver's bytes, and the file's home.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tl {

/// A linked program as the driver hands it out (glGetProgramBinary).
struct ProgramBinary {
    std::uint32_t format = 0;
    std::vector<unsigned char> bytes;
};

/// Files larger than this are not program binaries of ours and are not read.
inline constexpr std::size_t kMaxProgramFileBytes = 8u * 1024u * 1024u;

/// Identifies one program on one driver: a hash over the driver's identity
/// (vendor, renderer, version strings), the program's name and both stage
/// sources. Any change to one of them makes a stored binary stale.
std::uint64_t programKey(std::string_view driver, std::string_view name, std::string_view vertexSource,
                         std::string_view fragmentSource);

/// The file's bytes: magic, layout version, key, format, length and a checksum
/// of the binary, then the binary itself.
std::vector<unsigned char> encodeProgramFile(std::uint64_t key, const ProgramBinary& binary);

enum class ProgramFileProblem {
    none,
    corrupt,  ///< not a whole, intact file of ours (truncated, wrong magic, bad checksum, ...)
    stale,    ///< intact, but made for another driver or other sources
};

struct DecodedProgramFile {
    std::optional<ProgramBinary> binary;  // set when the file holds `key`'s binary intact
    ProgramFileProblem problem = ProgramFileProblem::none;
    std::string reason;  // plain words for the log when there is a problem
};

/// Checks every field before trusting any: the cache is outside input and may
/// be cut short, overwritten or left by another version.
DecodedProgramFile decodeProgramFile(const std::vector<unsigned char>& file, std::uint64_t key);

/// Where the desktop backend keeps what it can always make again (program
/// binaries, the pictures a first frame drew): `$XDG_CACHE_HOME/timberline`
/// when that is an absolute path, else `$HOME/.cache/timberline`; empty (no
/// cache) without either.
/// `getenv` is passed in so tests need not touch the process environment.
std::filesystem::path desktopCacheFolder(const std::function<const char*(const char*)>& getenv);

/// The file for the program called `name` in `folder`: one per program, so a
/// stale one is replaced rather than piling up. Unusual characters become '_'.
std::filesystem::path programFilePath(const std::filesystem::path& folder, std::string_view name);

/// Reads a cache file: only a regular file of at most kMaxProgramFileBytes,
/// opened without blocking (a FIFO in its place does not hang the start).
/// Empty optional with `why` set when there is nothing usable to read;
/// a missing file leaves `why` empty.
std::optional<std::vector<unsigned char>> readProgramFile(const std::filesystem::path& path, std::string& why);

/// Writes the file whole or not at all (a temporary file renamed over it),
/// making the folder when needed. False with `why` set on failure.
bool writeProgramFile(const std::filesystem::path& path, const std::vector<unsigned char>& bytes, std::string& why);

}  // namespace tl
