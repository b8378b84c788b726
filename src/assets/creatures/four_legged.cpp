// Keyframes for four-legged creatures: one pose type and one diagonal gait the wolf, lion and bear share.
#include "assets/creatures/four_legged.hpp"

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

}  // namespace tl
