// Display figures built from spheres, capsules and boxes: a few parts each, coloured by the animal's coat.
#include "scenes/menu_figures.hpp"

#include <initializer_list>
#include <memory>

#include "assets/creature_builder.hpp"
#include "platform/animation/animation_clip.hpp"
#include "platform/animation/clip_player.hpp"
#include "platform/render/mesh_builders.hpp"
#include "platform/scene/scene.hpp"
#include "scenes/scene_pieces.hpp"

namespace tl {

namespace {

// Builds two sorts of display figure: a creature model under a scaled root, and a flying duck
// assembled from stretched unit meshes. For the duck, addParts makes the body, hinged wings are
// added as separate children, and a looping clip turns the hinges by name.
enum class Shape { ball, block, rod };

// One part: a unit shape (ball and rod 1 across, block 1 on each side) stretched by `size`.
struct Part {
    Shape shape;
    // Position in the body's local space, as the piece becomes its child.
    Vec3 at;
    Vec3 size;
    Vec3 turn{0.0f};
    Color color;
};

Mesh unitMesh(Shape shape) {
    switch (shape) {
        case Shape::ball: return makeSphereMesh(0.5f, 20, 14);
        case Shape::block: return makeBoxMesh(Vec3(1.0f));
        case Shape::rod: return makeCapsuleMesh(0.5f, 1.0f, 12, 4);
    }
    return makeBoxMesh(Vec3(1.0f));
}

void addParts(Scene& scene, SceneObject& body, const std::string& name, std::initializer_list<Part> parts) {
    int index = 0;
    for (const Part& part : parts) {
        const std::string partName = name + "Part" + std::to_string(index++);
        // The running index keeps names apart within one call: parts of "Duck" become "DuckPart0",
        // "DuckPart1" and so on, and each material takes its part's name.
        SceneObject& piece = child(scene, body, partName, part.at);
        piece.transform().setLocalEulerAngles(part.turn);
        piece.transform().setLocalScale(part.size);
        addMesh(piece, unitMesh(part.shape), colored(scene, partName, part.color));
    }
}


// Uniform factor for the figure's root, largest for the duck at 3.6, while the stag keeps its own
// size. A value outside the listed animals falls back to 1.
float displayScale(Animal animal) {
    switch (animal) {
        case Animal::rabbit: return 3.2f;
        case Animal::eagle: return 1.9f;
        case Animal::duck: return 3.6f;
        case Animal::wolf: return 1.3f;
        case Animal::boar: return 1.4f;
        case Animal::stag: return 1.0f;
    }
    return 1.0f;
}

}  // namespace

SceneObject& placeAnimalFigure(Scene& scene, Animal animal, const std::string& name, Transform* parent) {
    SceneObject& root = scene.createObject(name, parent);
    root.transform().setLocalScale(Vec3(displayScale(animal)));
    // The hunted animal itself, idling; birds hover a little above the spot in their flight.
    const bool bird = animal == Animal::eagle || animal == Animal::duck;
    // If no model comes back, the caller still gets the named root, just with nothing shown under
    // it.
    if (SceneObject* model = buildCreatureFigure(scene, animalName(animal), name + "Model", &root.transform())) {
        // The offset lies inside the scaled root, so it grows with the figure: 0.3 lifts the eagle
        // by 0.57 and the duck by 1.08 in the root's parent space.
        model->transform().setLocalPosition({0.0f, bird ? 0.3f : 0.0f, 0.0f});
    }
    return root;
}

SceneObject& placeFlyingDuck(Scene& scene, const std::string& name, const Vec3& position) {
    SceneObject& duck = scene.createObject(name);
    duck.transform().setPosition(position);
    addParts(scene, duck, name, {
        {Shape::ball, {0, 0, 0}, {0.24f, 0.2f, 0.46f}, {}, {0.45f, 0.38f, 0.3f}},
        {Shape::ball, {0, 0.08f, 0.26f}, {0.14f, 0.14f, 0.15f}, {}, {0.1f, 0.4f, 0.2f}},
        {Shape::ball, {0, 0.06f, 0.36f}, {0.06f, 0.03f, 0.1f}, {}, {0.95f, 0.7f, 0.15f}},
    });
    const Color wing{0.4f, 0.36f, 0.3f};
    for (const auto& [joint, side] : {std::pair{"WingL", -1.0f}, std::pair{"WingR", 1.0f}}) {
        SceneObject& hinge = child(scene, duck, joint, {0.1f * side, 0.04f, 0.0f});
        // The offset is half the 0.44 wing span, which puts the wing's inner tip on the hinge so
        // it swings from the body instead of spinning about its middle. The stretch sits on the
        // feathers, leaving the hinge unscaled.
        SceneObject& feathers = child(scene, hinge, std::string(joint) + "Feathers", {0.22f * side, 0.0f, 0.0f});
        feathers.transform().setLocalScale({0.44f, 0.04f, 0.22f});
        addMesh(feathers, unitMesh(Shape::ball), colored(scene, joint, wing));
    }
    auto fly = std::make_shared<AnimationClip>("fly", 0.36f, WrapMode::loop);
    // These names must match the hinge objects created above, since the keys are addressed to
    // them.
    for (const auto& [joint, side] : {std::pair{"WingL", -1.0f}, std::pair{"WingR", 1.0f}}) {
        // Multiplying by side mirrors the angle, +40 on the left and -40 on the right, so both
        // wings dip together and then rise to 30 degrees at mid-clip.
        fly->addRotationKey(joint, 0.0f, euler(0, 0, -40.0f * side));
        fly->addRotationKey(joint, 0.18f, euler(0, 0, 30.0f * side));
        // Repeats the first key at the clip's full length, so the loop wraps without a jump.
        fly->addRotationKey(joint, 0.36f, euler(0, 0, -40.0f * side));
    }
    duck.addComponent<ClipPlayer>().addClip(fly);
    return duck;
}

}  // namespace tl
