// A keyframed clip: per-joint position and rotation keys, a length and what happens at its end.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/math/math.hpp"

namespace tl {

/// What a clip does when its time passes its length.
enum class WrapMode {
    once,          ///< stops at the end, holding its last pose
    loop,          ///< starts over
    pingPong,      ///< plays backwards to the start, then forwards again
    clampForever,  ///< keeps playing its last pose until stopped
};

struct PositionKey {
    float time = 0.0f;
    Vec3 value{0.0f};
};

struct RotationKey {
    float time = 0.0f;
    Quat value = identityRotation();
};

/// The keys of one joint, found by `path` below the animated object ("" is the object itself).
struct JointTrack {
    std::string path;
    std::vector<PositionKey> positions;  // sorted by time
    std::vector<RotationKey> rotations;  // sorted by time

    bool hasPosition() const { return !positions.empty(); }
    bool hasRotation() const { return !rotations.empty(); }
    /// Linear between keys, held before the first and after the last.
    Vec3 samplePosition(float time) const;
    /// Spherical between keys, held before the first and after the last.
    Quat sampleRotation(float time) const;
};

class AnimationClip {
public:
    AnimationClip() = default;
    AnimationClip(std::string name, float length, WrapMode wrapMode = WrapMode::once)
        : name(std::move(name)), length(length), wrapMode(wrapMode) {}

    std::string name;
    /// Seconds; adding a key later than this extends it.
    float length = 0.0f;
    WrapMode wrapMode = WrapMode::once;
    std::vector<JointTrack> tracks;

    /// Adds a key, keeping the joint's keys in time order (a key at the same time replaces it).
    void addPositionKey(std::string_view path, float time, const Vec3& position);
    void addRotationKey(std::string_view path, float time, const Quat& rotation);

    JointTrack* track(std::string_view path);
    const JointTrack* track(std::string_view path) const;

    /// Where in the clip a state at `time` samples, after `wrap` is applied.
    float localTime(float time, WrapMode wrap) const;

private:
    JointTrack& trackFor(std::string_view path);
};

/// Clips are built once (by the asset code) and shared by every player that uses them.
using AnimationClipRef = std::shared_ptr<const AnimationClip>;

}  // namespace tl
