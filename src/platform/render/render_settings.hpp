// Scene-wide look: sky material, ambient light and fog; every scene starts from the defaults.
#pragma once

#include "platform/gui/color.hpp"
#include "platform/render/material.hpp"
#include "platform/scene/engine_system.hpp"

namespace tl {

enum class FogMode { linear, exponential, exponentialSquared };

/// `context().service<RenderSettings>()`. Each scene load starts from the
/// defaults, and what the new scene's builder and its components set while it
/// loads stays: the settings go back to the defaults the first time they are
/// read or written in a scene other than the one they were last used in, and
/// at the latest when the load ends.
class RenderSettings : public GameService {
public:
    struct Values {
        /// Null: the backend's plain sky.
        MaterialRef skyMaterial;
        Color ambientLight{0.2f, 0.2f, 0.2f, 1.0f};
        bool fog = false;
        Color fogColor{0.5f, 0.5f, 0.5f, 1.0f};
        float fogDensity = 0.01f;
        FogMode fogMode = FogMode::exponentialSquared;
        /// Linear fog starts and ends at these distances.
        float fogStart = 0.0f;
        float fogEnd = 300.0f;
    };

    explicit RenderSettings(GameContext& context);

    const MaterialRef& skyMaterial() const { return values().skyMaterial; }
    void setSkyMaterial(MaterialRef material) { values().skyMaterial = std::move(material); }
    const Color& ambientLight() const { return values().ambientLight; }
    void setAmbientLight(const Color& color) { values().ambientLight = color; }
    bool fog() const { return values().fog; }
    void setFog(bool on) { values().fog = on; }
    const Color& fogColor() const { return values().fogColor; }
    void setFogColor(const Color& color) { values().fogColor = color; }
    float fogDensity() const { return values().fogDensity; }
    void setFogDensity(float density) { values().fogDensity = density; }
    FogMode fogMode() const { return values().fogMode; }
    void setFogMode(FogMode mode) { values().fogMode = mode; }
    float fogStart() const { return values().fogStart; }
    void setFogStart(float distance) { values().fogStart = distance; }
    float fogEnd() const { return values().fogEnd; }
    void setFogEnd(float distance) { values().fogEnd = distance; }

    /// All values at once, for backends and reports.
    const Values& current() const { return values(); }
    /// Back to the defaults now.
    void reset() { values_ = Values{}; }

    void sceneLoaded(Scene& scene) override;

private:
    Values& values() const;

    GameContext& engine_;
    // Adjusted from const reads too: reading in a new scene is what starts it afresh.
    mutable Values values_;
    mutable const Scene* scene_;
};

}  // namespace tl
