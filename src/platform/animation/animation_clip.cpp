// Key insertion and sampling of animation clips.
#include "platform/animation/animation_clip.hpp"

#include <algorithm>
#include <cmath>

namespace tl {

namespace {

// Builds joint tracks key by key and reads poses back from them. Adding a key finds or creates the
// track for its path, places the key by binary search and stretches the clip's length when needed.
// For reading, localTime folds a running time into the clip and the tracks interpolate at a time
// such as that. Both searches need keys sorted by time, which insertKey preserves, overwriting a
// key of exactly the same time.
template <class Key>
void insertKey(std::vector<Key>& keys, const Key& key) {
    auto at = std::lower_bound(keys.begin(), keys.end(), key.time,
                               [](const Key& k, float t) { return k.time < t; });
    if (at != keys.end() && at->time == key.time) {
        *at = key;
    } else {
        keys.insert(at, key);
    }
}

// Index of the key that starts the span containing `time`; callers handle the ends.
template <class Key>
size_t spanStart(const std::vector<Key>& keys, float time) {
    // With keys at 0, 1 and 2 and time 1, the first later key is index 2, so the span starts at 1.
    // A time before the first key would wrap the subtraction round.
    auto after = std::upper_bound(keys.begin(), keys.end(), time,
                                  [](float t, const Key& k) { return t < k.time; });
    return static_cast<size_t>(after - keys.begin()) - 1;
}

}  // namespace

Vec3 JointTrack::samplePosition(float time) const {
    if (positions.empty()) return Vec3(0.0f);
    if (time <= positions.front().time) return positions.front().value;
    if (time >= positions.back().time) return positions.back().value;
    // Both ends have returned by now, a lone key included, so key i + 1 exists and is later than
    // time, which keeps the divisor above zero.
    const size_t i = spanStart(positions, time);
    const PositionKey& a = positions[i];
    const PositionKey& b = positions[i + 1];
    return lerp(a.value, b.value, (time - a.time) / (b.time - a.time));
}

Quat JointTrack::sampleRotation(float time) const {
    if (rotations.empty()) return identityRotation();
    if (time <= rotations.front().time) return rotations.front().value;
    if (time >= rotations.back().time) return rotations.back().value;
    const size_t i = spanStart(rotations, time);
    const RotationKey& a = rotations[i];
    const RotationKey& b = rotations[i + 1];
    return slerp(a.value, b.value, (time - a.time) / (b.time - a.time));
}

JointTrack* AnimationClip::track(std::string_view path) {
    for (auto& t : tracks) {
        if (t.path == path) return &t;
    }
    return nullptr;
}

const JointTrack* AnimationClip::track(std::string_view path) const {
    for (const auto& t : tracks) {
        if (t.path == path) return &t;
    }
    return nullptr;
}

JointTrack& AnimationClip::trackFor(std::string_view path) {
    if (JointTrack* existing = track(path)) return *existing;
    tracks.push_back(JointTrack{std::string(path), {}, {}});
    return tracks.back();
}

void AnimationClip::addPositionKey(std::string_view path, float time, const Vec3& position) {
    insertKey(trackFor(path).positions, PositionKey{time, position});
    length = std::max(length, time);
}

void AnimationClip::addRotationKey(std::string_view path, float time, const Quat& rotation) {
    // Normalised here because slerp works on unit quaternions.
    insertKey(trackFor(path).rotations, RotationKey{time, glm::normalize(rotation)});
    length = std::max(length, time);
}

float AnimationClip::localTime(float time, WrapMode wrap) const {
    if (length <= 0.0f) return 0.0f;
    switch (wrap) {
        case WrapMode::once:
        case WrapMode::clampForever:
            return std::clamp(time, 0.0f, length);
        case WrapMode::loop: {
            const float t = std::fmod(time, length);
            // fmod keeps the sign of time: with length 2, -0.5 stays -0.5 and becomes 1.5.
            return t < 0.0f ? t + length : t;
        }
        case WrapMode::pingPong: {
            float t = std::fmod(time, 2.0f * length);
            if (t < 0.0f) t += 2.0f * length;
            // With length 3 the cycle is 6, so time 4 is on the way back and samples 2.
            return t > length ? 2.0f * length - t : t;
        }
    }
    return 0.0f;
}

}  // namespace tl
