// The desktop backend: SDL events in, measured frame times, GL drawing from the render hook, swap.
#include "platform/backend/desktop/desktop_backend.hpp"

#include <cstdlib>
#include <future>
#include <ostream>

#include "platform/backend/desktop/heap_policy.hpp"
#include "platform/backend/gl/asset_paths.hpp"
#include "platform/backend/gl/gl_renderer.hpp"
#include "platform/backend/gl/ground_texture.hpp"
#include "platform/backend/gl/program_binary_file.hpp"
#include "platform/backend/gl/screenshot.hpp"
#include "platform/scene/engine.hpp"

#ifdef TIMBERLINE_HAVE_OPENAL
#include "platform/backend/openal/openal_audio_backend.hpp"
#endif

namespace tl {

// Made before the first scene starts building beside the window, so the heap policy holds for every thread.
DesktopBackend::DesktopBackend(const DesktopConfig& config) : config_(config) { keepFreedMemoryReturned(); }

DesktopBackend::~DesktopBackend() { close(); }

void DesktopBackend::prepareAlone() {
    // A display that does not connect is reported by prepare(), after the scene's own errors.
    if (!prepared_) window_.startVideo();
}

bool DesktopBackend::prepare(std::ostream& err) {
    if (prepared_) return true;
    WindowSettings settings;
    settings.width = config_.width;
    settings.height = config_.height;
    settings.fullscreen = config_.fullscreen;
    settings.vsync = config_.vsync;
    cacheFolder_ = desktopCacheFolder([](const char* name) -> const char* { return std::getenv(name); });
    assetRoot_ = findAssetRoot();
    // Without a display no window opens: nothing else starts, so the refusal stays one line.
    if (missingDisplayReason().empty()) {
        // The sound device, the ground's detail texture and the pictures, one after another on
        // one worker while the driver sets the window up: together they take less than the
        // window does, and one thread made here (not ten) leaves the window's set-up more of
        // a busy machine.
        std::vector<std::packaged_task<void()>> work;
#ifdef TIMBERLINE_HAVE_OPENAL
        OpenAlAudioBackend::quietDriverMessages();
        if (!audio_.valid()) audio_ = queue(work, &OpenAlAudioBackend::open);
#endif
        groundTexture_ = queue(work, [] { return makeGroundTexture(kGroundTextureSize); });
        decodeFirstFramePictures(work);
        preparing_ = std::async(std::launch::async, [work = std::move(work)]() mutable {
            for (auto& task : work) task();
        });
    }
    prepared_ = window_.open(settings, err);
    return prepared_;
}

bool DesktopBackend::open(Engine& engine, std::ostream& err) {
    if (!prepare(err)) return false;
    engine.log().info("desktop: " + std::to_string(window_.drawableWidth()) + "x" +
                      std::to_string(window_.drawableHeight()) + " on " + window_.rendererName());

    if (assetRoot_.empty()) {
        engine.log().warning("desktop: no assets folder next to the program; pictures draw as plain rectangles");
    }
    renderer_ = std::make_unique<GlRenderer>(engine, assetRoot_, cacheFolder_);
    for (auto& [picture, decoded] : pictures_) {
        renderer_->textures().adoptDecode(picture.name, picture.detail, std::move(decoded));
    }
    pictures_.clear();
    // get() waits for the texture task and empties the future, so it works once per prepare().
    // Without a valid future the renderer is given an empty texture.
    if (!renderer_->init(groundTexture_.valid() ? groundTexture_.get() : std::vector<unsigned char>{})) {
        err << "timberline: cannot draw: the OpenGL shaders do not build on " << window_.rendererName()
            << " (see the log above)\n";
        // Comes after the message, which still asks the window for its renderer name. It also
        // clears prepared_, so a later open() starts over with a new window.
        close();
        return false;
    }
    engine.input().setScreenSize(window_.drawableWidth(), window_.drawableHeight());
    frequency_ = SDL_GetPerformanceFrequency();
    // Makes the first frame after opening report 0 seconds, so the time spent loading does not
    // count as game time.
    firstFrame_ = true;
    return true;
}

void DesktopBackend::close() {
    // The renderer's GL objects go before the context that holds them.
    renderer_.reset();
    gamepads_.close();
    padsLookedFor_ = false;
    window_.close();
    if (audioClosing_.valid()) audioClosing_.get();
    prepared_ = false;
    pictures_.clear();
    // What was made for a window that did not open, or a device nobody asked for, goes with it.
    if (preparing_.valid()) preparing_.get();
    if (groundTexture_.valid()) groundTexture_ = {};
    if (audio_.valid()) audio_ = {};
}

bool DesktopBackend::pollEvents(Input& input) {
    // Controllers from the second frame on: finding them asks the system for its devices, which
    // the first picture need not wait for, and the pads found arrive as events right away.
    // Without the subsystem the game plays on by mouse and keys alone.
    if (firstFrameRecorded_ && !padsLookedFor_) {
        padsLookedFor_ = true;
        gamepads_.open();
    }
    bool open = true;
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        if (gamepads_.handle(event)) continue;
        switch (input_.handle(event, window_, input)) {
            case WindowRequest::quit: open = false; break;
            case WindowRequest::toggleFullscreen: window_.toggleFullscreen(); break;
            case WindowRequest::resized: window_.refreshSize(); break;
            case WindowRequest::none: break;
        }
    }
    input.setScreenSize(window_.drawableWidth(), window_.drawableHeight());
    input.setGamepad(gamepads_.state());
    return open;
}

float DesktopBackend::frameSeconds() {
    const Uint64 now = SDL_GetPerformanceCounter();
    // The counters are subtracted as integers and divided as doubles, so a large counter value
    // costs no precision: 16000 ticks at 1000000 a second give 0.016.
    const float seconds =
        firstFrame_ ? 0.0f : static_cast<float>(static_cast<double>(now - frameStart_) / static_cast<double>(frequency_));
    firstFrame_ = false;
    frameStart_ = now;
    return seconds;
}

void DesktopBackend::draw(Engine&) {
    if (renderer_) renderer_->render(window_.drawableWidth(), window_.drawableHeight());
}

void DesktopBackend::present(Engine& engine) {
    if (!renderer_) return;
    if (config_.keepFrames) {
        lastFrameWidth_ = window_.drawableWidth();
        lastFrameHeight_ = window_.drawableHeight();
        // Read before the swap, since the back buffer's content is undefined after it.
        lastFrame_ = readFramebuffer(lastFrameWidth_, lastFrameHeight_);
    }
    window_.swap();
    if (!firstFrameRecorded_) recordFirstFramePictures();
    // Games may ask for a frame rate; where vsync does not hold frames back (a virtual display) this does.
    if (const int target = engine.app().targetFrameRate(); target > 0) {
        const double spent =
            static_cast<double>(SDL_GetPerformanceCounter() - frameStart_) / static_cast<double>(frequency_);
        // frameStart_ was set by frameSeconds(), so the whole frame's work counts: at a target of
        // 50 with 12 ms spent, 8 ms are left to wait.
        const double wait = 1.0 / target - spent;
        // SDL_Delay takes whole milliseconds and the cast rounds down, so 8.7 ms waits for 8 and
        // anything up to 1 ms is skipped.
        if (wait > 0.001) SDL_Delay(static_cast<Uint32>(wait * 1000.0));
    }
}

void DesktopBackend::decodeFirstFramePictures(std::vector<std::packaged_task<void()>>& work) {
    pictures_.clear();
    expectedPictures_.clear();
    firstFrameRecorded_ = false;
    if (cacheFolder_.empty() || assetRoot_.empty() || config_.firstScene.empty()) return;
    std::string why;
    const auto file = readProgramFile(pictureListPath(cacheFolder_, config_.firstScene), why);
    if (!file) return;
    expectedPictures_ = parsePictureList(std::string_view(reinterpret_cast<const char*>(file->data()), file->size()));
    for (const PictureUse& picture : expectedPictures_) {
        const std::filesystem::path png = TextureCache::pictureFile(assetRoot_, picture.name);
        if (png.empty() || pictures_.size() >= TextureCache::kMaxDecodesAhead) continue;
        pictures_.emplace_back(picture, queue(work, [png, detail = picture.detail] { return TextureCache::decode(png, detail); }));
    }
}

void DesktopBackend::recordFirstFramePictures() {
    firstFrameRecorded_ = true;
    TextureCache& textures = renderer_->textures();
    // Guessed pictures the first frame did not draw go now, not at some later frame.
    textures.dropPendingDecodes();
    std::vector<PictureUse> drawn = textures.takeUploads();
    // Cut to the limit parsePictureList() reads up to; a longer list would never equal the stored
    // one and would be written again at each start.
    if (drawn.size() > kMaxFirstFramePictures) drawn.resize(kMaxFirstFramePictures);
    if (cacheFolder_.empty() || config_.firstScene.empty() || drawn == expectedPictures_) return;
    const std::string text = formatPictureList(drawn);
    std::string why;
    // A list that cannot be written only costs the next start a little time.
    writeProgramFile(pictureListPath(cacheFolder_, config_.firstScene),
                     std::vector<unsigned char>(text.begin(), text.end()), why);
}

bool DesktopBackend::saveScreenshot(const std::string& path, std::string& error) {
    if (!config_.keepFrames) {
        error = "the window was opened without keeping its frames";
        return false;
    }
    // Stays empty until present() has run with a renderer, so a screenshot asked for too early
    // ends here.
    if (lastFrame_.empty()) {
        error = "no frame was drawn";
        return false;
    }
    return writePng(path, lastFrame_, lastFrameWidth_, lastFrameHeight_, error);
}

std::unique_ptr<AudioBackend> DesktopBackend::openAudioDevice(Log& log) {
#ifdef TIMBERLINE_HAVE_OPENAL
    if (!audio_.valid()) OpenAlAudioBackend::quietDriverMessages();
    return OpenAlAudioBackend::orSilent(audio_.valid() ? audio_.get() : OpenAlAudioBackend::open(), log);
#else
    log.info("desktop: built without OpenAL; the game runs silent");
    return nullptr;
#endif
}

void DesktopBackend::closeAudioDevice(std::unique_ptr<AudioBackend> device) {
    if (!device) return;
    if (audioClosing_.valid()) audioClosing_.get();
    audioClosing_ = std::async(std::launch::async, [closing = std::move(device)]() mutable { closing.reset(); });
}

int DesktopBackend::drawCalls() const { return renderer_ ? renderer_->drawCalls() : 0; }

}  // namespace tl
