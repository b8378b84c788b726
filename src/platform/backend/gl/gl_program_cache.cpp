// Program binaries read back through glProgramBinary, and the compile-and-link path that refills them.
#include "platform/backend/gl/gl_program_cache.hpp"

#include <string>
#include <utility>

#include "platform/backend/gl/gl_shader.hpp"
#include "platform/backend/gl/program_binary_file.hpp"
#include "platform/log/log.hpp"

namespace tl {

namespace {

// Readies a batch of GL programs, loading each from a stored binary where one fits and compiling
// the others. Compiles and links are all started before the first result is asked for, so a driver
// with compiler threads can work on several at once. A stored file is checked against a key made
// from the driver's strings and the program's name and sources; when the file or the driver's own
// check fails, the program is compiled and, where storing is possible, written again. Finished
// programs are handed to their shader objects, and all of it but the constructor needs a current
// GL context.
std::string glString(GLenum name) {
    const auto* text = reinterpret_cast<const char*>(glGetString(name));
    return text ? text : "";
}

// The compile status is not asked for here, because the answer would wait for the compiler;
// stageError() asks once everything has been started.
GLuint compileStage(GLenum stage, std::string_view source) {
    const GLchar* parts[2] = {kGlslVersionLine, source.data()};
    // The version line is zero-terminated, which -1 stands for, while a string_view need not be
    // and so passes its length. GL joins the two parts in order, which puts #version first as GLSL
    // demands.
    const GLint lengths[2] = {-1, static_cast<GLint>(source.size())};
    const GLuint shader = glCreateShader(stage);
    glShaderSource(shader, 2, parts, lengths);
    glCompileShader(shader);
    return shader;
}

/// The compiler's message for a stage that did not compile, or empty.
std::string stageError(GLuint shader, const char* stage) {
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok == GL_TRUE) return {};
    char buffer[2048] = {};
    glGetShaderInfoLog(shader, sizeof buffer, nullptr, buffer);
    return std::string(stage) + " stage: " + buffer;
}

bool linked(GLuint program) {
    GLint ok = GL_FALSE;
    // glProgramBinary sets the link status too, so load() and finish() can share this test.
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    return ok == GL_TRUE;
}

}  // namespace

GlProgramCache::GlProgramCache(Log& log, std::filesystem::path folder) : log_(log), folder_(std::move(folder)) {}

void GlProgramCache::attach() {
    attached_ = true;
    // These strings go into every key, so another GPU or a driver with a new version string no
    // longer matches the files written before. The newlines keep neighbouring strings from running
    // together.
    driver_ = glString(GL_VENDOR) + "\n" + glString(GL_RENDERER) + "\n" + glString(GL_VERSION) + "\n" +
              glString(GL_SHADING_LANGUAGE_VERSION) + "\n" + kGlslVersionLine;
    formats_ = 0;
    // The count is asked for only where the feature exists and stays 0 otherwise. A driver may
    // have the feature and still report no formats.
    if (glHasProgramBinaries()) glGetIntegerv(GL_NUM_PROGRAM_BINARY_FORMATS, &formats_);
    // Lets the driver compile on as many threads as it likes while we go on.
    glAllowParallelShaderCompiles();
    if (kGlInBrowser) {
        log_.info("shaders: the browser keeps compiled programs itself; each compiles here at first use");
    } else if (folder_.empty()) {
        log_.info("shaders: no cache folder ($XDG_CACHE_HOME and $HOME are unset); every program compiles");
    } else if (!binariesOffered()) {
        log_.info("shaders: the driver offers no program binaries; every program compiles");
    }
}

std::uint64_t GlProgramCache::keyOf(const GlProgramSource& source) const {
    return programKey(driver_, source.name, source.vertex, source.fragment);
}

bool GlProgramCache::build(const std::vector<GlProgramSource>& programs) {
    // Done at the first build and not in the constructor, so the cache object can be made before
    // there is a GL context.
    if (!attached_) attach();
    std::vector<Pending> pending;
    std::vector<std::uint64_t> keys;
    std::string loadedNames;
    for (const GlProgramSource& source : programs) {
        const std::uint64_t key = keyOf(source);
        // When nothing can be stored, load() is not tried at all and the program goes straight to
        // compiling.
        if (const GLuint program = storing() ? load(source, key) : 0) {
            source.shader->adopt(program);
            ++loaded_;
            loadedNames += (loadedNames.empty() ? "" : ", ") + std::string(source.name);
            continue;
        }
        pending.push_back(start(source));
        keys.push_back(key);
    }
    bool ok = true;
    std::string compiledNames;
    // A second pass, because finish() waits for its program; called in the loop above, it would
    // make the programs compile one after another.
    for (size_t i = 0; i < pending.size(); ++i) {
        const GLuint program = finish(pending[i], keys[i]);
        if (program) {
            pending[i].source->shader->adopt(program);
            ++compiled_;
            compiledNames += (compiledNames.empty() ? "" : ", ") + std::string(pending[i].source->name);
        }
        // A failure does not end the loop: the remaining programs are still finished, so each
        // error is logged and the GL objects of each are released.
        ok = ok && program != 0;
    }
    log_.info("shaders: from the cache: " + (loadedNames.empty() ? std::string("none") : loadedNames) +
              "; compiled: " + (compiledNames.empty() ? std::string("none") : compiledNames));
    return ok;
}

GLuint GlProgramCache::load(const GlProgramSource& source, std::uint64_t key) {
    const std::filesystem::path path = programFilePath(folder_, source.name);
    std::string why;
    const auto file = readProgramFile(path, why);
    if (!file) {
        // A failed read that gives no reason falls back to compiling without a word; only one with
        // a reason is worth a warning.
        if (!why.empty()) log_.warning("shaders: cannot read " + path.string() + " (" + why + "); compiling instead");
        return 0;
    }
    const DecodedProgramFile decoded = decodeProgramFile(*file, key);
    if (!decoded.binary) {
        const std::string line = "shaders: " + path.string() + " is " +
                                 (decoded.problem == ProgramFileProblem::stale ? "out of date" : "damaged") + " (" +
                                 decoded.reason + "); compiling \"" + std::string(source.name) + "\" and replacing it";
        // A stale file is normal after a driver or shader change, so it is only noted, while a
        // damaged one is a warning.
        if (decoded.problem == ProgramFileProblem::stale) {
            log_.info(line);
        } else {
            log_.warning(line);
        }
        return 0;
    }
    // Errors a refused binary raises stay here, not in whatever GL call comes next.
    while (glGetError() != GL_NO_ERROR) {
    }
    const GLuint program = glCreateProgram();
    glProgramBinary(program, static_cast<GLenum>(decoded.binary->format), decoded.binary->bytes.data(),
                    static_cast<GLsizei>(decoded.binary->bytes.size()));
    while (glGetError() != GL_NO_ERROR) {
    }
    if (!linked(program)) {
        // The driver checks its own blob; one it no longer takes (an update with the same version) is rebuilt.
        glDeleteProgram(program);
        log_.info("shaders: the driver refused the stored binary of \"" + std::string(source.name) +
                  "\"; compiling it and replacing the file");
        return 0;
    }
    return program;
}

GlProgramCache::Pending GlProgramCache::start(const GlProgramSource& source) const {
    // Pending keeps a pointer to the source, not a copy, so the source must outlive it. In build()
    // it does, as both passes run while the caller's vector is alive.
    Pending pending{&source, compileStage(GL_VERTEX_SHADER, source.vertex),
                    compileStage(GL_FRAGMENT_SHADER, source.fragment), glCreateProgram()};
    glAttachShader(pending.program, pending.vertex);
    glAttachShader(pending.program, pending.fragment);
    // The hint takes effect at the next link, so it has to come before glLinkProgram.
    if (storing()) glProgramParameteri(pending.program, GL_PROGRAM_BINARY_RETRIEVABLE_HINT, GL_TRUE);
    // Linking a program whose stages failed only fails too; the stage's message is the one logged.
    glLinkProgram(pending.program);
    return pending;
}

GLuint GlProgramCache::finish(const Pending& pending, std::uint64_t key) {
    const std::string name(pending.source->name);
    std::string error = stageError(pending.vertex, "vertex");
    // Only the first failing stage is reported, the vertex stage before the fragment stage.
    if (error.empty()) error = stageError(pending.fragment, "fragment");
    // The stage messages have been read by now, so the shaders can go. A shader still attached
    // would only be marked for deletion, and a linked program runs without them.
    glDetachShader(pending.program, pending.vertex);
    glDetachShader(pending.program, pending.fragment);
    glDeleteShader(pending.vertex);
    glDeleteShader(pending.fragment);
    if (!error.empty()) {
        log_.error("shader \"" + name + "\" does not compile: " + error);
        glDeleteProgram(pending.program);
        return 0;
    }
    if (!linked(pending.program)) {
        char buffer[2048] = {};
        glGetProgramInfoLog(pending.program, sizeof buffer, nullptr, buffer);
        log_.error("shader \"" + name + "\" does not link: " + buffer);
        glDeleteProgram(pending.program);
        return 0;
    }
    if (storing()) store(pending.program, *pending.source, key);
    return pending.program;
}

void GlProgramCache::store(GLuint program, const GlProgramSource& source, std::uint64_t key) {
    GLint length = 0;
    glGetProgramiv(program, GL_PROGRAM_BINARY_LENGTH, &length);
    // A binary larger than half the file limit is not stored; the program still works but is
    // compiled again at the next start.
    if (length <= 0 || static_cast<std::size_t>(length) > kMaxProgramFileBytes / 2) return;
    ProgramBinary binary;
    binary.bytes.resize(static_cast<std::size_t>(length));
    GLenum format = 0;
    GLsizei written = 0;
    glGetProgramBinary(program, length, &written, &format, binary.bytes.data());
    if (written <= 0) return;
    // The driver may write fewer bytes than it announced. The surplus is cut off, so the file
    // holds exactly what glProgramBinary is given later.
    binary.bytes.resize(static_cast<std::size_t>(written));
    binary.format = format;
    const std::filesystem::path path = programFilePath(folder_, source.name);
    std::string why;
    // The write comes first in the condition, so it is tried for every program even after the
    // warning has been logged.
    if (!writeProgramFile(path, encodeProgramFile(key, binary), why) && !writeFailureLogged_) {
        // Once: a read-only cache only costs start-up time, every run.
        writeFailureLogged_ = true;
        log_.warning("shaders: cannot store " + path.string() + " (" + why + "); programs compile at every start");
    }
}

}  // namespace tl
