// Textures as the GUI knows them: a name the backend loads pixels by, and a size.
#pragma once

#include <memory>
#include <string>

namespace tl {

/// The GUI never touches pixels; the backend loads them by `name` when it
/// first draws the texture. Headless runs only record the name.
struct Texture {
    std::string name;
    int width = 0;
    int height = 0;
};

/// Shared and immutable, so scene data, styles and draw commands can hold the same texture.
using TextureRef = std::shared_ptr<const Texture>;

inline TextureRef makeTexture(std::string name, int width, int height) {
    return std::make_shared<const Texture>(Texture{std::move(name), width, height});
}

/// The held look of a UI picture, "<name>_pressed", at the same size: the build makes one for
/// every picture in assets/ui/ that has no hand-drawn one. Empty stays empty.
inline TextureRef pressedTexture(const TextureRef& normal) {
    if (!normal) return {};
    return makeTexture(normal->name + "_pressed", normal->width, normal->height);
}

}  // namespace tl
