// Window and GL context creation with SDL2; errors become one readable line.
#include "platform/backend/desktop/sdl_window.hpp"

#include <epoxy/gl.h>

#include <cstdlib>
#include <ostream>

namespace tl {

namespace {

// Brings up SDL video, then a window, then a GL context, and takes them down in the reverse order.
// Opening starts video itself unless an earlier call did, and the reason kept from a failed start
// goes into the one line written to the error stream. Opening and toggling fullscreen both end in
// the same size reading, so the drawable size and the pixel scales change together.
bool envSet(const char* name) {
    const char* value = std::getenv(name);
    return value && *value;
}

}  // namespace

std::string missingDisplayReason() {
    // One variable is enough, and one set to an empty string counts as unset. Whether the display
    // really answers is left for SDL_InitSubSystem to find out.
    if (envSet("SDL_VIDEODRIVER") || envSet("DISPLAY") || envSet("WAYLAND_DISPLAY")) return {};
    return "no display (DISPLAY is not set)";
}

SdlWindow::~SdlWindow() { close(); }

bool SdlWindow::startVideo() {
    // SDL counts how often a subsystem is started, and close() gives back one start, so a repeated
    // call must not take another.
    if (videoStarted_) return true;
    videoError_ = missingDisplayReason();
    if (!videoError_.empty()) return false;
    // Touch and mouse arrive as separate events; neither should be faked from the other.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        videoError_ = SDL_GetError();
        return false;
    }
    videoStarted_ = true;
    return true;
}

bool SdlWindow::open(const WindowSettings& settings, std::ostream& err) {
    const auto fail = [&err](const std::string& why) {
        err << "timberline: cannot open a window: " << why << "; use --headless to run without one\n";
        return false;
    };
    if (!startVideo()) return fail(videoError_);

    // SDL uses these attributes while it creates the window and the context, so they have to be
    // set before both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_FLAGS, SDL_GL_CONTEXT_FORWARD_COMPATIBLE_FLAG);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);

    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (settings.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    window_ = SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, settings.width,
                               settings.height, flags);
    if (!window_) return fail(SDL_GetError());
    fullscreen_ = settings.fullscreen;

    context_ = SDL_GL_CreateContext(window_);
    // From here on a failure leaves the window, and perhaps a context, in the members; close()
    // frees them, at the latest from the destructor.
    if (!context_) return fail(std::string("no OpenGL 3.3 core context: ") + SDL_GetError());
    SDL_GL_MakeCurrent(window_, context_);
    // epoxy reports ten times the major version plus the minor, so 3.3 is 33. It asks the current
    // context, hence the SDL_GL_MakeCurrent before it.
    if (epoxy_gl_version() < 33) return fail("the OpenGL driver offers less than version 3.3");
    // Adaptive vsync first, so a late frame tears instead of waiting a whole refresh.
    if (settings.vsync) {
        if (SDL_GL_SetSwapInterval(-1) != 0) SDL_GL_SetSwapInterval(1);
    } else {
        SDL_GL_SetSwapInterval(0);
    }
    refreshSize();
    return true;
}

void SdlWindow::close() {
    // The context goes before the window it was made for. Each handle is cleared once freed, so
    // the destructor may run after an explicit close().
    if (context_) SDL_GL_DeleteContext(context_);
    context_ = nullptr;
    if (window_) SDL_DestroyWindow(window_);
    window_ = nullptr;
    if (videoStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    videoStarted_ = false;
    videoError_.clear();
}

void SdlWindow::refreshSize() {
    if (!window_) return;
    int windowWidth = 0;
    int windowHeight = 0;
    SDL_GetWindowSize(window_, &windowWidth, &windowHeight);
    SDL_GL_GetDrawableSize(window_, &drawableWidth_, &drawableHeight_);
    // A window 1024 units wide with 2048 drawable pixels gives 2.0, so a mouse x of 300 lands on
    // pixel 600. A width of zero gives 1.0 instead of a division by zero.
    pixelScaleX_ = windowWidth > 0 ? static_cast<float>(drawableWidth_) / static_cast<float>(windowWidth) : 1.0f;
    pixelScaleY_ = windowHeight > 0 ? static_cast<float>(drawableHeight_) / static_cast<float>(windowHeight) : 1.0f;
}

void SdlWindow::toggleFullscreen() {
    if (!window_) return;
    fullscreen_ = !fullscreen_;
    SDL_SetWindowFullscreen(window_, fullscreen_ ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    refreshSize();
}

void SdlWindow::swap() {
    if (window_) SDL_GL_SwapWindow(window_);
}

std::string SdlWindow::rendererName() const {
    // glGetString answers null when it fails, and a std::string must not be built from null.
    const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    return name ? name : "unknown";
}

}  // namespace tl
