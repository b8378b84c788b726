// Skinned meshes: made once on first use, posed by their bones, standing at rest where a bone is gone.
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/render/skinned_mesh_renderer.hpp"
#include "platform/scene/engine.hpp"

namespace tl {
namespace {

/// Two joints: "hip" at (0, 1, 0) under the root and "knee" at (0, -0.5, 0) under the hip; one vertex on each.
SkinnedMesh twoJoints() {
    SkinnedMesh m;
    m.surface.vertices = {{0.0f, 1.0f, 0.2f}, {0.0f, 0.5f, 0.2f}};
    m.joints = {{0, 0, 0, 0}, {1, 0, 0, 0}};
    m.weights = {{1.0f, 0.0f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f, 0.0f}};
    // Each inverse bind takes a mesh-space vertex into its joint's own space, so it is the negated
    // rest position of the joint: the hip rests at y = 1 and the knee at 1 - 0.5 = 0.5.
    m.inverseBind = {glm::translate(Mat4(1.0f), Vec3(0.0f, -1.0f, 0.0f)),
                     glm::translate(Mat4(1.0f), Vec3(0.0f, -0.5f, 0.0f))};
    return m;
}

// Applies only the first joint of a vertex and ignores the weights, which is enough because
// twoJoints() gives slot 0 the full weight. A mesh with blended vertices would need the weighted
// sum of four matrices.
Vec3 posed(const SkinnedMesh& m, const std::vector<Mat4>& bones, size_t vertex) {
    return Vec3(bones[m.joints[vertex][0]] * Vec4(m.surface.vertices[vertex], 1.0f));
}

class SkinnedRenderer : public ::testing::Test {
protected:
    void SetUp() override {
        engine.scenes().add("Skin", 0, [this](Scene& scene) {
            SceneObject& root = scene.createObject("Root");
            // The root stands off the origin so that a pose which forgot the object's own
            // transform would miss by 3 in x.
            root.transform().setPosition({3.0f, 0.0f, 0.0f});
            SceneObject& hip = scene.createObject("hip", &root.transform());
            hip.transform().setLocalPosition({0.0f, 1.0f, 0.0f});
            SceneObject& knee = scene.createObject("knee", &hip.transform());
            knee.transform().setLocalPosition({0.0f, -0.5f, 0.0f});
            renderer = &root.addComponent<SkinnedMeshRenderer>();
            renderer->mesh = source;
            // The order must match the joint indices in the mesh: 0 is the hip, 1 the knee.
            renderer->bones = {&hip, &knee};
        });
        ASSERT_TRUE(engine.loadSceneNow("Skin"));
    }
    std::vector<Mat4> bones() {
        std::vector<Mat4> worlds, out;
        renderer->boneWorlds(source->get(), worlds);
        skinMatrices(source->get(), worlds, out);
        return out;
    }
    int makes = 0;
    // The maker captures this and touches makes, so both must be alive whenever get() may run it
    // for the first time.
    SkinnedMeshRef source = std::make_shared<const SkinnedMeshSource>([this] {
        ++makes;
        return twoJoints();
    });
    Engine engine;
    SkinnedMeshRenderer* renderer = nullptr;
};

TEST_F(SkinnedRenderer, IsMadeOnceOnTheFirstAsk) {
    EXPECT_FALSE(source->made());
    EXPECT_EQ(makes, 0);
    const SkinnedMesh& first = source->get();
    EXPECT_TRUE(source->made());
    EXPECT_EQ(&source->get(), &first);
    EXPECT_EQ(makes, 1);
}

TEST_F(SkinnedRenderer, AtRestTheSurfaceStandsWhereItsObjectIs) {
    const std::vector<Mat4> b = bones();
    // The hip's vertex (0, 1, 0.2) becomes (0, 0, 0.2) in hip space, and the hip's world position
    // (3, 1, 0) carries it to (3, 1, 0.2).
    EXPECT_NEAR(glm::length(posed(source->get(), b, 0) - Vec3(3.0f, 1.0f, 0.2f)), 0.0f, 1e-5f);
    EXPECT_NEAR(glm::length(posed(source->get(), b, 1) - Vec3(3.0f, 0.5f, 0.2f)), 0.0f, 1e-5f);
}

TEST_F(SkinnedRenderer, TurningAJointMovesOnlyWhatHangsFromIt) {
    engine.scene().find("Root/hip/knee")->transform().setLocalRotation(euler(90.0f, 0.0f, 0.0f));
    const std::vector<Mat4> b = bones();
    EXPECT_NEAR(glm::length(posed(source->get(), b, 0) - Vec3(3.0f, 1.0f, 0.2f)), 0.0f, 1e-5f);
    // The knee's vertex, 0.2 in front of it, swings about the knee's sideways axis.
    const Vec3 knee(3.0f, 0.5f, 0.0f);
    const Vec3 moved = posed(source->get(), b, 1);
    EXPECT_NEAR(glm::length(moved - knee), 0.2f, 1e-5f);
    // A quarter turn of an arm 0.2 long moves its end by 0.2 times the square root of 2, about
    // 0.283, so a vertex that stayed put or barely moved fails here.
    EXPECT_GT(glm::length(moved - Vec3(3.0f, 0.5f, 0.2f)), 0.2f);
}

TEST_F(SkinnedRenderer, ABoneThatIsGoneStandsAtItsRestPlaceUnderTheObject) {
    SceneObject* knee = engine.scene().find("Root/hip/knee");
    engine.scene().destroy(*knee);
    // A frame runs before the slot is read, and the assertion below makes sure the pose really
    // goes through the case of a missing bone.
    engine.frame(1.0f / 60.0f);
    ASSERT_FALSE(renderer->bones[1]);
    const std::vector<Mat4> b = bones();
    EXPECT_NEAR(glm::length(posed(source->get(), b, 1) - Vec3(3.0f, 0.5f, 0.2f)), 0.0f, 1e-5f);
}

}  // namespace
}  // namespace tl
