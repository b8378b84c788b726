// The round's collider and the layer pairs that let it touch only the pieces that catch it.
#include "rig/bullet_layers.hpp"

#include "platform/physics/physics_system.hpp"
#include "platform/physics/sphere_collider.hpp"
#include "platform/scene/scene_object.hpp"

namespace tl {

namespace {

constexpr float kRoundRadius = 0.03f;
constexpr int kLayers = 32;

}  // namespace

void giveRoundACollider(SceneObject& bullet) {
    bullet.setLayer(kRoundLayer);
    auto& round = bullet.addComponent<SphereCollider>();
    round.radius = kRoundRadius;
    // No ray ever finds a round, and a round coming and going leaves the world's search tree alone.
    round.unseenByRays = true;
}

void setRoundLayers(PhysicsSystem& world) {
    for (int layer = 0; layer < kLayers; ++layer) {
        world.setLayersCollide(kRoundLayer, layer, layer == kCatcherLayer);
        world.setLayersCollide(kFoliageLayer, layer, false);
    }
}

}  // namespace tl
