// The headless backend: no window, GPU or audio device; fixed frame time and screen size.
#pragma once

#include "platform/backend/backend.hpp"
#include "platform/backend/posix/posix_save_store.hpp"
#include "platform/backend/posix/spawn_link_opener.hpp"

namespace tl {

/// What the other backends would show or play is recorded by the engine (the
/// GUI's draw list, the silent audio backend), so tests assert on it; saves are
/// real files, as on the desktop.
class HeadlessBackend final : public Backend {
public:
    /// Screen of `width` × `height` pixels, frames of exactly 1/`framesPerSecond` s.
    /// Links the game opens are written to the log instead.
    HeadlessBackend(int width, int height, int framesPerSecond);

    const char* name() const override { return "headless"; }
    bool open(Engine& engine, std::ostream& err) override;
    void close() override {}
    /// Nothing happens on its own; scripts queue their input straight into the engine.
    bool pollEvents(Input&) override { return true; }
    float frameSeconds() override { return frameSeconds_; }
    int fixedFrameRate() const override { return framesPerSecond_; }
    void draw(Engine&) override {}
    void present(Engine&) override {}
    bool saveScreenshot(const std::string& path, std::string& error) override;
    std::unique_ptr<AudioBackend> openAudioDevice(Log&) override { return nullptr; }
    SaveStore& saveStore() override { return saves_; }
    LinkOpener& linkOpener() override { return links_; }

    int width() const { return width_; }
    int height() const { return height_; }

private:
    int width_;
    int height_;
    int framesPerSecond_;
    float frameSeconds_;
    struct LoggingLinkOpener final : LinkOpener {
        Log* log = nullptr;
        bool open(const std::string& link) override;
    };
    PosixSaveStore saves_;
    LoggingLinkOpener links_;
};

}  // namespace tl
