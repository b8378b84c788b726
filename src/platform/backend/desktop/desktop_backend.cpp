// The real-time loop of the desktop build: events in, engine frame, render, swap.
#include "platform/backend/desktop/desktop_backend.hpp"

#include <SDL.h>

#include <memory>
#include <ostream>

#include "platform/backend/desktop/asset_paths.hpp"
#include "platform/backend/desktop/gl_renderer.hpp"
#include "platform/backend/desktop/screenshot.hpp"
#include "platform/backend/desktop/sdl_input.hpp"
#include "platform/backend/desktop/sdl_window.hpp"
#include "platform/scene/engine.hpp"

#ifdef TIMBERLINE_HAVE_OPENAL
#include "platform/audio/audio_system.hpp"
#include "platform/backend/desktop/openal_audio_backend.hpp"
#endif

namespace tl {

namespace {

bool timeIsUp(const DesktopConfig& config, long frames, double seconds) {
    if (config.frames && frames >= *config.frames) return true;
    return config.seconds && seconds >= *config.seconds;
}

}  // namespace

int runDesktop(Engine& engine, const DesktopConfig& config, std::ostream& err) {
    SdlWindow window;
    WindowSettings settings;
    settings.width = config.width;
    settings.height = config.height;
    settings.fullscreen = config.fullscreen;
    settings.vsync = config.vsync;
    if (!window.open(settings, err)) return 1;
    engine.log().info("desktop: " + std::to_string(window.drawableWidth()) + "x" +
                      std::to_string(window.drawableHeight()) + " on " + window.rendererName());

#ifdef TIMBERLINE_HAVE_OPENAL
    engine.system<AudioSystem>().setBackend(OpenAlAudioBackend::create(engine.log()));
#else
    engine.log().info("desktop: built without OpenAL; the game runs silent");
#endif

    const std::filesystem::path assets = findAssetRoot();
    if (assets.empty()) engine.log().warning("desktop: no assets folder next to the program; pictures draw as plain rectangles");
    auto renderer = std::make_unique<GlRenderer>(engine, assets);
    if (!renderer->init()) {
        err << "timberline: cannot draw: the OpenGL shaders do not build on " << window.rendererName()
            << " (see the log above)\n";
        return 1;
    }

    SdlInput input;
    engine.input().setScreenSize(window.drawableWidth(), window.drawableHeight());
    const Uint64 frequency = SDL_GetPerformanceFrequency();
    const Uint64 start = SDL_GetPerformanceCounter();
    Uint64 last = start;
    long frames = 0;
    bool running = !timeIsUp(config, 0, 0.0);
    // A run asked for zero frames still shows one, so a screenshot has something in it.
    if (!running && !config.screenshotPath.empty()) running = true;
    while (running) {
        SDL_Event event;
        while (SDL_PollEvent(&event)) {
            switch (input.handle(event, window, engine.input())) {
                case WindowRequest::quit: running = false; break;
                case WindowRequest::toggleFullscreen: window.toggleFullscreen(); break;
                case WindowRequest::resized: window.refreshSize(); break;
                case WindowRequest::none: break;
            }
        }
        engine.input().setScreenSize(window.drawableWidth(), window.drawableHeight());

        const Uint64 now = SDL_GetPerformanceCounter();
        const float delta = frames == 0 ? 0.0f : static_cast<float>(static_cast<double>(now - last) / static_cast<double>(frequency));
        last = now;
        engine.frame(delta);
        renderer->render(window.drawableWidth(), window.drawableHeight());
        ++frames;

        const double elapsed = static_cast<double>(SDL_GetPerformanceCounter() - start) / static_cast<double>(frequency);
        const bool lastFrame = !running || engine.app().quitRequested() || timeIsUp(config, frames, elapsed);
        if (lastFrame) running = false;
        if (lastFrame && !config.screenshotPath.empty()) {
            std::string error;
            const auto pixels = readFramebuffer(window.drawableWidth(), window.drawableHeight());
            if (!writePng(config.screenshotPath, pixels, window.drawableWidth(), window.drawableHeight(), error)) {
                err << "timberline: --screenshot: cannot write \"" << config.screenshotPath << "\": " << error << "\n";
                renderer.reset();
                return 1;
            }
        }
        window.swap();
        // Games may ask for a frame rate; where vsync does not hold frames back (a virtual display) this does.
        if (const int target = engine.app().targetFrameRate(); running && target > 0) {
            const double spent = static_cast<double>(SDL_GetPerformanceCounter() - now) / static_cast<double>(frequency);
            const double wait = 1.0 / target - spent;
            if (wait > 0.001) SDL_Delay(static_cast<Uint32>(wait * 1000.0));
        }
    }
    renderer.reset();
    return 0;
}

}  // namespace tl
