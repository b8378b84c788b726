// What the player sees of the rifle as the levels place it: each scope's glass round and centred on the shot at every
// screen shape, and the spent shell flying from the action the weapon view shows, out to the right and up, then gone.
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/match_state.hpp"
#include "platform/physics/terrain_collider.hpp"
#include "platform/render/camera.hpp"
#include "platform/scene/engine.hpp"
#include "platform/state/shared_state.hpp"
#include "rig/gun.hpp"
#include "platform/gui/texture_fit.hpp"
#include "rig/look_controller.hpp"
#include "rig/touch_controls.hpp"
#include "rig/weapon_holder.hpp"
#include "scenes/player_rig.hpp"

namespace tl::testing {
namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kRifles = 7;

struct Screen {
    int width;
    int height;
};
constexpr Screen kScreens[] = {{1280, 720}, {1024, 768}, {844, 390}, {2400, 1080}};

class PlayerRigView : public ::testing::Test {
protected:
    void TearDown() override { SharedStateRegistry::instance().resetAll(); }

    void start(int rifle, Screen screen) {
        SharedStateRegistry::instance().resetAll();
        engine = std::make_unique<Engine>();
        engine->prefs().setInt("Gun", rifle);
        engine->input().setScreenSize(screen.width, screen.height);
        engine->scenes().add("Range", 0, [this](Scene& scene) {
            SceneObject& ground = scene.createObject("Terrain");
            ground.transform().setPosition({-200.0f, 0.0f, -200.0f});
            ground.addComponent<TerrainCollider>().setHeights(2, {400.0f, 400.0f}, {0.0f, 0.0f, 0.0f, 0.0f});
            rig = placePlayerRig(scene, Vec3(0.0f));
        });
        ASSERT_TRUE(engine->loadSceneNow("Range"));
        GUI_ControllerState::gameover = false;
        // The rifle comes up.
        frames(60);
    }
    void frames(int count) {
        for (int i = 0; i < count; ++i) engine->frame(kFrame);
    }
    Gun& gun() { return *rig.holder->CurrentGun; }
    std::vector<SceneObject*> active(const std::string& name) {
        std::vector<SceneObject*> found;
        for (const auto& object : engine->scene().objects()) {
            if (object->name() == name && object->activeSelf()) found.push_back(object.get());
        }
        return found;
    }
    std::optional<DrawCommand> drawnScope() {
        for (const DrawCommand& c : engine->gui().drawList().gui) {
            if (c.texture && c.texture == gun().CrosshairZoom) return c;
        }
        return std::nullopt;
    }

    std::unique_ptr<Engine> engine;
    PlayerRig rig;
};

TEST_F(PlayerRigView, EveryScopeIsRoundAndCentredOnTheShotAtEveryScreenShape) {
    for (const Screen& screen : kScreens) {
        for (int number = 1; number <= kRifles; ++number) {
            SCOPED_TRACE("rifle " + std::to_string(number) + " on " + std::to_string(screen.width) + "x" +
                         std::to_string(screen.height));
            start(number, screen);
            rig.holder->Zoom();
            frames(30);
            const std::optional<DrawCommand> scope = drawnScope();
            ASSERT_TRUE(scope) << "the scope overlay is drawn while zoomed";
            const TextureRef& picture = gun().CrosshairZoom;
            // The same pixels per design unit across and down: the glass is a circle, not an oval.
            EXPECT_NEAR(scope->rect.width / static_cast<float>(picture->width),
                        scope->rect.height / static_cast<float>(picture->height), 1e-4f);
            const float w = static_cast<float>(screen.width);
            const float h = static_cast<float>(screen.height);
            EXPECT_NEAR(scope->rect.x + scope->rect.width * 0.5f, w * 0.5f, 0.01f);
            EXPECT_NEAR(scope->rect.y + scope->rect.height * 0.5f, h * 0.5f, 0.01f);

            // The round flies down the line through the reticle's centre: the view's own axis as it was
            // when the shot left (the recoil lifts the view straight after).
            ASSERT_EQ(gun().gunState, Gun::kReady);
            const Quat aimed = rig.camera->transform().rotation();
            rig.holder->Shoot();
            frames(1);
            const std::vector<SceneObject*> rounds = active("Bullet");
            ASSERT_FALSE(rounds.empty());
            const Vec3 along = glm::inverse(aimed) * rounds.front()->transform().forward();
            ASSERT_GT(along.z, 0.0f);
            // Off the axis by less than a pixel of the zoomed view.
            const float pixel = std::tan(rig.camera->fieldOfView * kDegToRad * 0.5f) * 2.0f / h;
            EXPECT_NEAR(along.x / along.z, 0.0f, pixel);
            EXPECT_NEAR(along.y / along.z, 0.0f, pixel);
        }
    }
}

// The fire and zoom buttons are round pictures in a design space that a wide screen stretches: drawn fitted into their
// rects, they stay circles.
TEST_F(PlayerRigView, TheRoundButtonsStayRoundOnWideScreens) {
    for (const Screen& screen : kScreens) {
        SCOPED_TRACE(std::to_string(screen.width) + "x" + std::to_string(screen.height));
        start(1, screen);
        const FPSInputController& controls = *rig.controls;
        int seen = 0;
        const auto check = [&](const DrawCommand& c, const TextureRef& picture) {
            if (!c.texture || c.texture != picture) return;
            ++seen;
            const TextureFit fit = fitTexture(c.rect, picture->width, picture->height, c.scaleMode);
            EXPECT_NEAR(fit.rect.width / fit.rect.height,
                        static_cast<float>(picture->width) / static_cast<float>(picture->height), 1e-3f);
        };
        for (const DrawCommand& c : engine->gui().drawList().screen) check(c, controls.btn_GUITexture.texture);
        for (const DrawCommand& c : engine->gui().drawList().gui) check(c, controls.zoomButton.normalBackground);
        EXPECT_EQ(seen, 2) << "the fire and the zoom button are drawn";
    }
}

TEST_F(PlayerRigView, TheShellLeavesTheActionThePlayerSeesAndFliesRightAndUpThenFalls) {
    for (const Screen& screen : {kScreens[0], kScreens[1]}) {
        SCOPED_TRACE(std::to_string(screen.width) + "x" + std::to_string(screen.height));
        start(1, screen);
        rig.holder->Shoot();
        const Transform* port = gun().ShellSpawn->transform().parent() ? &gun().ShellSpawn->transform() : nullptr;
        ASSERT_NE(port, nullptr);
        Vec3 portSeen{0.0f};
        int waited = 0;
        while (active("Shell").empty() && waited < 180) {
            // Where the weapon view shows the ejection port in the frame the shell leaves it.
            portSeen = rig.gunView->worldToScreenPoint(port->position());
            frames(1);
            ++waited;
        }
        const std::vector<SceneObject*> shells = active("Shell");
        ASSERT_EQ(shells.size(), 1u) << "one shell within three seconds of the shot";
        const Transform& shell = shells.front()->transform();
        // Its first frame is drawn by the main view: on the screen, in front of the near plane, on the port.
        const Vec3 seen = rig.camera->worldToScreenPoint(shell.position());
        EXPECT_GT(seen.z, rig.camera->nearClip);
        EXPECT_GT(seen.x, 0.0f);
        EXPECT_LT(seen.x, static_cast<float>(screen.width));
        EXPECT_GT(seen.y, 0.0f);
        EXPECT_LT(seen.y, static_cast<float>(screen.height));
        const float portTolerance = 0.04f * static_cast<float>(screen.height);
        EXPECT_NEAR(seen.x, portSeen.x, portTolerance);
        EXPECT_NEAR(seen.y, portSeen.y, portTolerance);
        EXPECT_NEAR(seen.z, portSeen.z, 0.05f);

        // A tenth of a second later it has gone right and up on the screen, and still shows.
        const Vec3 startWorld = shell.position();
        frames(6);
        const Vec3 later = rig.camera->worldToScreenPoint(shell.position());
        EXPECT_GT(later.x, seen.x + 10.0f) << "to the right";
        EXPECT_GT(later.y, seen.y) << "up (bottom-left origin)";
        // Then gravity has it: half a second on it is below where it started.
        frames(30);
        EXPECT_LT(shell.position().y, startWorld.y);
        // Gone after a short while.
        frames(5 * 60);
        EXPECT_TRUE(active("Shell").empty());
    }
}

}  // namespace
}  // namespace tl::testing
