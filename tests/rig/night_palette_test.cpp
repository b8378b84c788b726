// Night-vision palettes: the player's choice reaches the effect at once, and the safe ones carry the picture by brightness.
#include <gtest/gtest.h>

#include "platform/render/camera.hpp"
#include "platform/render/image_effects.hpp"
#include "platform/render/render_image.hpp"
#include "platform/render/shader_library.hpp"
#include "platform/scene/engine.hpp"
#include "platform/settings/settings.hpp"
#include "rig/night_vision.hpp"

namespace tl {
namespace {

// Checks the colours of nightVisionColor for palettes 0, 1 and 2, then follows a settings change
// through the NightVision component into a rendered picture. The weighted sum here reduces a
// colour to one brightness, with green counting most, so that palettes of different hues can be
// compared.
float luminance(const Vec3& c) { return 0.299f * c.x + 0.587f * c.y + 0.114f * c.z; }

TEST(NightPalette, EveryPaletteGrowsBrighterWithTheSceneSoBrightnessAloneTellsThePicture) {
    const Vec4 lum(0.8f);
    for (float palette : {0.0f, 1.0f, 2.0f}) {
        // Starts below any real brightness, so that a black first level still passes the strict
        // comparison.
        float previous = -1.0f;
        // Steps of 0.125 are exact in a float, so 1.25 itself is reached. Going past 1 shows that
        // the ramp does not flatten there.
        for (float level = 0.0f; level <= 1.25f; level += 0.125f) {
            const float now = luminance(nightVisionColor(level, lum, palette));
            EXPECT_GT(now, previous) << "palette " << palette << " level " << level;
            previous = now;
        }
    }
}

TEST(NightPalette, TheSafePalettesUseNoRedAgainstGreen) {
    const Vec4 lum(0.8f);
    for (float level = 0.0f; level <= 1.25f; level += 0.25f) {
        const Vec3 ramp = nightVisionColor(level, lum, 1.0f);
        // Blue to yellow: red and green rise together, never one against the other.
        EXPECT_NEAR(ramp.x, ramp.y, 0.1f) << level;
        const Vec3 grey = nightVisionColor(level, lum, 2.0f);
        EXPECT_FLOAT_EQ(grey.x, grey.y);
        EXPECT_FLOAT_EQ(grey.y, grey.z);
    }
    EXPECT_GT(nightVisionColor(0.0f, lum, 1.0f).z, nightVisionColor(0.0f, lum, 1.0f).x) << "dark is blue";
    EXPECT_GT(nightVisionColor(2.0f, lum, 1.0f).x, nightVisionColor(2.0f, lum, 1.0f).z) << "bright is yellow";
}

TEST(NightPalette, TheChosenPaletteColoursTheNextFrame) {
    Engine engine;
    engine.scenes().add("Night", 0, [](Scene& scene) {
        SceneObject& view = scene.createObject("View");
        view.addComponent<Camera>();
        view.addComponent<NightVision>().luminence = {0.2f, 0.8f, 0.2f, 1.0f};
    });
    ASSERT_TRUE(engine.loadSceneNow("Night"));
    engine.frame(1.0f / 60.0f);
    SceneObject& view = *engine.scene().find("View");
    // An even grey goes in, so any tint in the result comes from the effect, and one pixel can
    // stand for all.
    RenderImage picture(2, 2, Vec4(0.3f, 0.3f, 0.3f, 1.0f));
    RenderImage shown;
    runImageEffects(view, picture, shown);
    EXPECT_GT(shown.at(0, 0).y, shown.at(0, 0).z * 3.0f) << "green by default";

    engine.system<Settings>().change([](SettingsValues& v) { v.nightPalette = NightPalette::blueYellow; });
    // No engine frame runs after the change, so the new palette must reach the effect without one.
    runImageEffects(view, picture, shown);
    // The blueYellow choice arrives as 1, the number the tests above pass for the blue to yellow
    // ramp.
    EXPECT_FLOAT_EQ(view.getComponent<NightVision>()->mat->getFloat("palette"), 1.0f);
    EXPECT_NEAR(shown.at(0, 0).x, shown.at(0, 0).y, 0.1f) << "yellowish, no longer green";
}

}  // namespace
}  // namespace tl
