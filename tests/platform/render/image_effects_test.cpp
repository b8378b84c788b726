// A camera's image effects in component order, and drawing through the night-vision material.
#include <gtest/gtest.h>

#include "platform/render/camera.hpp"
#include "platform/render/image_effects.hpp"
#include "platform/render/material.hpp"
#include "platform/render/render_image.hpp"
#include "platform/render/shader_library.hpp"
#include "platform/scene/engine.hpp"

namespace tl {
namespace {

// Writes every pixel of the source, scaled then offset, into the destination.
struct Affine : ComponentOf<Affine> {
    // The defaults, scale 1 and offset 0, copy the image unchanged.
    Affine(float scale = 1.0f, float offset = 0.0f) : scale(scale), offset(offset) {}
    float scale;
    float offset;
    void onImage(RenderImage& source, RenderImage& destination) override {
        // The destination may arrive empty, as runOn's does, so it takes the source's size before
        // any pixel is set.
        destination.resize(source.width(), source.height());
        for (int y = 0; y < source.height(); ++y) {
            for (int x = 0; x < source.width(); ++x) destination.set(x, y, source.at(x, y) * scale + offset);
        }
    }
};

class ImageEffectsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The two effects do not commute, which makes their order visible: 1 doubled plus one is
        // 3, while adding first would give 4. The camera between them checks that a component
        // without an effect does not break the chain.
        engine.scenes().add("View", 0, [](Scene& scene) {
            auto& eye = scene.createObject("eye");
            eye.addComponent<Affine>(2.0f, 0.0f);
            eye.addComponent<Camera>();  // not an effect: passes the image on
            eye.addComponent<Affine>(1.0f, 1.0f);
        });
        ASSERT_TRUE(engine.loadSceneNow("View"));
    }
    SceneObject& eye() { return *engine.scene().find("eye"); }
    // The source is one flat value and Affine treats all pixels alike, so a single channel of one
    // pixel stands for the whole result.
    float runOn(float value) {
        RenderImage source(2, 2, Vec4(value));
        RenderImage destination;
        runImageEffects(eye(), source, destination);
        EXPECT_EQ(destination.width(), 2);
        return destination.at(1, 1).x;
    }
    Engine engine;
};

TEST_F(ImageEffectsTest, EffectsRunInComponentOrderEachOnThePreviousOutput) {
    struct Row {
        const char* what;
        bool firstOn;
        bool secondOn;
        float expected;
    };
    const Row rows[] = {
        {"both: doubled, then one added", true, true, 3.0f},
        {"second only", false, true, 2.0f},
        {"first only", true, false, 2.0f},
        {"none: a plain copy", false, false, 1.0f},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        // The rows share one scene, so each sets both switches and inherits nothing from the row
        // before. Index 0 is the doubling effect and index 1 the adding one.
        auto effects = eye().getComponents<Affine>();
        effects[0]->setEnabled(row.firstOn);
        effects[1]->setEnabled(row.secondOn);
        EXPECT_FLOAT_EQ(runOn(1.0f), row.expected);
    }
}

TEST_F(ImageEffectsTest, NightVisionTurnsThePictureGreenAndRepeatsForTheSameTime) {
    Material mat(engine.system<ShaderLibrary>().find(ShaderLibrary::nightVision));
    mat.setVector("lum", Vec4(0.8f));
    // Red, green and blue start equal, so any lead of green in the result comes from the material.
    RenderImage grey(8, 8, Vec4(0.3f, 0.3f, 0.3f, 1.0f));
    RenderImage first;
    RenderImage again;
    RenderImage later;
    // Both blits at 0.25 use the same input and the same values, so their pixels must match
    // exactly. Only the time differs for the third, so any difference there is due to it.
    mat.setFloat("time", 0.25f);
    blit(grey, first, mat);
    blit(grey, again, mat);
    mat.setFloat("time", 0.5f);
    blit(grey, later, mat);
    ASSERT_EQ(first.width(), 8);
    EXPECT_GT(first.at(3, 3).y, first.at(3, 3).x);
    EXPECT_GT(first.at(3, 3).y, first.at(3, 3).z);
    EXPECT_EQ(first.pixels(), again.pixels());
    EXPECT_NE(first.pixels(), later.pixels()) << "the grain moves with time";
}

}  // namespace
}  // namespace tl
