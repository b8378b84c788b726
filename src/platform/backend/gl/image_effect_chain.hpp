// A camera's image effects on the GPU: the night-vision shader as a full-screen pass, other effects on the CPU.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/backend/gl/gl_program_cache.hpp"
#include "platform/backend/gl/gl_shader.hpp"
#include "platform/backend/gl/render_target.hpp"
#include "platform/math/math.hpp"

namespace tl {

class Component;
class Engine;
class Log;
class SceneObject;

/// Effects are the camera object's components, called in order as the engine's
/// own effect chain does. Each is first called on a 1×1 probe picture: the
/// night-vision shader is swapped for one whose CPU filter, while probing,
/// notes the material's "lum", "noiseFactor" and "time" so the pass runs as a
/// GPU shader on the full picture. A component that writes its probe output
/// without reaching that shader (another filter, its own pixel loop) is then
/// called again on the real picture read back from the GPU: correct, but slow
/// at full size, and logged once. A component that writes nothing passes the
/// picture on. The night-vision program is built the first time a pass
/// needs it, so a start that shows no effect never waits for it.
class ImageEffectChain {
public:
    ImageEffectChain(Engine& engine, GlProgramCache& programs);
    ImageEffectChain(const ImageEffectChain&) = delete;
    ImageEffectChain& operator=(const ImageEffectChain&) = delete;
    ~ImageEffectChain();

    /// Puts the capturing night-vision shader into the engine's library (once per
    /// engine); materials made from the library afterwards take the GPU path.
    void install();

    struct NightVisionPass {
        Vec4 lum{1.0f};
        float noiseFactor = 0.0f;
        float time = 0.0f;
        float palette = 0.0f;
    };
    /// One pass of a camera's chain: a GPU night-vision pass, or a component to run on the CPU.
    struct Step {
        NightVisionPass pass;
        Component* cpu = nullptr;
    };

    /// Probes the effects of `cameraObject` (each component's onImage runs once,
    /// on the probe) and lists the passes they ask for; empty when none draws.
    std::vector<Step> plan(SceneObject& cameraObject);
    /// Runs the passes over `*current`, using `*spare` as the other buffer; on
    /// return `*current` holds the result (the two may swap).
    void apply(const std::vector<Step>& steps, RenderTarget*& current, RenderTarget*& spare);
    struct Capture {
        bool probing = false;
        std::vector<NightVisionPass> passes;
    };

private:
    /// False (the pass is skipped) when the night-vision program does not build.
    bool nightVision(const NightVisionPass& pass, const RenderTarget& source, RenderTarget& destination);
    bool cpuEffect(Component& effect, const RenderTarget& source, RenderTarget& destination);

    Engine& engine_;
    Log& log_;
    GlProgramCache& programs_;
    std::shared_ptr<Capture> capture_;
    GlShader nightVision_;
    bool nightVisionTried_ = false;
    FullscreenTriangle triangle_;
    unsigned cpuTexture_ = 0;
    unsigned cpuFramebuffer_ = 0;
    std::vector<std::string> cpuLogged_;
};

}  // namespace tl
