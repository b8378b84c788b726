// Encoding, checking, reading and writing of cached program binaries; no GL here, so it is unit tested.
#include "platform/backend/gl/program_binary_file.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>

namespace tl {

namespace {

// Packs a driver's program binary into a file that can be checked, and finds, reads and writes
// that file. programKey() hashes the driver and sources into a key that encodeProgramFile() stores
// in the header, and decodeProgramFile() accepts a file only when its layout, length, checksum and
// key all fit. Reading and writing deal in whole byte vectors and know nothing of the layout, so
// bytes from readProgramFile() must go through decodeProgramFile() before use. Failures come back
// as a reason in words, not as exceptions of this code's own.
constexpr unsigned char kMagic[4] = {'T', 'L', 'G', 'P'};
// Raise this when the header changes: decoding uses fixed offsets, and a differing version makes
// old files stale instead of misread.
constexpr std::uint32_t kLayoutVersion = 1;
// magic, layout version, key, format, length, checksum
constexpr std::size_t kHeaderBytes = 4 + 4 + 8 + 4 + 4 + 8;

constexpr std::uint64_t kFnvOffset = 1469598103934665603ull;
constexpr std::uint64_t kFnvPrime = 1099511628211ull;

// The last parameter carries a hash on from earlier data, so several parts can feed one key.
std::uint64_t fnv1a(const unsigned char* data, std::size_t size, std::uint64_t hash = kFnvOffset) {
    for (std::size_t i = 0; i < size; ++i) {
        hash ^= data[i];
        hash *= kFnvPrime;
    }
    return hash;
}

std::uint64_t fnv1a(std::string_view text, std::uint64_t hash) {
    // The length goes in first, so moving text from one part to the next changes the key.
    const std::uint64_t length = text.size();
    // With the lengths in, "ab" then "c" hashes differently from "a" then "bc".
    unsigned char size[8];
    for (int i = 0; i < 8; ++i) size[i] = static_cast<unsigned char>(length >> (8 * i));
    hash = fnv1a(size, sizeof size, hash);
    return fnv1a(reinterpret_cast<const unsigned char*>(text.data()), text.size(), hash);
}

// Lowest byte first whatever the machine's own order: 258 in 4 bytes becomes 2, 1, 0, 0. Bits
// above the given width are dropped, and get() reads the same order back.
void put(std::vector<unsigned char>& out, std::uint64_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<unsigned char>(value >> (8 * i)));
}

std::uint64_t get(const unsigned char* at, int bytes) {
    std::uint64_t value = 0;
    // Widened before the shift, because an int cannot be shifted by 32 or more.
    for (int i = 0; i < bytes; ++i) value |= static_cast<std::uint64_t>(at[i]) << (8 * i);
    return value;
}

DecodedProgramFile problem(ProgramFileProblem kind, std::string reason) {
    DecodedProgramFile decoded;
    decoded.problem = kind;
    decoded.reason = std::move(reason);
    return decoded;
}

}  // namespace

std::uint64_t programKey(std::string_view driver, std::string_view name, std::string_view vertexSource,
                         std::string_view fragmentSource) {
    std::uint64_t hash = kFnvOffset;
    // Changing the leading text gives every program a new key, which turns all existing files
    // stale.
    for (std::string_view part : {std::string_view("timberline program v1"), driver, name, vertexSource, fragmentSource}) {
        hash = fnv1a(part, hash);
    }
    return hash;
}

std::vector<unsigned char> encodeProgramFile(std::uint64_t key, const ProgramBinary& binary) {
    std::vector<unsigned char> out(kMagic, kMagic + sizeof kMagic);
    out.reserve(kHeaderBytes + binary.bytes.size());
    put(out, kLayoutVersion, 4);
    put(out, key, 8);
    put(out, binary.format, 4);
    put(out, binary.bytes.size(), 4);
    put(out, fnv1a(binary.bytes.data(), binary.bytes.size()), 8);
    out.insert(out.end(), binary.bytes.begin(), binary.bytes.end());
    return out;
}

// The order matters: the size is checked before the header is touched, and the version before the
// other fields, whose places depend on it. The key comes last, so a mismatch there is reported for
// a file whose payload is intact.
DecodedProgramFile decodeProgramFile(const std::vector<unsigned char>& file, std::uint64_t key) {
    if (file.size() < kHeaderBytes) {
        return problem(ProgramFileProblem::corrupt, "shorter (" + std::to_string(file.size()) + " bytes) than its header");
    }
    if (file.size() > kMaxProgramFileBytes) return problem(ProgramFileProblem::corrupt, "larger than any program binary");
    if (std::memcmp(file.data(), kMagic, sizeof kMagic) != 0) {
        return problem(ProgramFileProblem::corrupt, "not a program binary file (its first bytes are wrong)");
    }
    const unsigned char* at = file.data() + sizeof kMagic;
    const std::uint64_t version = get(at, 4);
    if (version != kLayoutVersion) {
        return problem(ProgramFileProblem::stale, "written in layout " + std::to_string(version) + ", this game reads " +
                                                      std::to_string(kLayoutVersion));
    }
    // Offsets count from just after the magic: the checksum at 20 ends at 28, which with the 4
    // magic bytes makes the 32 of kHeaderBytes.
    const std::uint64_t storedKey = get(at + 4, 8);
    const auto format = static_cast<std::uint32_t>(get(at + 12, 4));
    const std::uint64_t length = get(at + 16, 4);
    const std::uint64_t checksum = get(at + 20, 8);
    // Must match exactly, so both a cut file and one with extra bytes are refused: a file of 100
    // bytes has to say 68.
    if (length == 0 || length != file.size() - kHeaderBytes) {
        return problem(ProgramFileProblem::corrupt, "says it holds " + std::to_string(length) + " bytes but holds " +
                                                        std::to_string(file.size() - kHeaderBytes));
    }
    const unsigned char* payload = file.data() + kHeaderBytes;
    if (fnv1a(payload, static_cast<std::size_t>(length)) != checksum) {
        return problem(ProgramFileProblem::corrupt, "its checksum does not match its bytes");
    }
    if (storedKey != key) {
        return problem(ProgramFileProblem::stale, "made for another driver or other shader sources");
    }
    DecodedProgramFile decoded;
    decoded.binary = ProgramBinary{format, std::vector<unsigned char>(payload, payload + length)};
    return decoded;
}

// Falls back from the cache variable to the home folder, and returns an empty path when neither is
// set to an absolute one.
std::filesystem::path desktopCacheFolder(const std::function<const char*(const char*)>& getenv) {
    const char* cache = getenv("XDG_CACHE_HOME");
    // The base directory rule: a relative value is invalid and ignored.
    if (cache && *cache == '/') return std::filesystem::path(cache) / "timberline";
    const char* home = getenv("HOME");
    if (home && *home == '/') return std::filesystem::path(home) / ".cache" / "timberline";
    return {};
}

// Anything but ASCII letters, digits and '-' becomes '_', so "night vision" gives
// night_vision.glprogram and a slash or dot cannot lead out of the folder. Names that end up alike
// share a file, but the name is part of the key, so the wrong program is found stale.
std::filesystem::path programFilePath(const std::filesystem::path& folder, std::string_view name) {
    std::string file;
    for (char c : name) {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-';
        file += plain ? c : '_';
    }
    if (file.empty()) file.push_back('_');
    return folder / (file + ".glprogram");
}

std::optional<std::vector<unsigned char>> readProgramFile(const std::filesystem::path& path, std::string& why) {
    why.clear();
    int fd = -1;
    do {
        // O_NONBLOCK keeps the open from waiting on a pipe at this path; the file type check then
        // refuses it.
        fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) {
        // A missing file is the normal first run: nothing is returned and why stays empty, which
        // tells it apart from a real failure.
        if (errno != ENOENT && errno != ENOTDIR) why = std::strerror(errno);
        return std::nullopt;
    }
    struct stat info {};
    std::optional<std::vector<unsigned char>> result;
    if (::fstat(fd, &info) != 0) {
        why = std::strerror(errno);
    } else if (!S_ISREG(info.st_mode)) {
        why = "not a regular file";
    } else if (static_cast<unsigned long long>(info.st_size) > kMaxProgramFileBytes) {
        why = "larger (" + std::to_string(info.st_size) + " bytes) than any program binary";
    } else {
        // Allocated only after the size limit has passed. An empty file gives an empty vector,
        // which decoding refuses as shorter than its header.
        std::vector<unsigned char> bytes(static_cast<std::size_t>(info.st_size));
        std::size_t done = 0;
        while (done < bytes.size()) {
            const ssize_t n = ::read(fd, bytes.data() + done, bytes.size() - done);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) break;
            done += static_cast<std::size_t>(n);
        }
        // A file that shrank while being read is read as what arrived; the checks then refuse it.
        bytes.resize(done);
        result = std::move(bytes);
    }
    ::close(fd);
    return result;
}

// Writes a temporary file beside the target and renames it over, so a reader sees the old file or
// the new one, not a half-written one.
bool writeProgramFile(const std::filesystem::path& path, const std::vector<unsigned char>& bytes, std::string& why) {
    std::error_code error;
    std::filesystem::create_directories(path.parent_path(), error);
    if (error) {
        why = "cannot make " + path.parent_path().string() + ": " + error.message();
        return false;
    }
    // In the same folder, since a rename cannot cross file systems; the process id keeps two
    // running games off each other's file.
    const std::filesystem::path temporary = path.string() + ".tmp-" + std::to_string(::getpid());
    int fd = -1;
    do {
        fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0600);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) {
        why = std::strerror(errno);
        return false;
    }
    std::size_t done = 0;
    int failure = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            // A write that returns 0 sets no errno, so a general I/O error stands in.
            failure = n < 0 ? errno : EIO;
            break;
        }
        done += static_cast<std::size_t>(n);
    }
    // Closing can report a write error late; an earlier failure is kept, as it is the cause.
    if (::close(fd) != 0 && failure == 0) failure = errno;
    // No flush: a cache file lost in a crash is only rebuilt, and a torn one fails its checks.
    if (failure == 0 && ::rename(temporary.c_str(), path.c_str()) != 0) failure = errno;
    if (failure != 0) {
        ::unlink(temporary.c_str());
        // Uses the saved code, because unlink may have changed errno.
        why = std::strerror(failure);
        return false;
    }
    return true;
}

}  // namespace tl
