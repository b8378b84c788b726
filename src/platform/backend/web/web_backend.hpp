// The web backend: a WebGL2 canvas, html5 touch and mouse, OpenAL sound and saves in IndexedDB, run by the browser's animation frames.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/backend/backend.hpp"
#include "platform/backend/gl/scene_scale.hpp"
#include "platform/backend/web/html5_input.hpp"
#include "platform/backend/web/web_link_opener.hpp"
#include "platform/backend/web/web_save_store.hpp"

namespace tl {

class GlRenderer;

/// Frames take the real time between animation frames. The canvas fills the page: each frame
/// it takes the page's size times the device's pixel ratio, so rotation and resizing follow.
/// Fingers and the mouse become touches; the browser's back gesture is not ours to take.
/// The 3D picture is drawn at a share of one pixel per CSS pixel that follows the frame rate:
/// software GL and phone GPUs pay for every pixel, and past one per CSS pixel it looks no
/// sharper for what it costs. The GUI on top keeps the canvas's full resolution.
class WebBackend final : public Backend {
public:
    /// `canvas` is the CSS selector of the page's canvas.
    explicit WebBackend(std::string canvas = "#canvas");
    ~WebBackend() override;
    WebBackend(const WebBackend&) = delete;
    WebBackend& operator=(const WebBackend&) = delete;

    const char* name() const override { return "web"; }
    /// Fails with one line on `err` when the browser gives no WebGL2 context or the shaders do not build.
    bool open(Engine& engine, std::ostream& err) override;
    void close() override;
    bool pollEvents(Input& input) override;
    float frameSeconds() override;
    int fixedFrameRate() const override { return 0; }
    void draw(Engine& engine) override;
    void present(Engine& engine) override;
    bool saveScreenshot(const std::string& path, std::string& error) override;
    std::unique_ptr<AudioBackend> openAudioDevice(Log& log) override;
    SaveStore& saveStore() override { return saves_; }
    LinkOpener& linkOpener() override { return links_; }

    /// Hands the frames to the browser: `frame` runs once per animation frame until it
    /// returns false. Returns at once; the page keeps the program alive.
    void runAnimationFrames(std::function<bool()> frame);

    /// What the last frame showed, read back at the end of the next frame after
    /// askPictureSummary(): the number of distinct colours among sampled pixels.
    void askPictureSummary() { summaryAsked_ = true; }
    int pictureColours() const { return pictureColours_; }

    /// The share of the canvas's width the 3D picture is drawn at now.
    float sceneScale() const { return sceneScale_.scale() * cssPixelShare_; }
    /// Holds the 3D picture at `scale` of one pixel per CSS pixel; 0 lets it follow the frame rate again.
    void fixSceneScale(float scale) { sceneScale_.setFixed(scale); }

    /// Milliseconds the page's thread spent in frames since the last call, per frame: what the
    /// game costs there, apart from the GL work the browser does elsewhere.
    double takeBusyMilliseconds() {
        const double each = busyFrames_ > 0 ? busyMilliseconds_ / busyFrames_ : 0.0;
        busyMilliseconds_ = 0.0;
        busyFrames_ = 0;
        return each;
    }

private:
    /// The canvas's size in device pixels, set on the canvas itself when it changed.
    void fitCanvas();
    void summarizePicture();

    std::string canvas_;
    Html5Input input_;
    WebSaveStore saves_;
    WebLinkOpener links_;
    std::unique_ptr<GlRenderer> renderer_;
    SceneScale sceneScale_;
    /// Canvas pixels per CSS pixel, inverted: the 3D picture's largest share of the canvas.
    float cssPixelShare_ = 1.0f;
    std::function<bool()> frame_;
    int context_ = 0;
    int width_ = 1024;
    int height_ = 768;
    double frameStart_ = 0.0;
    bool firstFrame_ = true;
    bool presentedOne_ = false;
    bool summaryAsked_ = false;
    int pictureColours_ = -1;
    double busyMilliseconds_ = 0.0;
    long busyFrames_ = 0;
};

}  // namespace tl
