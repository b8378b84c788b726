// The desktop backend: an SDL2 window with OpenGL 3.3 and OpenAL sound, driven in real time.
#pragma once

#include <SDL.h>

#include <filesystem>
#include <future>
#include <memory>
#include <string>
#include <vector>

#include "platform/backend/backend.hpp"
#include "platform/backend/gl/first_frame_pictures.hpp"
#include "platform/backend/desktop/sdl_gamepads.hpp"
#include "platform/backend/desktop/sdl_input.hpp"
#include "platform/backend/desktop/sdl_window.hpp"
#include "platform/backend/gl/texture_cache.hpp"
#include "platform/backend/posix/posix_save_store.hpp"
#include "platform/backend/posix/spawn_link_opener.hpp"

namespace tl {

class GlRenderer;

struct DesktopConfig {
    int width = 1024;
    int height = 768;
    bool fullscreen = false;
    /// Off only for measuring how fast frames can be drawn.
    bool vsync = true;
    /// Keep a copy of every presented frame, so saveScreenshot() can write the
    /// last one; costs a read-back per frame, so only screenshot runs ask for it.
    bool keepFrames = false;
    /// What the run starts on ("Newmenu", a scene or a mission): the pictures its
    /// first frame drew last time decode while the window opens.
    std::string firstScene;
};

/// Frames take the real time they take. Mouse and fingers become touches, F11
/// toggles fullscreen, closing the window ends the run. Without a sound device
/// (or built without OpenAL) the game runs silent.
class DesktopBackend final : public Backend {
public:
    explicit DesktopBackend(const DesktopConfig& config);
    ~DesktopBackend() override;
    DesktopBackend(const DesktopBackend&) = delete;
    DesktopBackend& operator=(const DesktopBackend&) = delete;

    const char* name() const override { return "desktop"; }
    /// The window, its GL driver (tens of milliseconds on a software one) and the sound device.
    bool preparesAhead() const override { return true; }
    void prepareAlone() override;
    bool prepare(std::ostream& err) override;
    /// Fails with one line on `err` when no window can open (no display, no
    /// OpenGL 3.3) or the shaders do not build.
    bool open(Engine& engine, std::ostream& err) override;
    void close() override;
    bool pollEvents(Input& input) override;
    float frameSeconds() override;
    int fixedFrameRate() const override { return 0; }
    void draw(Engine& engine) override;
    void present(Engine& engine) override;
    bool saveScreenshot(const std::string& path, std::string& error) override;
    std::unique_ptr<AudioBackend> openAudioDevice(Log& log) override;
    /// Closes beside the window: a mixer finishing its period takes milliseconds to let go.
    void closeAudioDevice(std::unique_ptr<AudioBackend> device) override;
    void setFullscreen(bool fullscreen) override { window_.setFullscreen(fullscreen); }
    bool fullscreen() const override { return window_.fullscreen(); }
    SaveStore& saveStore() override { return saves_; }
    LinkOpener& linkOpener() override { return links_; }

    /// Draw calls of the last frame, for benchmarks.
    int drawCalls() const;

private:
    DesktopConfig config_;
    SdlWindow window_;
    SdlInput input_;
    SdlGamepads gamepads_;
    std::unique_ptr<GlRenderer> renderer_;
    PosixSaveStore saves_;
    SpawnLinkOpener links_;
    /// Queues for `work` the decodes of the pictures the last start's first frame drew.
    void decodeFirstFramePictures(std::vector<std::packaged_task<void()>>& work);
    /// Adds `make` to `work`; the future holds what it makes once the worker has run it.
    template <typename Make>
    static auto queue(std::vector<std::packaged_task<void()>>& work, Make make) {
        auto task = std::make_shared<std::packaged_task<decltype(make())()>>(std::move(make));
        auto result = task->get_future();
        work.emplace_back([task] { (*task)(); });
        return result;
    }
    /// Keeps the list of the pictures the first frame drew, for the next start.
    void recordFirstFramePictures();

    bool prepared_ = false;
    std::filesystem::path cacheFolder_;
    std::filesystem::path assetRoot_;
    std::vector<PictureUse> expectedPictures_;
    std::vector<std::pair<PictureUse, std::future<TextureCache::Decoded>>> pictures_;
    bool firstFrameRecorded_ = false;
    bool padsLookedFor_ = false;
    /// Made beside the window: the ground's detail texture and the sound device (empty without sound).
    std::future<std::vector<unsigned char>> groundTexture_;
    std::future<std::unique_ptr<AudioBackend>> audio_;
    std::future<void> audioClosing_;
    /// The worker that makes the above and the pictures while the window opens.
    std::future<void> preparing_;
    Uint64 frequency_ = 1;
    Uint64 frameStart_ = 0;
    bool firstFrame_ = true;
    /// The last presented picture (RGB, rows top first), when config_.keepFrames.
    std::vector<unsigned char> lastFrame_;
    int lastFrameWidth_ = 0;
    int lastFrameHeight_ = 0;
};

}  // namespace tl
