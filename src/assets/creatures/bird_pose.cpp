// Keyframes for the birds.
#include "assets/creatures/bird_pose.hpp"

namespace tl {

// Appends one key per joint; the wings roll in opposite senses, so `wings` of 40 writes -40 for
// wingL and 40 for wingR.
void birdPose(CreatureClip& clip, float time, Vec3 body, float neck, float wings, float tail) {
    clip.keys.push_back({time, "body", body, {}});
    clip.keys.push_back({time, "neck", {neck, 0.0f, 0.0f}, {}});
    clip.keys.push_back({time, "wingL", {0.0f, 0.0f, -wings}, {}});
    clip.keys.push_back({time, "wingR", {0.0f, 0.0f, wings}, {}});
    clip.keys.push_back({time, "tail", {tail, 0.0f, 0.0f}, {}});
}

}  // namespace tl
