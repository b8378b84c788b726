// World pose is derived from the parent chain on demand; objects are few and shallow.
#include "platform/scene/transform.hpp"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/scene/scene.hpp"
#include "platform/scene/scene_object.hpp"

namespace tl {

void Transform::touched() {
    const uint64_t stamp = scene_->notePoseChange();
    poseStamp_ = stamp;
    subtreeStamp_ = stamp;
    // An ancestor already stamped in this generation has every ancestor above it stamped
    // too, so the joints of one animal set in a row stop at their shared parent.
    for (Transform* t = parent_; t && t->subtreeStamp_ < stamp; t = t->parent_) t->subtreeStamp_ = stamp;
}

Vec3 Transform::position() const {
    if (!parent_) return localPosition_;
    return parent_->transformPoint(localPosition_);
}

Quat Transform::rotation() const {
    if (!parent_) return localRotation_;
    return glm::normalize(parent_->rotation() * localRotation_);
}

Vec3 Transform::lossyScale() const {
    if (!parent_) return localScale_;
    return parent_->lossyScale() * localScale_;
}

void Transform::worldPose(Vec3& position, Quat& rotation, Vec3& scale) const {
    // The chain root first; deeper than any scene builds, the three calls do it.
    constexpr int kDeepest = 32;
    const Transform* chain[kDeepest];
    int depth = 0;
    position = localPosition_;
    for (const Transform* t = this; t; t = t->parent_) {
        if (depth == kDeepest) {
            position = this->position();
            rotation = this->rotation();
            scale = lossyScale();
            return;
        }
        chain[depth++] = t;
        // As transformPoint does it, from this object's frame outwards.
        if (t != this) position = t->localPosition_ + t->localRotation_ * (t->localScale_ * position);
    }
    // As rotation() and lossyScale() do it, from the root inwards.
    rotation = chain[depth - 1]->localRotation_;
    scale = chain[depth - 1]->localScale_;
    for (int i = depth - 2; i >= 0; --i) {
        rotation = glm::normalize(rotation * chain[i]->localRotation_);
        scale = scale * chain[i]->localScale_;
    }
}

void Transform::setPosition(const Vec3& worldPosition) {
    localPosition_ = parent_ ? parent_->inverseTransformPoint(worldPosition) : worldPosition;
    touched();
}

void Transform::setRotation(const Quat& worldRotation) {
    localRotation_ = parent_ ? glm::normalize(glm::inverse(parent_->rotation()) * worldRotation)
                             : glm::normalize(worldRotation);
    touched();
}

void Transform::setPositionAndRotation(const Vec3& worldPosition, const Quat& worldRotation) {
    setPosition(worldPosition);
    setRotation(worldRotation);
}

void Transform::translate(const Vec3& offset, bool selfSpace) {
    setPosition(position() + (selfSpace ? rotation() * offset : offset));
}

void Transform::rotate(const Vec3& eulerDegrees, bool selfSpace) {
    const Quat delta = euler(eulerDegrees);
    if (selfSpace) {
        setLocalRotation(localRotation_ * delta);
    } else {
        setRotation(delta * rotation());
    }
}

void Transform::rotateAround(const Vec3& point, const Vec3& axisDirection, float degrees) {
    const Quat delta = angleAxis(degrees, axisDirection);
    setPosition(point + delta * (position() - point));
    setRotation(delta * rotation());
}

void Transform::lookAt(const Vec3& target, const Vec3& worldUp) {
    const Vec3 direction = target - position();
    if (glm::length(direction) < kEpsilon) return;
    setRotation(lookRotation(direction, worldUp));
}

Mat4 Transform::localToWorld() const {
    Mat4 local = glm::translate(Mat4(1.0f), localPosition_) * glm::mat4_cast(localRotation_) *
                 glm::scale(Mat4(1.0f), localScale_);
    return parent_ ? parent_->localToWorld() * local : local;
}

Mat4 Transform::worldToLocal() const { return glm::inverse(localToWorld()); }

Vec3 Transform::transformPoint(const Vec3& local) const {
    const Vec3 inParent = localPosition_ + localRotation_ * (localScale_ * local);
    return parent_ ? parent_->transformPoint(inParent) : inParent;
}

Vec3 Transform::inverseTransformPoint(const Vec3& world) const {
    const Vec3 inParent = parent_ ? parent_->inverseTransformPoint(world) : world;
    const Vec3 unrotated = glm::inverse(localRotation_) * (inParent - localPosition_);
    auto safeDivide = [](float v, float s) { return std::abs(s) < kEpsilon ? 0.0f : v / s; };
    return {safeDivide(unrotated.x, localScale_.x), safeDivide(unrotated.y, localScale_.y),
            safeDivide(unrotated.z, localScale_.z)};
}

void Transform::setParent(Transform* newParent, bool keepWorldPose) {
    if (newParent == parent_ || newParent == this) return;
    if (newParent && newParent->isChildOf(*this)) return;  // would make a cycle
    const Vec3 worldPosition = position();
    const Quat worldRotation = rotation();
    const Vec3 worldScale = lossyScale();
    if (parent_) std::erase(parent_->children_, this);
    parent_ = newParent;
    if (parent_) parent_->children_.push_back(this);
    object().refreshActiveInHierarchy();
    object().scene().noteHierarchyChange();
    touched();
    if (!keepWorldPose) return;
    // Size is kept axis by axis, as far as a scaled, turned parent lets a local scale say it;
    // a parent squashed flat on an axis leaves that axis as it was.
    const Vec3 parentScale = parent_ ? parent_->lossyScale() : Vec3(1.0f);
    Vec3 local = localScale_;
    for (int axis = 0; axis < 3; ++axis) {
        if (std::abs(parentScale[axis]) > 1e-6f) local[axis] = worldScale[axis] / parentScale[axis];
    }
    setLocalScale(local);
    setPositionAndRotation(worldPosition, worldRotation);
}

Transform* Transform::find(std::string_view path) const {
    const size_t slash = path.find('/');
    const std::string_view head = path.substr(0, slash);
    for (Transform* c : children_) {
        if (c->object().name() == head) {
            if (slash == std::string_view::npos) return c;
            if (Transform* deeper = c->find(path.substr(slash + 1))) return deeper;
        }
    }
    return nullptr;
}

Transform* Transform::root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return t;
}

bool Transform::isChildOf(const Transform& ancestor) const {
    for (const Transform* t = this; t; t = t->parent_) {
        if (t == &ancestor) return true;
    }
    return false;
}

}  // namespace tl
