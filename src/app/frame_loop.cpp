// Frames over the backend contract; a fixed-rate backend counts frames, a real-time one adds up their lengths.
#include "app/frame_loop.hpp"

#include <algorithm>
#include <cmath>

#include "platform/audio/audio_system.hpp"
#include "platform/settings/settings.hpp"

namespace tl {

FrameLoop::FrameLoop(Backend& backend, Engine& engine) : backend_(backend), engine_(engine) {
    engine_.prefs().setStore(backend_.saveStore());
    engine_.system<Settings>().setStore(backend_.saveStore());
    engine_.app().setLinkOpener(backend_.linkOpener());
}

FrameLoop::~FrameLoop() { stop(); }

bool FrameLoop::start(std::ostream& err) {
    if (!backend_.open(engine_, err)) return false;
    started_ = true;
    if (auto device = backend_.openAudioDevice(engine_.log())) engine_.system<AudioSystem>().setBackend(std::move(device));
    // Drawing happens inside the frame, where the frame order puts it: after
    // the GUI pass, before end-of-frame destroys and scene loads.
    engine_.setRenderHook([this](Engine& engine) { backend_.draw(engine); });
    // --fullscreen opens the window fullscreen whatever the settings say; the setting only adds to it.
    const Settings& settings = engine_.system<Settings>();
    if (settings.values().fullscreen) backend_.setFullscreen(true);
    fullscreenSetting_ = settings.values().fullscreen;
    fullscreenWindow_ = backend_.fullscreen();
    mirrorSettings();
    return true;
}

// The services that keep a copy of a setting hear of a change before the next frame.
void FrameLoop::mirrorSettings() {
    Settings& settings = engine_.system<Settings>();
    if (settings.revision() != settingsSeen_) {
        settingsSeen_ = settings.revision();
        const SettingsValues& v = settings.values();
        engine_.system<AudioSystem>().setVolumes(v.masterVolume, v.effectsVolume, v.musicVolume, v.ambienceVolume);
        if (v.fullscreen != fullscreenSetting_) {
            backend_.setFullscreen(v.fullscreen);
            fullscreenSetting_ = v.fullscreen;
            fullscreenWindow_ = backend_.fullscreen();
        }
    }
    // The player's own fullscreen key becomes the setting, so the next start opens the same way.
    if (const bool now = backend_.fullscreen(); now != fullscreenWindow_) {
        fullscreenWindow_ = now;
        fullscreenSetting_ = now;
        settings.change([now](SettingsValues& v) { v.fullscreen = now; });
        settingsSeen_ = settings.revision();
    }
}

void FrameLoop::stop() {
    if (!started_) return;
    started_ = false;
    engine_.setRenderHook({});
    backend_.close();
}

bool FrameLoop::beginFrame() {
    if (over()) return false;
    if (!backend_.pollEvents(engine_.input())) {
        closed_ = true;
        return false;
    }
    return true;
}

void FrameLoop::runFrame(float seconds) {
    engine_.frame(seconds);
    backend_.present(engine_);
    mirrorSettings();
    ++framesRun_;
}

bool FrameLoop::frame() {
    if (!beginFrame()) return false;
    runFrame(backend_.frameSeconds());
    return !over();
}

void FrameLoop::frames(long count) {
    for (long i = 0; i < count && frame(); ++i) {
    }
}

void FrameLoop::runFor(double seconds, bool atLeastOne, const std::function<void(float)>& beforeEach) {
    if (const int rate = backend_.fixedFrameRate(); rate > 0) {
        long count = seconds > 0.0 ? std::max(1L, std::lround(seconds * rate)) : 0;
        if (atLeastOne) count = std::max(1L, count);
        for (long i = 1; i <= count && beginFrame(); ++i) {
            const float length = backend_.frameSeconds();
            if (beforeEach) beforeEach(static_cast<float>(i) / static_cast<float>(count));
            runFrame(length);
        }
        return;
    }
    // Real time: a frame's share is known once the backend has measured its length.
    double elapsed = 0.0;
    bool ranOne = false;
    while ((elapsed < seconds || (atLeastOne && !ranOne)) && beginFrame()) {
        const float length = backend_.frameSeconds();
        elapsed += length;
        if (beforeEach) beforeEach(seconds > 0.0 ? static_cast<float>(std::min(1.0, elapsed / seconds)) : 1.0f);
        runFrame(length);
        ranOne = true;
    }
}

void FrameLoop::runUntilOver() {
    while (frame()) {
    }
}

}  // namespace tl
