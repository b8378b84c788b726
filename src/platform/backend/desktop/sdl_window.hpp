// The game window: an SDL2 window with an OpenGL 3.3 core context, vsync and a fullscreen toggle.
#pragma once

#include <SDL.h>

#include <iosfwd>
#include <string>

namespace tl {

struct WindowSettings {
    int width = 1024;
    int height = 768;
    bool fullscreen = false;
    bool vsync = true;
    std::string title = "Timberline";
};

class SdlWindow {
public:
    SdlWindow() = default;
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;
    ~SdlWindow();

    /// Connects to the display (SDL's video subsystem). open() does it when nobody has; done
    /// alone, before the game starts threads, it costs less: the display's locale files are
    /// read through stdio a character at a time, and each read takes a lock once a second
    /// thread exists. False, with the reason kept for open(), when it fails.
    bool startVideo();
    /// Opens the window and makes its GL context current. On failure writes one
    /// line to `err` saying why (no display, no GL 3.3) and returns false.
    bool open(const WindowSettings& settings, std::ostream& err);
    void close();

    /// Size in pixels of what GL draws into; differs from the window size on high-DPI screens.
    int drawableWidth() const { return drawableWidth_; }
    int drawableHeight() const { return drawableHeight_; }
    /// Pixels per window unit along x and y, for turning mouse positions into drawable pixels.
    float pixelScaleX() const { return pixelScaleX_; }
    float pixelScaleY() const { return pixelScaleY_; }
    /// Reads the sizes again after a resize or a fullscreen switch.
    void refreshSize();

    void toggleFullscreen();
    void setFullscreen(bool fullscreen) {
        if (fullscreen != fullscreen_) toggleFullscreen();
    }
    bool fullscreen() const { return fullscreen_; }
    void swap();

    SDL_Window* handle() const { return window_; }
    /// The GL renderer's name, for logs ("llvmpipe …" under software rendering).
    std::string rendererName() const;

private:
    SDL_Window* window_ = nullptr;
    SDL_GLContext context_ = nullptr;
    bool videoStarted_ = false;
    std::string videoError_;
    bool fullscreen_ = false;
    int drawableWidth_ = 0;
    int drawableHeight_ = 0;
    float pixelScaleX_ = 1.0f;
    float pixelScaleY_ = 1.0f;
};

/// Why no window can open here, or empty when a display is there to try: SDL's
/// X11 and Wayland drivers need DISPLAY or WAYLAND_DISPLAY, unless SDL_VIDEODRIVER picks another.
std::string missingDisplayReason();

}  // namespace tl
