// The platform's floor for start-up and memory: a bare SDL2 window with an OpenGL 3.3 core
// context, opened as the game opens its window, cleared once and presented, then closed.
// The game's start to its first drawn menu frame and its peak memory are measured against it.
// `--triangle` also draws one flat triangle with the smallest shader pair, and `--sound` opens
// the default sound device as the game does: what any program that draws and sounds pays for
// the driver and the sound library, shown beside the game's peak memory.
#include <SDL.h>
#include <epoxy/gl.h>
#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <utility>

namespace {

struct FloorOptions {
    int width = 1024;  // the game's default window
    int height = 768;
    bool triangle = false;
    bool sound = false;
};

/// `--size WxH` as the game takes it, `--triangle`, `--sound`.
bool parseOptions(int argc, char** argv, FloorOptions& options) {
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--size") == 0 && i + 1 < argc) {
            if (std::sscanf(argv[++i], "%dx%d", &options.width, &options.height) == 2 && options.width > 0 &&
                options.height > 0) {
                continue;
            }
        } else if (std::strcmp(argv[i], "--triangle") == 0) {
            options.triangle = true;
            continue;
        } else if (std::strcmp(argv[i], "--sound") == 0) {
            options.sound = true;
            continue;
        }
        std::fprintf(stderr, "usage: startup_floor [--size WxH] [--triangle] [--sound]\n");
        return false;
    }
    return true;
}

/// The default sound device with one context, through OpenAL Soft as the game opens it. The
/// library is loaded only when asked for, so the bare floor starts as before.
class SoundDevice {
public:
    bool open() {
        library_ = dlopen("libopenal.so.1", RTLD_NOW | RTLD_LOCAL);
        if (!library_) return fail("OpenAL Soft (libopenal.so.1) is not installed");
        openDevice_ = reinterpret_cast<void* (*)(const char*)>(dlsym(library_, "alcOpenDevice"));
        createContext_ = reinterpret_cast<void* (*)(void*, const int*)>(dlsym(library_, "alcCreateContext"));
        makeCurrent_ = reinterpret_cast<char (*)(void*)>(dlsym(library_, "alcMakeContextCurrent"));
        destroyContext_ = reinterpret_cast<void (*)(void*)>(dlsym(library_, "alcDestroyContext"));
        closeDevice_ = reinterpret_cast<char (*)(void*)>(dlsym(library_, "alcCloseDevice"));
        if (!openDevice_ || !createContext_ || !makeCurrent_ || !destroyContext_ || !closeDevice_) {
            return fail("the OpenAL library lacks its device functions");
        }
        device_ = openDevice_(nullptr);
        if (!device_) return fail("no sound device opens");
        context_ = createContext_(device_, nullptr);
        if (!context_) return fail("the sound device gives no context");
        makeCurrent_(context_);
        return true;
    }
    void close() {
        if (context_) {
            makeCurrent_(nullptr);
            destroyContext_(context_);
        }
        if (device_) closeDevice_(device_);
        context_ = device_ = nullptr;
    }
    const char* error() const { return error_; }

private:
    bool fail(const char* why) {
        error_ = why;
        return false;
    }
    void* library_ = nullptr;
    void* device_ = nullptr;
    void* context_ = nullptr;
    void* (*openDevice_)(const char*) = nullptr;
    void* (*createContext_)(void*, const int*) = nullptr;
    char (*makeCurrent_)(void*) = nullptr;
    void (*destroyContext_)(void*) = nullptr;
    char (*closeDevice_)(void*) = nullptr;
    const char* error_ = "";
};

/// One triangle in a colour interpolated from its corners: a vertex and a fragment shader as
/// small as they come, so the driver does the least it does for any draw.
void drawTriangle() {
    const char* vertex =
        "#version 330 core\nout vec4 shade;\nvoid main() {\n"
        "    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));\n"
        "    shade = vec4(p, 0.5, 1.0);\n    gl_Position = vec4(p * 2.0 - 1.0, 0.0, 1.0);\n}\n";
    const char* fragment = "#version 330 core\nin vec4 shade;\nout vec4 color;\nvoid main() { color = shade; }\n";
    const GLuint program = glCreateProgram();
    for (const auto& [type, source] : {std::pair{GL_VERTEX_SHADER, vertex}, std::pair{GL_FRAGMENT_SHADER, fragment}}) {
        const GLuint shader = glCreateShader(type);
        glShaderSource(shader, 1, &source, nullptr);
        glCompileShader(shader);
        glAttachShader(program, shader);
        glDeleteShader(shader);
    }
    glLinkProgram(program);
    glUseProgram(program);
    GLuint vertexArray = 0;
    glGenVertexArrays(1, &vertexArray);
    glBindVertexArray(vertexArray);
    glDrawArrays(GL_TRIANGLES, 0, 3);
}

}  // namespace

int main(int argc, char** argv) {
    FloorOptions options;
    if (!parseOptions(argc, argv, options)) return 2;
    const int width = options.width;
    const int height = options.height;
    // The same window and context the game asks for, so the two differ only in what the game adds.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        std::fprintf(stderr, "startup_floor: %s\n", SDL_GetError());
        return 1;
    }
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_FLAGS, SDL_GL_CONTEXT_FORWARD_COMPATIBLE_FLAG);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_Window* window =
        SDL_CreateWindow("startup floor", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                         SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    SDL_GLContext context = window ? SDL_GL_CreateContext(window) : nullptr;
    if (!context) {
        std::fprintf(stderr, "startup_floor: %s\n", SDL_GetError());
        SDL_Quit();
        return 1;
    }
    SDL_GL_MakeCurrent(window, context);
    if (SDL_GL_SetSwapInterval(-1) != 0) SDL_GL_SetSwapInterval(1);
    glClearColor(0.45f, 0.6f, 0.8f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    if (options.triangle) drawTriangle();
    SoundDevice sound;
    if (options.sound && !sound.open()) std::fprintf(stderr, "startup_floor: --sound: %s\n", sound.error());
    SDL_GL_SwapWindow(window);
    sound.close();
    SDL_GL_DeleteContext(context);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
