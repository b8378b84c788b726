// Seeded physics scenes shared by the ray-cast benchmark and the cross-check test,
// built the same way in our physics space, as collider components in a scene, and,
// when available, in a Bullet collision world.
#pragma once

#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/physics/box_collider.hpp"
#include "platform/physics/capsule_collider.hpp"
#include "platform/physics/heightfield.hpp"
#include "platform/physics/physics_space.hpp"
#include "platform/physics/sphere_collider.hpp"
#include "platform/scene/scene.hpp"

#if TIMBERLINE_HAVE_BULLET
#include <btBulletCollisionCommon.h>
#include <BulletCollision/CollisionShapes/btHeightfieldTerrainShape.h>
#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>
#endif

namespace tl::fixture {

/// splitmix64: the same numbers on every compiler and standard library.
class SeededRandom {
public:
    explicit SeededRandom(uint64_t seed) : state_(seed) {}
    uint64_t next() {
        uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    /// Uniform in [lo, hi).
    float uniform(float lo, float hi) {
        return lo + (hi - lo) * static_cast<float>(static_cast<double>(next() >> 40) / static_cast<double>(1ull << 24));
    }
    Vec3 inBox(float half) { return {uniform(-half, half), uniform(-half, half), uniform(-half, half)}; }
    Vec3 onSphere() {
        const float z = uniform(-1.0f, 1.0f), a = uniform(0.0f, 2.0f * kPi);
        const float r = std::sqrt(std::max(0.0f, 1.0f - z * z));
        return {r * std::cos(a), r * std::sin(a), z};
    }
    /// A uniformly distributed rotation.
    Quat rotation() {
        const float u1 = uniform(0.0f, 1.0f), u2 = uniform(0.0f, 2.0f * kPi), u3 = uniform(0.0f, 2.0f * kPi);
        const float a = std::sqrt(1.0f - u1), b = std::sqrt(u1);
        return glm::normalize(Quat(a * std::sin(u2), a * std::cos(u2), b * std::sin(u3), b * std::cos(u3)));
    }

private:
    uint64_t state_;
};

struct FixtureShape {
    ShapeType type = ShapeType::sphere;
    Vec3 position{0.0f};
    Quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    float radius = 0.5f;     // sphere, capsule
    Vec3 halfExtents{0.5f};  // box
    float height = 2.0f;     // capsule, tip to tip, along its local y
};

struct FixtureRay {
    Vec3 origin{0.0f};
    Vec3 direction{0.0f, 0.0f, 1.0f};  // unit
    float maxDistance = 200.0f;
};

struct MixedScene {
    std::vector<FixtureShape> shapes;
    std::vector<FixtureRay> rays;
};

inline constexpr float kSceneHalf = 40.0f;     // shapes lie in a cube of this half size
inline constexpr float kRayStartRadius = 90.0f;  // rays start on a sphere around it, outside every shape

/// `shapeCount` spheres, boxes and capsules in turn, randomly sized and turned, and
/// `rayCount` rays from outside towards random points among them.
inline MixedScene makeMixedScene(uint64_t seed = 20240601, int shapeCount = 200, int rayCount = 10000) {
    MixedScene scene;
    SeededRandom random(seed);
    for (int i = 0; i < shapeCount; ++i) {
        FixtureShape s;
        s.type = static_cast<ShapeType>(i % 3);
        s.position = random.inBox(kSceneHalf);
        s.rotation = random.rotation();
        s.radius = random.uniform(0.5f, 3.0f);
        s.halfExtents = {random.uniform(0.5f, 3.0f), random.uniform(0.5f, 3.0f), random.uniform(0.5f, 3.0f)};
        if (s.type == ShapeType::capsule) {
            s.radius = random.uniform(0.3f, 1.5f);
            s.height = 2.0f * s.radius + random.uniform(0.5f, 5.0f);
        }
        scene.shapes.push_back(s);
    }
    for (int i = 0; i < rayCount; ++i) {
        FixtureRay r;
        r.origin = random.onSphere() * kRayStartRadius;
        r.direction = glm::normalize(random.inBox(kSceneHalf) - r.origin);
        scene.rays.push_back(r);
    }
    return scene;
}

/// Rolling hills of `resolution` × `resolution` samples over 160 × 160 units.
inline std::shared_ptr<const Heightfield> makeHills(uint64_t seed = 7, int resolution = 257) {
    SeededRandom random(seed);
    const float fx = random.uniform(0.05f, 0.15f), fz = random.uniform(0.05f, 0.15f);
    std::vector<float> heights(static_cast<size_t>(resolution) * resolution);
    for (int z = 0; z < resolution; ++z) {
        for (int x = 0; x < resolution; ++x) {
            const float h = 4.0f + 3.0f * std::sin(static_cast<float>(x) * fx) * std::cos(static_cast<float>(z) * fz) +
                            random.uniform(0.0f, 1.0f);
            heights[static_cast<size_t>(z) * resolution + x] = h;
        }
    }
    return std::make_shared<Heightfield>(resolution, Vec2(160.0f), std::move(heights));
}

/// Where makeHills terrain sits: centred under the mixed scene, below its shapes.
inline Vec3 hillsCorner() { return {-80.0f, -52.0f, -80.0f}; }

inline ColliderSettings settingsOf(const FixtureShape& s) {
    ColliderSettings c;
    c.shape.type = s.type;
    c.shape.radius = s.radius;
    c.shape.halfExtents = s.halfExtents;
    c.shape.height = s.height;
    c.shape.axis = 1;
    return c;
}

/// Adds every shape of `scene` to `space`; the ids come back in shape order.
inline std::vector<ColliderId> addToSpace(PhysicsSpace& space, const MixedScene& scene) {
    std::vector<ColliderId> ids;
    for (const FixtureShape& s : scene.shapes) ids.push_back(space.addCollider(settingsOf(s), s.position, s.rotation));
    return ids;
}

/// Every shape of `scene` as a collider component on an object of its own in `target`,
/// in shape order.
inline std::vector<SceneObject*> addToScene(Scene& target, const MixedScene& scene) {
    std::vector<SceneObject*> objects;
    for (size_t i = 0; i < scene.shapes.size(); ++i) {
        const FixtureShape& s = scene.shapes[i];
        SceneObject& object = target.createObject("shape" + std::to_string(i));
        object.transform().setPositionAndRotation(s.position, s.rotation);
        switch (s.type) {
            case ShapeType::sphere: object.addComponent<SphereCollider>().radius = s.radius; break;
            case ShapeType::box: object.addComponent<BoxCollider>().size = s.halfExtents * 2.0f; break;
            case ShapeType::capsule: {
                auto& capsule = object.addComponent<CapsuleCollider>();
                capsule.radius = s.radius;
                capsule.height = s.height;
                capsule.direction = 1;
                break;
            }
            case ShapeType::heightfield: break;
        }
        objects.push_back(&object);
    }
    return objects;
}

#if TIMBERLINE_HAVE_BULLET
/// The same shapes in a Bullet collision world with its default broad phase.
class BulletScene {
public:
    explicit BulletScene(const MixedScene& scene)
        : dispatcher_(&configuration_), world_(&dispatcher_, &broadphase_, &configuration_) {
        for (size_t i = 0; i < scene.shapes.size(); ++i) {
            const FixtureShape& s = scene.shapes[i];
            std::unique_ptr<btCollisionShape> shape;
            switch (s.type) {
                case ShapeType::sphere: shape = std::make_unique<btSphereShape>(s.radius); break;
                case ShapeType::box: {
                    auto box = std::make_unique<btBoxShape>(btVector3(s.halfExtents.x, s.halfExtents.y, s.halfExtents.z));
                    box->setMargin(0.0f);
                    shape = std::move(box);
                    break;
                }
                case ShapeType::capsule:
                    shape = std::make_unique<btCapsuleShape>(s.radius, s.height - 2.0f * s.radius);
                    break;
                case ShapeType::heightfield: continue;
            }
            auto object = std::make_unique<btCollisionObject>();
            btTransform pose;
            pose.setOrigin(btVector3(s.position.x, s.position.y, s.position.z));
            pose.setRotation(btQuaternion(s.rotation.x, s.rotation.y, s.rotation.z, s.rotation.w));
            object->setWorldTransform(pose);
            object->setCollisionShape(shape.get());
            object->setUserIndex(static_cast<int>(i));
            world_.addCollisionObject(object.get());
            shapes_.push_back(std::move(shape));
            objects_.push_back(std::move(object));
        }
        world_.updateAabbs();
    }
    ~BulletScene() {
        for (auto& object : objects_) world_.removeCollisionObject(object.get());
    }

    /// Adds `field` with its corner at `corner` as Bullet's terrain shape; its index is -2.
    /// Rays then skip back faces, as ours pass the surface from beneath unseen.
    void addTerrain(const Heightfield& field, const Vec3& corner) {
        terrainHeights_ = field.heights();
        const int n = field.resolution();
        auto terrain = std::make_unique<btHeightfieldTerrainShape>(n, n, terrainHeights_.data(), 1.0f, field.minHeight(),
                                                                   field.maxHeight(), 1, PHY_FLOAT, false);
        terrain->setLocalScaling(btVector3(field.cellSize().x, 1.0f, field.cellSize().y));
        // Bullet centres the shape on its bounds.
        const Vec3 centre = corner + Vec3(field.size().x * 0.5f, (field.minHeight() + field.maxHeight()) * 0.5f,
                                          field.size().y * 0.5f);
        auto object = std::make_unique<btCollisionObject>();
        btTransform pose;
        pose.setIdentity();
        pose.setOrigin(btVector3(centre.x, centre.y, centre.z));
        object->setWorldTransform(pose);
        object->setCollisionShape(terrain.get());
        object->setUserIndex(-2);
        world_.addCollisionObject(object.get());
        shapes_.push_back(std::move(terrain));
        objects_.push_back(std::move(object));
        world_.updateAabbs();
        filterBackfaces_ = true;
    }
    BulletScene(const BulletScene&) = delete;
    BulletScene& operator=(const BulletScene&) = delete;

    /// Nearest hit: the shape's index in the scene and the distance, or -1.
    int rayCast(const FixtureRay& ray, float& distance) {
        const Vec3 to = ray.origin + ray.direction * ray.maxDistance;
        const btVector3 from(ray.origin.x, ray.origin.y, ray.origin.z), end(to.x, to.y, to.z);
        btCollisionWorld::ClosestRayResultCallback result(from, end);
        if (filterBackfaces_) result.m_flags |= btTriangleRaycastCallback::kF_FilterBackfaces;
        world_.rayTest(from, end, result);
        if (!result.hasHit()) return -1;
        distance = result.m_closestHitFraction * ray.maxDistance;
        return result.m_collisionObject->getUserIndex();
    }

private:
    btDefaultCollisionConfiguration configuration_;
    btCollisionDispatcher dispatcher_;
    btDbvtBroadphase broadphase_;
    btCollisionWorld world_;
    std::vector<std::unique_ptr<btCollisionShape>> shapes_;
    std::vector<std::unique_ptr<btCollisionObject>> objects_;
    std::vector<float> terrainHeights_;
    bool filterBackfaces_ = false;
};
#endif

}  // namespace tl::fixture
