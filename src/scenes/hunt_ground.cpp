// The ground of a hunt and the markers animals walk between.
#include "scenes/hunt_ground.hpp"

#include "animals/blocks/screen_text.hpp"
#include "assets/synth_sound.hpp"
#include "platform/scene/scene.hpp"
#include "scenes/bullet_camera_rig.hpp"

namespace tl {

// The order matters: the backdrop comes first because the rig's standing height is read from it,
// and the rig comes before the bullet camera that is placed for it. The result holds only a plain
// pointer to the label template, which stays an object of the scene and is passed on by the
// placement helpers below.
HuntGround placeHuntGround(Scene& scene, SkyLook look, uint64_t seed, const HillsShape& shape, const Vec2& playerAt,
                           float yawDegrees) {
    HuntGround ground;
    ground.backdrop = placeOutdoorBackdrop(scene, look, seed, shape);
    // The second coordinate of `playerAt` is the world's z; the height comes from the terrain.
    ground.rig = placePlayerRig(scene, groundPoint(ground.backdrop, playerAt.x, playerAt.y), yawDegrees);
    placeBulletCamera(scene, ground.rig);
    ground.labelTemplate = &scene.createObject("RewardLabel");
    ground.labelTemplate->addComponent<ScreenText>();
    ground.labelTemplate->setActive(false);
    ground.deathSound = synthSound("animal_death", 0.6f, 160.0f, 0.6f);
    return ground;
}

SceneObject& placeMarker(Scene& scene, const HuntGround& ground, const std::string& name, float x, float z,
                         const std::string& tag) {
    SceneObject& marker = scene.createObject(name);
    marker.transform().setPosition(groundPoint(ground.backdrop, x, z));
    if (!tag.empty()) marker.setTag(tag);
    return marker;
}

// The corners run round the edge, never across it, and the square grows towards +z and -x: (-28,
// 6) with a side of 6 gives (-28, 6), (-28, 12), (-34, 12), (-34, 6). Each marker takes the
// terrain's height at its own corner.
std::array<SceneObject*, 4> placeSquare(Scene& scene, const HuntGround& ground, const std::string& prefix, float x,
                                        float z, float side) {
    return {&placeMarker(scene, ground, prefix + "_1", x, z), &placeMarker(scene, ground, prefix + "_2", x, z + side),
            &placeMarker(scene, ground, prefix + "_3", x - side, z + side),
            &placeMarker(scene, ground, prefix + "_4", x - side, z)};
}

PatrolPlacement spotPlacement(Scene& scene, const HuntGround& ground, const std::string& name, float x, float z) {
    PatrolPlacement placement;
    placement.name = name;
    // Only the first waypoint is filled; the other three and the run points stay null, so readers
    // of this placement must allow for that.
    placement.waypoints[0] = &placeMarker(scene, ground, name + "_spot", x, z);
    placement.hunter = ground.rig.player;
    placement.labelTemplate = ground.labelTemplate;
    placement.deathSound = ground.deathSound;
    return placement;
}

PatrolPlacement patrolPlacement(Scene& scene, const HuntGround& ground, const std::string& name, float x, float z,
                                float side) {
    PatrolPlacement placement;
    placement.name = name;
    // All four waypoints are set, but the run points stay null until a caller fills them, as the
    // lake level does for stags that flee.
    placement.waypoints = placeSquare(scene, ground, name, x, z, side);
    placement.hunter = ground.rig.player;
    placement.labelTemplate = ground.labelTemplate;
    placement.deathSound = ground.deathSound;
    return placement;
}

namespace {
// Adds to the point's present height, so lifting the same point twice raises it twice.
void lift(SceneObject* point, float height) {
    if (point) point->transform().setPosition(point->transform().position() + axis::up * height);
}
}  // namespace

PatrolPlacement airSquare(Scene& scene, const HuntGround& ground, const std::string& name, float x, float z,
                          float side, const std::array<float, 4>& heights) {
    PatrolPlacement placement = patrolPlacement(scene, ground, name, x, z, side);
    // Each height counts from the ground under its own corner, so the round follows the terrain as
    // well as `heights`.
    for (size_t i = 0; i < 4; ++i) lift(placement.waypoints[i], heights[i]);
    return placement;
}

PatrolPlacement airSpot(Scene& scene, const HuntGround& ground, const std::string& name, float x, float z,
                        float height) {
    PatrolPlacement placement = spotPlacement(scene, ground, name, x, z);
    lift(placement.waypoints[0], height);
    return placement;
}

}  // namespace tl
