// GL programs from binaries the driver gave us last run, compiled from source only when those are missing or stale.
#pragma once

#include "platform/backend/gl/gl_api.hpp"

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace tl {

class GlShader;
class Log;

/// One program to build: GLSL 330 core stages without their #version line.
struct GlProgramSource {
    GlShader* shader = nullptr;
    std::string_view name;
    std::string_view vertex;
    std::string_view fragment;
};

/// Keeps one binary file per program in `folder` (see program_binary_file.hpp),
/// keyed over the driver and the sources. A driver that offers no binary
/// format, a folder that cannot be written, a stale or damaged file: each
/// falls back to compiling, and a bad file is replaced by a good one.
class GlProgramCache {
public:
    /// With an empty `folder` nothing is read or stored.
    GlProgramCache(Log& log, std::filesystem::path folder);
    GlProgramCache(const GlProgramCache&) = delete;
    GlProgramCache& operator=(const GlProgramCache&) = delete;

    /// Reads the driver's identity and offers; call once with the context current.
    void attach();
    /// Builds every program into its shader: stored binaries first, then the
    /// rest compiled and linked together before any is waited on, so a driver
    /// with compiler threads overlaps them. False when any fails (each logged).
    bool build(const std::vector<GlProgramSource>& programs);

    /// Whether the driver hands out program binaries at all.
    bool binariesOffered() const { return formats_ > 0; }
    int loadedFromCache() const { return loaded_; }
    int compiled() const { return compiled_; }

private:
    struct Pending {
        const GlProgramSource* source;
        GLuint vertex;
        GLuint fragment;
        GLuint program;
    };

    bool storing() const { return binariesOffered() && !folder_.empty(); }
    /// The program from its stored binary, or 0 when there is none to use.
    GLuint load(const GlProgramSource& source, std::uint64_t key);
    Pending start(const GlProgramSource& source) const;
    /// Waits for `pending`, logs a failure, stores the binary of a success.
    GLuint finish(const Pending& pending, std::uint64_t key);
    void store(GLuint program, const GlProgramSource& source, std::uint64_t key);
    std::uint64_t keyOf(const GlProgramSource& source) const;

    Log& log_;
    std::filesystem::path folder_;
    std::string driver_;
    GLint formats_ = 0;
    bool attached_ = false;
    bool writeFailureLogged_ = false;
    int loaded_ = 0;
    int compiled_ = 0;
};

}  // namespace tl
