// Frames over the backend contract; a fixed-rate backend counts frames, a real-time one adds up their lengths.
#include "app/frame_loop.hpp"

#include <algorithm>
#include <cmath>

#include "app/replay_recorder.hpp"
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
    if (auto device = backend_.openAudioDevice(engine_.log())) {
        engine_.system<AudioSystem>().setBackend(std::move(device));
        audioDevice_ = true;
    }
    // Drawing happens inside the frame, where the frame order puts it: after
    // the GUI pass, before end-of-frame destroys and scene loads.
    engine_.setRenderHook([this](Engine& engine) {
        if (!drawing_) return;
        drawCaption(false);
        backend_.draw(engine);
    });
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
    // The device goes back to the backend that opened it, which may close it beside the window.
    if (audioDevice_) backend_.closeAudioDevice(engine_.system<AudioSystem>().takeBackend());
    audioDevice_ = false;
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
    if (backend_.fixedFrameRate() <= 0) {
        unroundedSeconds_ += seconds;
        const double milliseconds = std::max(0.0, std::floor(unroundedSeconds_ * 1000.0 + 0.5));
        seconds = static_cast<float>(milliseconds / 1000.0);
        unroundedSeconds_ -= milliseconds / 1000.0;
    }
    if (recorder_) recorder_->beforeFrame(seconds);
    engine_.frame(seconds);
    if (recorder_) recorder_->afterFrame();
    backend_.present(engine_);
    mirrorSettings();
    ++framesRun_;
    if (engine_.app().takeReplayRequest() && onReplayRequest_) onReplayRequest_();
}

bool FrameLoop::replayFrame(float seconds, Input& controls, bool show) {
    if (!backend_.pollEvents(controls)) {
        closed_ = true;
        return false;
    }
    drawing_ = show;
    engine_.frame(seconds);
    drawing_ = true;
    if (show) backend_.present(engine_);
    ++framesRun_;
    // The recorded run may press "Watch again" itself; a replay does not start another one.
    (void)engine_.app().takeReplayRequest();
    return true;
}

bool FrameLoop::redraw(Input& controls) {
    if (!backend_.pollEvents(controls)) {
        closed_ = true;
        return false;
    }
    if (started_) {
        drawCaption(true);
        backend_.draw(engine_);
    }
    backend_.present(engine_);
    return true;
}

void FrameLoop::drawCaption(bool sameFrame) {
    Gui& gui = engine_.gui();
    if (sameFrame && captionAt_) gui.dropDrawnAfter(*captionAt_);
    captionAt_.reset();
    if (!caption_) return;
    const std::string text = caption_();
    if (text.empty()) return;
    captionAt_ = gui.drawnCount();
    const Mat4 matrix = gui.matrix();
    const Color color = gui.color();
    gui.setMatrix(Mat4(1.0f));
    gui.setColor(Color::white);
    const float width = static_cast<float>(engine_.input().screenWidth());
    gui.box({width / 2 - 210, 8, 420, 44}, text);
    gui.setMatrix(matrix);
    gui.setColor(color);
}

void FrameLoop::noteAim(const std::string& target) {
    if (recorder_) recorder_->noteAim(target);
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
