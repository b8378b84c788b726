// Display figures built from spheres, capsules and boxes: a few parts each, coloured by the animal's coat.
#include "scenes/menu_figures.hpp"

#include <initializer_list>
#include <memory>

#include "platform/animation/animation_clip.hpp"
#include "platform/animation/clip_player.hpp"
#include "platform/render/mesh_builders.hpp"
#include "platform/scene/scene.hpp"
#include "scenes/scene_pieces.hpp"

namespace tl {

namespace {

// Models animals out of stretched unit shapes parented to one root object. Each build function
// holds a table of parts in life-size units, which addParts turns into child objects, while
// addLegs adds the four legs where an animal has them. placeAnimalFigure enlarges the root for
// display, so the tables never deal with that scale. placeFlyingDuck uses the same parts but hangs
// its wings on named joints, which a looping clip then turns.
enum class Shape { ball, block, rod };

// One part: a unit shape (ball and rod 1 across, block 1 on each side) stretched by `size`.
struct Part {
    Shape shape;
    Vec3 at;
    Vec3 size;
    // Euler angles in degrees. The tables pass {} for a part that is not turned.
    Vec3 turn{0.0f};
    // Comes after turn, so a table row has to give a turn, even an empty one, before its colour.
    Color color;
};

Mesh unitMesh(Shape shape) {
    switch (shape) {
        case Shape::ball: return makeSphereMesh(0.5f, 20, 14);
        case Shape::block: return makeBoxMesh(Vec3(1.0f));
        case Shape::rod: return makeCapsuleMesh(0.5f, 1.0f, 12, 4);
    }
    // Each listed shape has returned by now; this covers a value outside the enum and gives every
    // path a result.
    return makeBoxMesh(Vec3(1.0f));
}

void addParts(Scene& scene, SceneObject& body, const std::string& name, std::initializer_list<Part> parts) {
    int index = 0;
    for (const Part& part : parts) {
        // Numbers follow the table order from 0, so the stag's first row becomes "StagPart0".
        // Inserting a row renames the parts after it, and their materials, which carry the same
        // name.
        const std::string partName = name + "Part" + std::to_string(index++);
        SceneObject& piece = child(scene, body, partName, part.at);
        piece.transform().setLocalEulerAngles(part.turn);
        // Position, turn and scale are all local to the body, so scaling the body resizes the
        // whole figure without pulling its parts apart.
        piece.transform().setLocalScale(part.size);
        addMesh(piece, unitMesh(part.shape), colored(scene, partName, part.color));
    }
}


// Four legs of `height` under a body, `reach` to the front and back and `side` to each side.
void addLegs(Scene& scene, SceneObject& body, const std::string& name, float reach, float side, float height,
             float thickness, const Color& color) {
    for (float z : {reach, -reach}) {
        for (float x : {side, -side}) {
            // The shape is centred on its own origin, so lifting it by half its height sets its
            // foot at 0: a stag leg of height 1.0 is centred at 0.5. All four legs of an animal
            // share one name, so a lookup by name cannot tell them apart.
            SceneObject& leg = child(scene, body, name + "Leg", {x, height / 2, z});
            leg.transform().setLocalScale({thickness, height, thickness});
            addMesh(leg, unitMesh(Shape::rod), colored(scene, name + "Leg", color));
        }
    }
}

constexpr Color kCream{0.88f, 0.83f, 0.72f};
constexpr Color kDark{0.12f, 0.1f, 0.08f};

// Paired parts are mirrored by flipping the sign of both x and the turn about z: the ears sit at x
// 0.16 and -0.16 with turns of -40 and 40. Change both rows of a pair together, or the figure
// turns lopsided.
void buildStag(Scene& scene, SceneObject& root) {
    const Color coat{0.52f, 0.34f, 0.2f};
    const Color belly{0.72f, 0.58f, 0.42f};
    addLegs(scene, root, "Stag", 0.55f, 0.2f, 1.0f, 0.14f, {0.42f, 0.28f, 0.17f});
    addParts(scene, root, "Stag", {
        {Shape::ball, {0, 1.2f, 0}, {0.62f, 0.7f, 1.65f}, {}, coat},
        {Shape::ball, {0, 1.05f, 0.05f}, {0.5f, 0.4f, 1.2f}, {}, belly},
        {Shape::rod, {0, 1.6f, 0.72f}, {0.26f, 0.7f, 0.3f}, {-35, 0, 0}, coat},
        {Shape::ball, {0, 1.95f, 0.98f}, {0.3f, 0.32f, 0.55f}, {10, 0, 0}, coat},
        {Shape::ball, {0, 1.88f, 1.25f}, {0.14f, 0.12f, 0.12f}, {}, kDark},
        {Shape::ball, {0.16f, 2.1f, 0.88f}, {0.08f, 0.2f, 0.06f}, {0, 0, -40}, coat},
        {Shape::ball, {-0.16f, 2.1f, 0.88f}, {0.08f, 0.2f, 0.06f}, {0, 0, 40}, coat},
        {Shape::ball, {0, 1.35f, -0.8f}, {0.16f, 0.22f, 0.12f}, {}, kCream},
        // Antlers: a beam each side with two tines.
        {Shape::rod, {0.2f, 2.38f, 0.86f}, {0.06f, 0.6f, 0.06f}, {-15, 0, -30}, kCream},
        {Shape::rod, {-0.2f, 2.38f, 0.86f}, {0.06f, 0.6f, 0.06f}, {-15, 0, 30}, kCream},
        {Shape::rod, {0.3f, 2.55f, 0.98f}, {0.05f, 0.3f, 0.05f}, {-50, 0, -10}, kCream},
        {Shape::rod, {-0.3f, 2.55f, 0.98f}, {0.05f, 0.3f, 0.05f}, {-50, 0, 10}, kCream},
        {Shape::rod, {0.38f, 2.72f, 0.8f}, {0.05f, 0.26f, 0.05f}, {20, 0, -35}, kCream},
        {Shape::rod, {-0.38f, 2.72f, 0.8f}, {0.05f, 0.26f, 0.05f}, {20, 0, 35}, kCream},
    });
}

void buildRabbit(Scene& scene, SceneObject& root) {
    const Color coat{0.6f, 0.52f, 0.42f};
    addParts(scene, root, "Rabbit", {
        {Shape::ball, {0, 0.2f, -0.02f}, {0.32f, 0.34f, 0.46f}, {}, coat},
        {Shape::ball, {0, 0.36f, 0.2f}, {0.2f, 0.2f, 0.24f}, {}, coat},
        {Shape::ball, {0, 0.36f, 0.32f}, {0.05f, 0.04f, 0.04f}, {}, kDark},
        {Shape::ball, {0.05f, 0.56f, 0.14f}, {0.06f, 0.26f, 0.04f}, {-15, 0, -8}, coat},
        {Shape::ball, {-0.05f, 0.56f, 0.14f}, {0.06f, 0.26f, 0.04f}, {-15, 0, 8}, coat},
        {Shape::ball, {0, 0.22f, -0.26f}, {0.1f, 0.1f, 0.1f}, {}, kCream},
        {Shape::ball, {0.09f, 0.05f, 0.12f}, {0.07f, 0.08f, 0.14f}, {}, coat},
        {Shape::ball, {-0.09f, 0.05f, 0.12f}, {0.07f, 0.08f, 0.14f}, {}, coat},
        {Shape::ball, {0.12f, 0.08f, -0.12f}, {0.1f, 0.12f, 0.24f}, {}, coat},
        {Shape::ball, {-0.12f, 0.08f, -0.12f}, {0.1f, 0.12f, 0.24f}, {}, coat},
    });
}

// The parts are placed to meet: the muzzle, 0.3 long and centred at z 0.92, ends at 1.07, exactly
// where the dark nose is centred. Moving the head means moving the muzzle, nose and ears with it.
void buildWolf(Scene& scene, SceneObject& root) {
    const Color coat{0.46f, 0.46f, 0.48f};
    const Color pale{0.72f, 0.72f, 0.7f};
    addLegs(scene, root, "Wolf", 0.45f, 0.15f, 0.7f, 0.12f, coat);
    addParts(scene, root, "Wolf", {
        {Shape::ball, {0, 0.85f, 0}, {0.42f, 0.48f, 1.3f}, {}, coat},
        {Shape::ball, {0, 0.75f, 0.1f}, {0.34f, 0.3f, 0.9f}, {}, pale},
        {Shape::ball, {0, 1.05f, 0.72f}, {0.32f, 0.3f, 0.36f}, {}, coat},
        {Shape::ball, {0, 0.98f, 0.92f}, {0.14f, 0.14f, 0.3f}, {}, pale},
        {Shape::ball, {0, 0.99f, 1.07f}, {0.06f, 0.05f, 0.05f}, {}, kDark},
        {Shape::ball, {0.09f, 1.23f, 0.66f}, {0.06f, 0.14f, 0.05f}, {}, coat},
        {Shape::ball, {-0.09f, 1.23f, 0.66f}, {0.06f, 0.14f, 0.05f}, {}, coat},
        {Shape::rod, {0, 0.8f, -0.78f}, {0.12f, 0.55f, 0.12f}, {-55, 0, 0}, coat},
    });
}

// The snout is a rod turned 90 degrees about x, so its long axis points forward along z instead of
// up.
void buildBoar(Scene& scene, SceneObject& root) {
    const Color coat{0.26f, 0.19f, 0.14f};
    addLegs(scene, root, "Boar", 0.38f, 0.2f, 0.45f, 0.14f, coat);
    addParts(scene, root, "Boar", {
        {Shape::ball, {0, 0.68f, 0}, {0.62f, 0.64f, 1.2f}, {}, coat},
        {Shape::ball, {0, 0.86f, 0.15f}, {0.3f, 0.3f, 0.8f}, {}, {0.2f, 0.15f, 0.11f}},
        {Shape::ball, {0, 0.66f, 0.62f}, {0.42f, 0.4f, 0.5f}, {15, 0, 0}, coat},
        {Shape::rod, {0, 0.58f, 0.9f}, {0.2f, 0.2f, 0.2f}, {90, 0, 0}, {0.45f, 0.34f, 0.3f}},
        {Shape::rod, {0.1f, 0.6f, 0.9f}, {0.04f, 0.16f, 0.04f}, {-20, 0, -30}, kCream},
        {Shape::rod, {-0.1f, 0.6f, 0.9f}, {0.04f, 0.16f, 0.04f}, {-20, 0, 30}, kCream},
        {Shape::ball, {0.14f, 0.88f, 0.55f}, {0.06f, 0.12f, 0.05f}, {}, coat},
        {Shape::ball, {-0.14f, 0.88f, 0.55f}, {0.06f, 0.12f, 0.05f}, {}, coat},
    });
}

// The bird has no legs of its own: its body is held up by the brown rod in the first row, whose
// base is at the origin. Body and wings share the same -10 degree lean, so they need to be tilted
// together.
void buildEagle(Scene& scene, SceneObject& root) {
    const Color feathers{0.3f, 0.2f, 0.12f};
    const Color head{0.92f, 0.9f, 0.86f};
    const Color beak{0.95f, 0.75f, 0.2f};
    addParts(scene, root, "Eagle", {
        {Shape::rod, {0, 0.18f, 0}, {0.22f, 0.36f, 0.22f}, {}, {0.4f, 0.3f, 0.2f}},
        {Shape::ball, {0, 0.55f, 0}, {0.3f, 0.46f, 0.3f}, {-10, 0, 0}, feathers},
        {Shape::ball, {0.15f, 0.55f, -0.02f}, {0.08f, 0.42f, 0.26f}, {-10, 0, 5}, feathers},
        {Shape::ball, {-0.15f, 0.55f, -0.02f}, {0.08f, 0.42f, 0.26f}, {-10, 0, -5}, feathers},
        {Shape::ball, {0, 0.86f, 0.04f}, {0.2f, 0.2f, 0.22f}, {}, head},
        {Shape::ball, {0, 0.85f, 0.16f}, {0.06f, 0.06f, 0.1f}, {20, 0, 0}, beak},
        {Shape::ball, {0, 0.34f, -0.14f}, {0.16f, 0.08f, 0.22f}, {40, 0, 0}, head},
    });
}

// The grey ball is 0.27 wide against the body's 0.26, so it shows at the flanks instead of
// vanishing inside.
void buildDuck(Scene& scene, SceneObject& root) {
    addParts(scene, root, "Duck", {
        {Shape::ball, {0, 0.14f, 0}, {0.26f, 0.2f, 0.4f}, {}, {0.5f, 0.42f, 0.32f}},
        {Shape::ball, {0, 0.16f, -0.02f}, {0.27f, 0.12f, 0.3f}, {}, {0.42f, 0.43f, 0.46f}},
        {Shape::ball, {0, 0.3f, 0.17f}, {0.14f, 0.15f, 0.15f}, {}, {0.1f, 0.4f, 0.2f}},
        {Shape::ball, {0, 0.28f, 0.27f}, {0.07f, 0.03f, 0.1f}, {}, {0.95f, 0.7f, 0.15f}},
        {Shape::ball, {0, 0.2f, 0.12f}, {0.13f, 0.03f, 0.05f}, {}, {0.95f, 0.95f, 0.92f}},
        {Shape::ball, {0, 0.18f, -0.2f}, {0.1f, 0.05f, 0.1f}, {-20, 0, 0}, {0.2f, 0.18f, 0.16f}},
    });
}

// How much larger than life each animal is shown.
float displayScale(Animal animal) {
    switch (animal) {
        // The rabbit's ears end near 0.69, so 3.2 brings them to about 2.2, close to the top of
        // the stag's head at about 2.1.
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

// An animal without a case in either switch would come back as an empty object at scale 1, so a
// new one needs an entry in both.
SceneObject& placeAnimalFigure(Scene& scene, Animal animal, const std::string& name, Transform* parent) {
    SceneObject& root = scene.createObject(name, parent);
    // Scaling about the root's origin leaves the feet on the ground, as they lie at height 0.
    root.transform().setLocalScale(Vec3(displayScale(animal)));
    switch (animal) {
        case Animal::stag: buildStag(scene, root); break;
        case Animal::rabbit: buildRabbit(scene, root); break;
        case Animal::wolf: buildWolf(scene, root); break;
        case Animal::boar: buildBoar(scene, root); break;
        case Animal::eagle: buildEagle(scene, root); break;
        case Animal::duck: buildDuck(scene, root); break;
    }
    return root;
}

// Unlike the standing figures, this one is built around the middle of its body, so position is the
// body's centre and not the ground beneath it.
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
        // The hinge stays unscaled at the shoulder and the feathers hang from it as a child. They
        // are 0.44 long and centred 0.22 out, so their inner end lies on the hinge and a turn
        // swings the wing from its root, not about its middle.
        SceneObject& hinge = child(scene, duck, joint, {0.1f * side, 0.04f, 0.0f});
        SceneObject& feathers = child(scene, hinge, std::string(joint) + "Feathers", {0.22f * side, 0.0f, 0.0f});
        feathers.transform().setLocalScale({0.44f, 0.04f, 0.22f});
        addMesh(feathers, unitMesh(Shape::ball), colored(scene, joint, wing));
    }
    // The keys name the joints by the same strings as the hinges above, so renaming one side alone
    // would leave the wings still.
    auto fly = std::make_shared<AnimationClip>("fly", 0.36f, WrapMode::loop);
    for (const auto& [joint, side] : {std::pair{"WingL", -1.0f}, std::pair{"WingR", 1.0f}}) {
        // Multiplying by side mirrors the beat: -40 on the right and 40 on the left both point the
        // wing down. At 0.18 both are 30 degrees up, and the last key repeats the first so the
        // loop closes without a jump.
        fly->addRotationKey(joint, 0.0f, euler(0, 0, -40.0f * side));
        fly->addRotationKey(joint, 0.18f, euler(0, 0, 30.0f * side));
        fly->addRotationKey(joint, 0.36f, euler(0, 0, -40.0f * side));
    }
    duck.addComponent<ClipPlayer>().addClip(fly);
    return duck;
}

}  // namespace tl
