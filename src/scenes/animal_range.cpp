// An animal family's range.
#include "scenes/animal_range.hpp"

#include "core/match_state.hpp"
#include "level/kill_counter.hpp"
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

HuntGround placeAnimalRange(Scene& scene, SkyLook look, uint64_t seed) {
    scene.createObject("Range").addComponent<LiveRunStart>();
    HuntGround range = placeHuntGround(scene, look, seed, rangeHills(), {0.0f, 0.0f}, 0.0f);
    scene.createObject("KillCounter").addComponent<DragonCounter>();
    return range;
}

}  // namespace tl
