// Camera draw order and the mapping between screen pixels and the world.
#include <gtest/gtest.h>

#include "platform/render/camera.hpp"
#include "platform/scene/engine.hpp"

namespace tl {
namespace {

// Checks cameras in a loaded scene, first their draw order and then their screen mapping. The
// set-up creates them out of depth order and disables the deepest, so neither creation order nor a
// missing enabled check can pass. The 800 by 600 screen gives the 4/3 aspect that the expected
// points rely on.
class CameraTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine.input().setScreenSize(800, 600);
        engine.scenes().add("Cameras", 0, [](Scene& scene) {
            auto& main = scene.createObject("main").addComponent<Camera>();
            main.depth = 0.0f;
            auto& weapon = scene.createObject("weapon").addComponent<Camera>();
            weapon.depth = 1.0f;
            auto& sky = scene.createObject("sky").addComponent<Camera>();
            sky.depth = -1.0f;
            auto& action = scene.createObject("action").addComponent<Camera>();
            action.depth = 5.0f;
            action.setEnabled(false);
        });
        ASSERT_TRUE(engine.loadSceneNow("Cameras"));
    }
    // Dereferences both lookups unchecked, so the name must be one of the objects the set-up
    // creates.
    Camera& camera(const char* name) { return *engine.scene().find(name)->getComponent<Camera>(); }
    Engine engine;
};

TEST_F(CameraTest, EnabledCamerasDrawInRisingDepth) {
    std::vector<std::string> order;
    for (Camera* c : Camera::inRenderOrder(engine.scene())) order.push_back(c->object().name());
    EXPECT_EQ(order, (std::vector<std::string>{"sky", "main", "weapon"}));
}

TEST_F(CameraTest, ScreenPointsMapToTheViewAtTheirDistance) {
    Camera& main = camera("main");
    main.transform().setPosition(Vec3(1.0f, 2.0f, 3.0f));
    main.transform().setEulerAngles(Vec3(0.0f, 90.0f, 0.0f));  // looking along +x
    main.fieldOfView = 90.0f;
    // Pixel (400, 300) is the middle of the screen, so the point lies 10 units straight ahead: x =
    // 1 + 10.
    const Vec3 centre = main.screenToWorldPoint(Vec3(400.0f, 300.0f, 10.0f));
    EXPECT_NEAR(glm::distance(centre, Vec3(11.0f, 2.0f, 3.0f)), 0.0f, 1e-4f);
    // Bottom-left corner: half a view down and (aspect × half a view) to the left.
    const Vec3 corner = main.screenToWorldPoint(Vec3(0.0f, 0.0f, 1.0f));
    // At 90 degrees, half the view at distance 1 is tan 45° = 1 high and 4/3 wide. Facing +x, left
    // is +z, which gives (1 + 1, 2 - 1, 3 + 4/3).
    EXPECT_NEAR(glm::distance(corner, Vec3(2.0f, 1.0f, 3.0f + 4.0f / 3.0f)), 0.0f, 1e-4f);
    const Vec3 back = main.worldToScreenPoint(corner);
    EXPECT_NEAR(glm::distance(back, Vec3(0.0f, 0.0f, 1.0f)), 0.0f, 1e-3f);
}

}  // namespace
}  // namespace tl
