// Position, rotation and scale of a scene object, with its parent and children.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/math/math.hpp"

namespace tl {

class Scene;
class SceneObject;

class Transform {
public:
    /// `scene` is the owner's; SceneObject keeps the two alike when the object changes scenes.
    Transform(SceneObject& owner, Scene& scene) : owner_(&owner), scene_(&scene) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    SceneObject& object() const { return *owner_; }

    // Local pose, relative to the parent.
    const Vec3& localPosition() const { return localPosition_; }
    const Quat& localRotation() const { return localRotation_; }
    const Vec3& localScale() const { return localScale_; }
    void setLocalPosition(const Vec3& p) {
        localPosition_ = p;
        touched();
    }
    void setLocalRotation(const Quat& r) {
        localRotation_ = glm::normalize(r);
        touched();
    }
    void setLocalScale(const Vec3& s) {
        localScale_ = s;
        touched();
    }
    Vec3 localEulerAngles() const { return tl::eulerAngles(localRotation_); }
    void setLocalEulerAngles(const Vec3& degrees) { setLocalRotation(euler(degrees)); }

    // World pose.
    Vec3 position() const;
    Quat rotation() const;
    Vec3 lossyScale() const;
    void setPosition(const Vec3& worldPosition);
    void setRotation(const Quat& worldRotation);
    Vec3 eulerAngles() const { return tl::eulerAngles(rotation()); }
    void setEulerAngles(const Vec3& degrees) { setRotation(euler(degrees)); }
    void setPositionAndRotation(const Vec3& worldPosition, const Quat& worldRotation);
    /// position(), rotation() and lossyScale() together, the same to the bit, in one
    /// walk up the parents instead of three.
    void worldPose(Vec3& position, Quat& rotation, Vec3& scale) const;

    Vec3 forward() const { return rotation() * axis::forward; }
    Vec3 right() const { return rotation() * axis::right; }
    Vec3 up() const { return rotation() * axis::up; }

    /// Moves by `offset` in world space, or in local axes when `selfSpace`.
    void translate(const Vec3& offset, bool selfSpace = false);
    /// Rotates by Euler degrees about local axes, or world axes when `selfSpace` is false.
    void rotate(const Vec3& eulerDegrees, bool selfSpace = true);
    void rotateAround(const Vec3& point, const Vec3& axisDirection, float degrees);
    /// Turns the forward axis at `target` keeping `worldUp` as up.
    void lookAt(const Vec3& target, const Vec3& worldUp = axis::up);

    Mat4 localToWorld() const;
    Mat4 worldToLocal() const;
    Vec3 transformPoint(const Vec3& local) const;
    Vec3 inverseTransformPoint(const Vec3& world) const;
    Vec3 transformDirection(const Vec3& local) const { return rotation() * local; }
    Vec3 inverseTransformDirection(const Vec3& world) const { return glm::inverse(rotation()) * world; }

    // Hierarchy.
    Transform* parent() const { return parent_; }
    /// Re-parents; with `keepWorldPose` the object stays where it is in the world.
    void setParent(Transform* newParent, bool keepWorldPose = true);
    const std::vector<Transform*>& children() const { return children_; }
    int childCount() const { return static_cast<int>(children_.size()); }
    Transform* child(int index) const { return children_.at(static_cast<size_t>(index)); }
    /// Child (or descendant path "a/b") by name; null when absent.
    Transform* find(std::string_view path) const;
    Transform* root();
    bool isChildOf(const Transform& ancestor) const;

    /// The scene's pose generation at this transform's own last change: its local pose,
    /// its parent, or its object's layer (see Scene::closePoseGeneration). A world pose
    /// read when generation G was closed is stale when this or any ancestor's stamp is above G.
    uint64_t poseStamp() const { return poseStamp_; }
    /// The latest poseStamp() in this transform's subtree, itself included, so a cache
    /// can pass over a whole subtree that holds nothing newer than what it read.
    uint64_t subtreePoseStamp() const { return subtreeStamp_; }

private:
    friend class SceneObject;
    friend class Scene;
    /// Tells the scene that some pose changed and stamps this transform and its ancestors,
    /// so caches of world poses know what to refresh.
    void touched();

    SceneObject* owner_;
    /// The owner's scene, here so that a pose change, the commonest write, need not read
    /// the owner: with thousands of animals that is a cache miss per joint.
    Scene* scene_;
    Vec3 localPosition_{0.0f};
    Quat localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    Vec3 localScale_{1.0f};
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    uint64_t poseStamp_ = 0;
    uint64_t subtreeStamp_ = 0;
};

}  // namespace tl
