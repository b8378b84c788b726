// An animal family's range.
#include "scenes/animal_range.hpp"

#include "animals/blocks/screen_text.hpp"
#include "assets/synth_sound.hpp"
#include "core/match_state.hpp"
#include "level/kill_counter.hpp"
#include "platform/physics/terrain_collider.hpp"
#include "platform/scene/game_context.hpp"
#include "platform/scene/scene.hpp"

namespace tl {

namespace {

// A range is live at once: it stands in for the mission HUD, which would otherwise
// hold the animals and the controls until a start button is pressed.
class LiveRunStart : public ComponentOf<LiveRunStart> {
public:
    void onWake() override {
        GUI_ControllerState::startLevel();
        GUI_ControllerState::gameover = false;
        context().setTimeScale(1.0f);
    }
    const char* typeName() const override { return "LiveRunStart"; }
};

}  // namespace

HillsShape rangeHills() {
    HillsShape shape;
    shape.resolution = 257;
    shape.size = 400.0f;
    shape.amplitude = 3.0f;
    shape.featureSize = 80.0f;
    shape.flatCentre = 10.0f;
    return shape;
}

AnimalRange placeAnimalRange(Scene& scene, SkyLook look, uint64_t seed) {
    AnimalRange range;
    scene.createObject("Range").addComponent<LiveRunStart>();
    range.backdrop = placeOutdoorBackdrop(scene, look, seed, rangeHills());
    range.rig = placePlayerRig(scene, groundPoint(range.backdrop, 0.0f, 0.0f), 0.0f);
    scene.createObject("KillCounter").addComponent<DragonCounter>();

    range.labelTemplate = &scene.createObject("RewardLabel");
    range.labelTemplate->addComponent<ScreenText>();
    range.labelTemplate->setActive(false);
    range.deathSound = synthSound("animal_death", 0.6f, 160.0f, 0.6f);
    return range;
}

SceneObject& placeMarker(Scene& scene, const AnimalRange& range, const std::string& name, float x, float z,
                         const std::string& tag) {
    SceneObject& marker = scene.createObject(name);
    marker.transform().setPosition(groundPoint(range.backdrop, x, z));
    if (!tag.empty()) marker.setTag(tag);
    return marker;
}

std::array<SceneObject*, 4> placeSquare(Scene& scene, const AnimalRange& range, const std::string& prefix, float x,
                                        float z, float side) {
    return {&placeMarker(scene, range, prefix + "_1", x, z), &placeMarker(scene, range, prefix + "_2", x, z + side),
            &placeMarker(scene, range, prefix + "_3", x - side, z + side),
            &placeMarker(scene, range, prefix + "_4", x - side, z)};
}

PatrolPlacement rangePlacement(Scene& scene, const AnimalRange& range, const std::string& name, float x, float z,
                               float side) {
    PatrolPlacement placement;
    placement.name = name;
    placement.waypoints = placeSquare(scene, range, name, x, z, side);
    placement.hunter = range.rig.player;
    placement.labelTemplate = range.labelTemplate;
    placement.deathSound = range.deathSound;
    return placement;
}

}  // namespace tl
