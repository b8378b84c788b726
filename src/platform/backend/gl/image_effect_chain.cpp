// Probing, GPU night vision and the CPU fallback of the camera effect chain.
#include "platform/backend/gl/image_effect_chain.hpp"

#include <algorithm>

#include "platform/log/log.hpp"
#include "platform/render/material.hpp"
#include "platform/render/render_image.hpp"
#include "platform/render/shader_library.hpp"
#include "platform/scene/engine.hpp"
#include "platform/scene/scene_object.hpp"

namespace tl {

namespace {

// Same recipe as the CPU filter: amplified luminance in green plus grain; the grain
// hash differs but has the same spread, so both paths look alike.
constexpr const char* kNightVisionFragment = R"(
in vec2 uv;
uniform sampler2D source;
uniform vec4 lum;
uniform float noiseFactor;
uniform float time;
uniform float palette;
out vec4 fragColor;
float grain(vec2 p, float t) {
    vec3 q = fract(vec3(p.xy, t * 91.7) * vec3(0.1031, 0.1030, 0.0973));
    q += dot(q, q.yxz + 33.33);
    return fract((q.x + q.y) * q.z) * 2.0 - 1.0;
}
void main() {
    vec3 c = texture(source, uv).rgb;
    float luminance = dot(c, vec3(0.299, 0.587, 0.114));
    float level = luminance * 2.0 + grain(gl_FragCoord.xy, time) * noiseFactor * 20.0;
    int kind = int(palette + 0.5);
    vec3 rgb;
    if (kind == 1) {
        rgb = mix(vec3(0.04, 0.08, 0.32), vec3(1.0, 0.92, 0.35), clamp(level * lum.x, 0.0, 1.0));
    } else {
        vec3 tint = kind == 2 ? vec3(1.0) : vec3(0.1, 1.0, 0.1);
        rgb = clamp(tint * level * lum.rgb, 0.0, 1.0);
    }
    fragColor = vec4(rgb, 1.0);
}
)";

// Lives as long as the engine, like the shader library that holds the swapped shader,
// so materials made during one window run still take the GPU path in the next.
struct EffectCaptureSystem : EngineSystem {
    explicit EffectCaptureSystem(GameContext&) {}
    // Shared, because each chain holds it too while the swapped filter only watches it.
    std::shared_ptr<ImageEffectChain::Capture> capture = std::make_shared<ImageEffectChain::Capture>();
    bool installed = false;
};

}  // namespace

// Takes a share of the engine's one Capture, the object the swapped filter watches, so a chain
// made for a later window still hears shaders swapped during an earlier one.
ImageEffectChain::ImageEffectChain(Engine& engine, GlProgramCache& programs)
    : engine_(engine),
      log_(engine.log()),
      programs_(programs),
      capture_(engine.system<EffectCaptureSystem>().capture) {}

// Both names stay 0 until a CPU effect has drawn, so a chain that never took that path deletes
// nothing.
ImageEffectChain::~ImageEffectChain() {
    if (cpuFramebuffer_) glDeleteFramebuffers(1, &cpuFramebuffer_);
    if (cpuTexture_) glDeleteTextures(1, &cpuTexture_);
    // The capture can outlive this chain. If an onImage left by an exception, probing would still
    // be on and the filter would go on adding passes at every call.
    capture_->probing = false;
}

void ImageEffectChain::install() {
    EffectCaptureSystem& system = engine_.system<EffectCaptureSystem>();
    // One swap per engine: wrapping the wrapped filter again would note every pass twice. The flag
    // is set before the lookup, so a library without the shader is not searched again.
    if (system.installed) return;
    system.installed = true;
    ShaderLibrary& library = engine_.system<ShaderLibrary>();
    const ShaderRef original = library.find(ShaderLibrary::nightVision);
    if (!original) return;
    Shader swapped = *original;
    const ImageFilter cpuFilter = original->filter;
    // Weak, so the shader in the library does not keep the capture alive. Once the capture is
    // gone, lock() gives null and only the original filter runs.
    std::weak_ptr<Capture> capture = capture_;
    swapped.filter = [cpuFilter, capture](const RenderImage& source, RenderImage& destination,
                                          const Material& material) {
        const auto state = capture.lock();
        if (state && state->probing) {
            state->passes.push_back({material.getVector("lum"), material.getFloat("noiseFactor"),
                                     material.getFloat("time"), material.getFloat("palette")});
        }
        // The picture is written even while probing: plan() tells a drawing effect from an idle
        // one by the output's revision, and without a write it would drop the pass just noted.
        if (cpuFilter) {
            cpuFilter(source, destination, material);
        } else {
            destination.copyFrom(source);
        }
    };
    library.add(std::move(swapped));
}

std::vector<ImageEffectChain::Step> ImageEffectChain::plan(SceneObject& cameraObject) {
    std::vector<Step> steps;
    const auto& components = cameraObject.components();
    for (size_t i = 0; i < components.size(); ++i) {
        Component& effect = *components[i];
        if (!effect.isActiveAndEnabled()) continue;
        // One grey pixel keeps the probe cheap. Each component gets a fresh pair, so none sees
        // what the one before it wrote.
        RenderImage probe(1, 1, Vec4(0.5f, 0.5f, 0.5f, 1.0f));
        RenderImage probeOut(1, 1);
        const auto before = probeOut.revision();
        capture_->passes.clear();
        // On only around this call, so the same filter running later inside cpuEffect() notes
        // nothing.
        capture_->probing = true;
        effect.onImage(probe, probeOut);
        capture_->probing = false;
        // An unchanged revision means the component wrote nothing, so it gets no step and the
        // picture goes past it.
        if (probeOut.revision() == before) continue;
        if (capture_->passes.empty()) {
            // The step keeps a plain pointer, so the steps must be applied while the camera object
            // still owns this component.
            steps.push_back({{}, &effect});
        } else {
            // A component that went through the shader twice gives two steps here; the null
            // pointer sends them to the GPU pass.
            for (const NightVisionPass& pass : capture_->passes) steps.push_back({pass, nullptr});
        }
    }
    capture_->passes.clear();
    return steps;
}

// The targets trade places after each pass that drew. With A current and B spare, the first step
// reads A and writes B, the second reads B and writes A, and A ends as current. A step that
// returns false causes no swap, so the next one reads the same picture again.
void ImageEffectChain::apply(const std::vector<Step>& steps, RenderTarget*& current, RenderTarget*& spare) {
    for (const Step& step : steps) {
        if (step.cpu) {
            if (!cpuEffect(*step.cpu, *current, *spare)) continue;
        } else if (!nightVision(step.pass, *current, *spare)) {
            continue;
        }
        std::swap(current, spare);
    }
}

bool ImageEffectChain::nightVision(const NightVisionPass& pass, const RenderTarget& source,
                                   RenderTarget& destination) {
    if (!nightVisionTried_) {
        // Set before building, so a program that fails is not built again for every pass.
        nightVisionTried_ = true;
        // A failure is logged by the cache, once; the scene then shows without the effect.
        programs_.build({{&nightVision_, "night vision", kFullscreenVertexSource, kNightVisionFragment}});
    }
    if (!nightVision_.valid()) return false;
    destination.bind();
    // Every pixel is written; a clear spares reading the old ones.
    glClear(GL_COLOR_BUFFER_BIT);
    // Earlier drawing may have left these on; the pass must replace each pixel, neither tested
    // against depth nor mixed with the clear colour. They stay off afterwards, so later drawing
    // has to enable what it needs.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    nightVision_.use();
    // Texture unit 0, where the source's colour texture is bound below.
    nightVision_.set("source", 0);
    nightVision_.set("lum", pass.lum);
    nightVision_.set("noiseFactor", pass.noiseFactor);
    nightVision_.set("time", pass.time);
    nightVision_.set("palette", pass.palette);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, source.colorTexture());
    triangle_.draw();
    return true;
}

// Reads the source back, runs the component on it as floats, uploads the result and blits it into
// the destination. On false the destination is untouched, so apply() can keep the current picture.
bool ImageEffectChain::cpuEffect(Component& effect, const RenderTarget& source, RenderTarget& destination) {
    const std::string name = effect.typeName();
    if (std::find(cpuLogged_.begin(), cpuLogged_.end(), name) == cpuLogged_.end()) {
        cpuLogged_.push_back(name);
        log_.info("image effect " + name + " has no GPU pass; it runs on the CPU, which is slow at full size");
    }
    const int width = source.width();
    const int height = source.height();
    std::vector<unsigned char> bytes(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, source.framebuffer());
    // Rows arrive without padding whatever alignment was set before, so pixel i starts at byte i *
    // 4.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    // GL's first row is the bottom one, as in RenderImage.
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, bytes.data());
    RenderImage in(width, height);
    std::vector<Vec4>& pixels = in.writablePixels();
    for (size_t i = 0; i < pixels.size(); ++i) {
        pixels[i] = Vec4(bytes[i * 4], bytes[i * 4 + 1], bytes[i * 4 + 2], bytes[i * 4 + 3]) / 255.0f;
    }
    // Starts at 1×1 and may be resized by the effect, so everything below takes its size from out,
    // not from the source.
    RenderImage out(1, 1);
    const auto before = out.revision();
    effect.onImage(in, out);
    if (out.revision() == before || out.empty()) return false;

    bytes.resize(static_cast<size_t>(out.width()) * static_cast<size_t>(out.height()) * 4);
    for (size_t i = 0; i < out.pixels().size(); ++i) {
        // Clamped first, since converting a float beyond the byte's range is undefined. Adding 0.5
        // rounds: 0.5 becomes 127.5, then 128, while 1.0 becomes 255.5 and is cut to 255.
        const Vec4 c = glm::clamp(out.pixels()[i], Vec4(0.0f), Vec4(1.0f)) * 255.0f + 0.5f;
        for (int k = 0; k < 3; ++k) bytes[i * 4 + static_cast<size_t>(k)] = static_cast<unsigned char>(c[k]);
        // The picture is opaque, as the other passes leave it.
        bytes[i * 4 + 3] = 255;
    }
    if (!cpuTexture_) glGenTextures(1, &cpuTexture_);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, cpuTexture_);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, out.width(), out.height(), 0, GL_RGBA, GL_UNSIGNED_BYTE, bytes.data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);

    // A scaling blit puts the effect's picture in place, so no program is needed for the copy.
    if (!cpuFramebuffer_) glGenFramebuffers(1, &cpuFramebuffer_);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, cpuFramebuffer_);
    glFramebufferTexture2D(GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, cpuTexture_, 0);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, destination.framebuffer());
    glBlitFramebuffer(0, 0, out.width(), out.height(), 0, 0, destination.width(), destination.height(),
                      GL_COLOR_BUFFER_BIT, GL_LINEAR);
    // Leaves the default framebuffer bound for reading and drawing, so a caller must bind its own
    // target before it draws again.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return true;
}

}  // namespace tl
