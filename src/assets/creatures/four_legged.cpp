// Keyframes for four-legged creatures: one pose type and one diagonal gait the wolf, lion and bear share.
#include "assets/creatures/four_legged.hpp"

#include <algorithm>
#include <cmath>

namespace tl {

// Expands a pose into one key per joint, and builds looping gaits from two such poses. Head and
// tail are keyed only when the flags ask for them, since a key for a joint the creature lacks is
// logged as an error.
void keyFourLegged(CreatureClip& clip, float time, const FourLeggedPose& p, FourLeggedJoints joints) {
    clip.keys.push_back({time, "body", p.body, p.bodyShift});
    clip.keys.push_back({time, "neck", p.neck, {}});
    if (joints.head) clip.keys.push_back({time, "head", p.head, {}});
    if (joints.tail) clip.keys.push_back({time, "tail", p.tail, {}});
    clip.keys.push_back({time, "legFL", {p.legs.x, 0.0f, 0.0f}, {}});
    clip.keys.push_back({time, "legFR", {p.legs.y, 0.0f, 0.0f}, {}});
    clip.keys.push_back({time, "legBL", {p.legs.z, 0.0f, 0.0f}, {}});
    clip.keys.push_back({time, "legBR", {p.legs.w, 0.0f, 0.0f}, {}});
}

CreatureClip diagonalGait(const char* name, float period, const FourLeggedPose& start, const FourLeggedPose& middle,
                          FourLeggedJoints joints) {
    CreatureClip clip{name, period, WrapMode::loop, {}};
    keyFourLegged(clip, 0.0f, start, joints);
    keyFourLegged(clip, period * 0.5f, middle, joints);
    // The start pose again, so the loop closes smoothly; a period of 1.2 puts keys at 0, 0.6 and
    // 1.2.
    keyFourLegged(clip, period, start, joints);
    return clip;
}

void restride(CreatureClip& clip, const Stride& stride) {
    static constexpr const char* kLegs[4] = {"legFL", "legFR", "legBL", "legBR"};
    const auto isLeg = [](const CreatureKey& key) {
        return std::find_if(std::begin(kLegs), std::end(kLegs), [&](const char* leg) { return key.joint == leg; }) !=
               std::end(kLegs);
    };
    // The swing of the front and of the back legs as the clip had them.
    float front = 0.0f, back = 0.0f;
    for (const CreatureKey& key : clip.keys) {
        if (key.joint == "legFL" || key.joint == "legFR") front = std::max(front, std::fabs(key.turn.x));
        if (key.joint == "legBL" || key.joint == "legBR") back = std::max(back, std::fabs(key.turn.x));
    }
    clip.keys.erase(std::remove_if(clip.keys.begin(), clip.keys.end(), isLeg), clip.keys.end());
    constexpr int kSamples = 8;
    for (int leg = 0; leg < 4; ++leg) {
        const float swing = leg < 2 ? front : back;
        for (int i = 0; i <= kSamples; ++i) {
            float u = static_cast<float>(i) / kSamples - stride.lift[leg];
            u -= std::floor(u);
            // A positive turn carries the foot back. Down: forward to back at an even pace; up: back
            // to forward, easing in and out.
            float turn = 0.0f;
            const float up = 1.0f - stride.duty;
            if (u < up) {
                const float s = u / up;
                turn = swing - 2.0f * swing * s * s * (3.0f - 2.0f * s);
            } else {
                turn = -swing + 2.0f * swing * (u - up) / stride.duty;
            }
            clip.keys.push_back({clip.length * static_cast<float>(i) / kSamples, kLegs[leg], {turn, 0.0f, 0.0f}, {}});
        }
    }
}

void restrideGaits(CreatureDescription& d) {
    for (CreatureClip& clip : d.clips) {
        if (clip.name == "walk") restride(clip, kWalk);
        if (clip.name == "run" || clip.name == "Run") restride(clip, kGallop);
    }
}

}  // namespace tl
