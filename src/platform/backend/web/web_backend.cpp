// The web backend: html5 events in, frame times from the page's clock, the shared GL renderer on a WebGL2 canvas.
#include "platform/backend/web/web_backend.hpp"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>
#include <ostream>
#include <unordered_set>
#include <vector>

#include "platform/backend/gl/asset_paths.hpp"
#include "platform/backend/gl/gl_renderer.hpp"
#include "platform/backend/gl/ground_texture.hpp"
#include "platform/backend/openal/openal_audio_backend.hpp"
#include "platform/scene/engine.hpp"

namespace tl {

namespace {

// Phones report pixel ratios of 3 and more; past 2 the picture is no sharper to the eye
// but costs every pixel again.
constexpr double kMaxPixelRatio = 2.0;

}  // namespace

WebBackend::WebBackend(std::string canvas) : canvas_(std::move(canvas)) {}

WebBackend::~WebBackend() { close(); }

bool WebBackend::open(Engine& engine, std::ostream& err) {
    EmscriptenWebGLContextAttributes attributes;
    emscripten_webgl_init_context_attributes(&attributes);
    attributes.majorVersion = 2;
    attributes.minorVersion = 0;
    attributes.alpha = EM_FALSE;
    attributes.depth = EM_TRUE;
    attributes.stencil = EM_FALSE;
    // The renderer copies offscreen pictures to the canvas with a blit, which a multisampled one refuses.
    attributes.antialias = EM_FALSE;
    attributes.premultipliedAlpha = EM_FALSE;
    attributes.powerPreference = EM_WEBGL_POWER_PREFERENCE_HIGH_PERFORMANCE;
    fitCanvas();
    const EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context = emscripten_webgl_create_context(canvas_.c_str(), &attributes);
    if (context <= 0 || emscripten_webgl_make_context_current(context) != EMSCRIPTEN_RESULT_SUCCESS) {
        err << "timberline: this browser gives no WebGL2 context on " << canvas_
            << "; try a current Chrome, Firefox or Safari with hardware acceleration on\n";
        return false;
    }
    context_ = static_cast<int>(context);
    const auto* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    engine.log().info("web: " + std::to_string(width_) + "x" + std::to_string(height_) + " on " +
                      (renderer ? renderer : "an unknown renderer") + " (" + (version ? version : "") + ")");
    // No program cache: a browser keeps compiled shaders itself.
    renderer_ = std::make_unique<GlRenderer>(engine, findAssetRoot(), std::filesystem::path());
    // Software GL and phone GPUs pay for each pixel's arithmetic; per vertex it is paid far less often.
    renderer_->setVertexLighting(true);
    if (!renderer_->init(makeGroundTexture(kGroundTextureSize))) {
        err << "timberline: cannot draw: the WebGL2 shaders do not build (see the log above)\n";
        close();
        return false;
    }
    input_.listen(canvas_);
    engine.input().setScreenSize(width_, height_);
    firstFrame_ = true;
    return true;
}

void WebBackend::close() {
    if (frame_) emscripten_cancel_main_loop();
    frame_ = nullptr;
    input_.stop();
    renderer_.reset();
    if (context_ > 0) emscripten_webgl_destroy_context(static_cast<EMSCRIPTEN_WEBGL_CONTEXT_HANDLE>(context_));
    context_ = 0;
}

void WebBackend::fitCanvas() {
    double cssWidth = 0.0;
    double cssHeight = 0.0;
    emscripten_get_element_css_size(canvas_.c_str(), &cssWidth, &cssHeight);
    const double ratio = std::clamp(emscripten_get_device_pixel_ratio(), 1.0, kMaxPixelRatio);
    const int width = std::max(1, static_cast<int>(std::lround(cssWidth * ratio)));
    const int height = std::max(1, static_cast<int>(std::lround(cssHeight * ratio)));
    // Past one pixel per CSS pixel a phone's 3D picture looks no better for what it costs.
    cssPixelShare_ = static_cast<float>(1.0 / ratio);
    if (width == width_ && height == height_ && context_ > 0) return;
    width_ = width;
    height_ = height;
    emscripten_set_canvas_element_size(canvas_.c_str(), width_, height_);
}

bool WebBackend::pollEvents(Input& input) {
    // Rotation and resizing change the page's size; the canvas follows before the frame lays out.
    fitCanvas();
    input_.drain(input);
    input.setScreenSize(width_, height_);
    return true;
}

float WebBackend::frameSeconds() {
    const double now = emscripten_get_now();
    // A tab in the background gets no frames; coming back is not one long frame.
    const double seconds = firstFrame_ ? 0.0 : std::min((now - frameStart_) / 1000.0, 0.25);
    firstFrame_ = false;
    frameStart_ = now;
    sceneScale_.frame(seconds);
    return static_cast<float>(seconds);
}

void WebBackend::draw(Engine&) {
    if (!renderer_) return;
    renderer_->setSceneScale(sceneScale());
    renderer_->render(width_, height_);
}

void WebBackend::present(Engine&) {
    // The browser shows the canvas once the animation frame returns.
    if (summaryAsked_ && renderer_) summarizePicture();
    if (!presentedOne_ && renderer_) {
        presentedOne_ = true;
        // The page takes its loading bar away, and the browser test reads the time.
        EM_ASM({
            Module.tlFirstFrameAt = performance.now();
            if (Module.tlOnFirstFrame) Module.tlOnFirstFrame();
        });
    }
}

void WebBackend::summarizePicture() {
    summaryAsked_ = false;
    std::vector<unsigned char> pixels(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_) * 4);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    std::unordered_set<unsigned> colours;
    constexpr int kSamples = 64;
    for (int sy = 0; sy < kSamples; ++sy) {
        for (int sx = 0; sx < kSamples; ++sx) {
            const std::size_t x = static_cast<std::size_t>((sx * 2 + 1) * width_ / (kSamples * 2));
            const std::size_t y = static_cast<std::size_t>((sy * 2 + 1) * height_ / (kSamples * 2));
            const unsigned char* p = &pixels[(y * static_cast<std::size_t>(width_) + x) * 4];
            colours.insert(static_cast<unsigned>(p[0]) << 16 | static_cast<unsigned>(p[1]) << 8 | p[2]);
        }
    }
    pictureColours_ = static_cast<int>(colours.size());
}

bool WebBackend::saveScreenshot(const std::string&, std::string& error) {
    error = "the browser build saves no screenshots; use the browser's own";
    return false;
}

std::unique_ptr<AudioBackend> WebBackend::openAudioDevice(Log& log) {
    // The page lets the browser's audio start at the first touch, as browsers ask.
    return OpenAlAudioBackend::create(log);
}

void WebBackend::runAnimationFrames(std::function<bool()> frame) {
    frame_ = std::move(frame);
    // 0 frames per second: one frame per requestAnimationFrame, at the display's rate.
    emscripten_set_main_loop_arg(
        [](void* backend) {
            auto& self = *static_cast<WebBackend*>(backend);
            const double began = emscripten_get_now();
            if (self.frame_ && !self.frame_()) {
                self.frame_ = nullptr;
                emscripten_cancel_main_loop();
                // A page cannot close itself: it says the game has ended and offers it again.
                EM_ASM({
                    if (Module.tlOnQuit) Module.tlOnQuit();
                });
            }
            self.busyMilliseconds_ += emscripten_get_now() - began;
            ++self.busyFrames_;
        },
        this, 0, EM_FALSE);
}

}  // namespace tl
