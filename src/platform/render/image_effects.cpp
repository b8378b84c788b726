// Blits and the ping-pong chain of a camera's image effects.
#include "platform/render/image_effects.hpp"

#include "platform/render/material.hpp"
#include "platform/render/render_image.hpp"
#include "platform/scene/scene_object.hpp"

namespace tl {

// Copies or filters one image into another, and chains a camera's effects by alternating between
// two scratch images. Each effect reads the latest written image and writes the other scratch; a
// final blit without a material delivers the result.
void blit(const RenderImage& source, RenderImage& destination, const Material* material) {
    if (&source == &destination) return;
    const Shader* shader = material ? material->shader().get() : nullptr;
    if (shader && shader->filter) {
        destination.resize(source.width(), source.height());
        shader->filter(source, destination, *material);
    } else {
        destination.copyFrom(source);
    }
}

void runImageEffects(SceneObject& cameraObject, RenderImage& source, RenderImage& destination) {
    RenderImage scratch[2];
    int next = 0;
    RenderImage* current = &source;
    const auto& components = cameraObject.components();
    for (size_t i = 0; i < components.size(); ++i) {
        Component& effect = *components[i];
        if (!effect.isActiveAndEnabled()) continue;
        RenderImage& target = scratch[next];
        target.resize(current->width(), current->height());
        // Read after the resize, so that only what onImage does can count as a write.
        const auto before = target.revision();
        effect.onImage(*current, target);
        // The unwritten scratch is offered again: if the second of three effects writes nothing,
        // the third still reads the first one's output.
        if (target.revision() == before) continue;
        current = &target;
        next = 1 - next;
    }
    blit(*current, destination);
}

}  // namespace tl
