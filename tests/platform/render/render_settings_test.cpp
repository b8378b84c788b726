// Render settings start from the defaults in every scene and keep what the scene sets while it loads.
#include <gtest/gtest.h>

#include "platform/render/render_settings.hpp"
#include "platform/render/shader_library.hpp"
#include "platform/scene/engine.hpp"

namespace tl {
namespace {

// Loads small scenes one after another and checks that the render settings restart from their
// defaults each time. Night sets its look while the scene is built, Lake sets fog only when a
// component wakes, and Plain sets nothing. The reset therefore has to come before both the
// building and the waking, or it would wipe what they set.
const Color kNightAmbient{0.074f, 0.073f, 0.073f, 1.0f};

// Sets fog the way a level's set-up does when the scene wakes.
struct FogOnWake : ComponentOf<FogOnWake> {
    void onWake() override { context().service<RenderSettings>().setFog(true); }
};

class RenderSettingsTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine.scenes().add("Night", 0, [](Scene& scene) {
            RenderSettings& look = scene.context().service<RenderSettings>();
            look.setAmbientLight(kNightAmbient);
            look.setSkyMaterial(std::make_shared<Material>(scene.context().service<ShaderLibrary>().find("Sky")));
            look.setFogDensity(0.05f);
        });
        engine.scenes().add("Plain", 1, [](Scene& scene) { scene.createObject("ground"); });
        engine.scenes().add("Lake", 2, [](Scene& scene) { scene.createObject("setup").addComponent<FogOnWake>(); });
    }
    RenderSettings& look() { return engine.system<RenderSettings>(); }
    Engine engine;
};

TEST_F(RenderSettingsTest, EachLoadStartsFromTheDefaultsAndKeepsWhatTheSceneSets) {
    // Expected defaults are read from a fresh Values, so changing a default does not break the
    // table.
    const RenderSettings::Values defaults;
    struct Row {
        const char* scene;
        Color ambient;
        bool sky;
        bool fog;
        float density;
    };
    const Row rows[] = {
        {"Night", kNightAmbient, true, false, 0.05f},
        {"Plain", defaults.ambientLight, false, false, defaults.fogDensity},
        {"Lake", defaults.ambientLight, false, true, defaults.fogDensity},
        {"Night", kNightAmbient, true, false, 0.05f},
        {"Night", kNightAmbient, true, false, 0.05f},  // a reload builds it afresh
    };
    // The rows share one engine and their order matters: Plain after Night shows that the ambient
    // light, sky and density are dropped, and Night after Lake shows the same for fog.
    for (const Row& row : rows) {
        SCOPED_TRACE(row.scene);
        ASSERT_TRUE(engine.loadSceneNow(row.scene));
        // Running a frame checks that the settings also survive the start of play.
        engine.frame(1.0f / 60.0f);
        EXPECT_EQ(look().ambientLight(), row.ambient);
        EXPECT_EQ(look().skyMaterial() != nullptr, row.sky);
        EXPECT_EQ(look().fog(), row.fog);
        EXPECT_FLOAT_EQ(look().fogDensity(), row.density);
    }
}

TEST_F(RenderSettingsTest, ChangesDuringPlayLastUntilTheNextLoad) {
    ASSERT_TRUE(engine.loadSceneNow("Plain"));
    look().setFog(true);
    engine.run(3, 1.0f / 60.0f);
    EXPECT_TRUE(look().fog());
    engine.loadScene("Plain");
    // loadScene only requests the load; the frame carries it out, so the fog is checked after it.
    engine.frame(1.0f / 60.0f);
    EXPECT_FALSE(look().fog());
}

}  // namespace
}  // namespace tl
