// Drawing one image into another through a material, and a camera's chain of image effects.
#pragma once

namespace tl {

class Material;
class RenderImage;
class SceneObject;

/// `destination` takes `source`'s size and its pixels filtered by the
/// material's shader; a shader without a CPU filter, or no material, copies.
void blit(const RenderImage& source, RenderImage& destination, const Material* material = nullptr);
inline void blit(const RenderImage& source, RenderImage& destination, const Material& material) {
    blit(source, destination, &material);
}

/// Passes `source` through the `onImage` of every active and enabled
/// component of `cameraObject`, in component order, each one's output being
/// the next one's input; the last output lands in `destination`. A component
/// that writes nothing to its destination passes the image on unchanged.
void runImageEffects(SceneObject& cameraObject, RenderImage& source, RenderImage& destination);

}  // namespace tl
