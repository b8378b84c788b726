// The shaders the game can find by name, with the built-in ones registered.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/render/shader.hpp"
#include "platform/scene/engine_system.hpp"

namespace tl {

/// The colour night vision shows for an amplified brightness `level` (about 0 to 2) under "lum":
/// palette 0 green, 1 a dark-blue-to-yellow ramp safe for every kind of colour vision, 2 grey.
Vec3 nightVisionColor(float level, const Vec4& lum, float palette);

/// `context().service<ShaderLibrary>()`. Built in: "Standard" and "Unlit"
/// ("color", "mainTexture"; Standard adds "smoothness" 0.5), "Sky" ("topColor",
/// "horizonColor", "groundColor", "exposure" 1) and "Image Effects/Night
/// Vision" ("lum" vector (1, 1, 1, 1), "noiseFactor" 0.005, "time" 0, and our
/// "palette" 0; with a CPU filter that turns the picture into grainy brightness
/// in the palette's colours, see nightVisionColor).
class ShaderLibrary : public GameService {
public:
    static constexpr std::string_view nightVision = "Image Effects/Night Vision";

    explicit ShaderLibrary(GameContext& context);

    /// Null, with one log line per name, when no shader has that name.
    ShaderRef find(std::string_view name) const;
    /// Registers `shader`, replacing one of the same name.
    void add(Shader shader);
    std::vector<std::string> names() const;

private:
    GameContext& engine_;
    std::vector<ShaderRef> shaders_;
};

}  // namespace tl
