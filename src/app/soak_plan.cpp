// The soak's random choices, weighted towards what a player does most: taps on what is drawn, drags and waits.
#include "app/soak_plan.hpp"

#include <algorithm>

#include "core/animal.hpp"
#include "core/mission_catalogue.hpp"

namespace tl {

namespace {

// The soak's own stream, apart from the game's, so the game draws what it would without a soak.
constexpr uint64_t kStreamSalt = 0x9e3779b97f4a7c15ULL;

constexpr double kLongestSceneStay = 4.0;
constexpr double kShortestSceneStay = 0.5;
constexpr int kMissionEverySwitches = 4;

}  // namespace

SoakPlan::SoakPlan(uint64_t seed, double seconds, std::vector<std::string> scenes, int width, int height)
    : random_(seed ^ kStreamSalt),
      scenes_(std::move(scenes)),
      width_(static_cast<float>(width)),
      height_(static_cast<float>(height)) {
    // Room for the walk, the missions between its steps and an action running over at the end.
    const double switches =
        static_cast<double>(scenes_.size()) * kMissionEverySwitches / (kMissionEverySwitches - 1) + 2;
    sceneSeconds_ = std::clamp(seconds / switches, kShortestSceneStay, kLongestSceneStay);
    nextSwitch_ = sceneSeconds_ * random_.range(0.6f, 1.4f);
}

Vec2 SoakPlan::anywhere() {
    // Now and then a little past the edges, where a mouse can still be.
    const float margin = random_.value() < 0.05f ? 0.1f : 0.0f;
    return {random_.range(-margin, 1.0f + margin) * width_, random_.range(-margin, 1.0f + margin) * height_};
}

Vec2 SoakPlan::near(Vec2 point, float reach) {
    return point + Vec2(random_.range(-reach, reach), random_.range(-reach, reach));
}

soak::Tap SoakPlan::tap(std::span<const Rect> pressable) {
    if (!pressable.empty() && random_.value() < 0.65f) {
        const Rect& r = pressable[static_cast<std::size_t>(random_.range(0, static_cast<int>(pressable.size())))];
        return {{r.x + random_.value() * r.width, r.y + random_.value() * r.height}, true};
    }
    return {anywhere(), false};
}

SoakAction SoakPlan::sceneSwitch() {
    nextSwitch_ += sceneSeconds_ * random_.range(0.6f, 1.4f);
    ++switches_;
    if (switches_ % kMissionEverySwitches == 0) {
        MissionChoice choice;
        if (random_.value() < 0.5f) {
            choice.kind = MissionChoice::Kind::animal;
            choice.animal = random_.range(0, kAnimalCount);
            choice.level = random_.range(1, kLevelsPerAnimal + 1);
        } else {
            choice.kind = MissionChoice::Kind::map;
            choice.level = random_.range(1, kMapLevelCount + 1);
        }
        return soak::LaunchMission{choice};
    }
    if (scenes_.empty()) return soak::Wait{0.0f};
    const std::string& name = scenes_[walk_ % scenes_.size()];
    ++walk_;
    return soak::LoadScene{name};
}

SoakAction SoakPlan::next(double now, std::span<const Rect> pressable) {
    if (now >= nextSwitch_) return sceneSwitch();
    const float roll = random_.value();
    if (roll < 0.30f) return tap(pressable);
    if (roll < 0.50f) return soak::Drag{anywhere(), anywhere(), random_.range(0.1f, 1.0f)};
    if (roll < 0.60f) {
        const Vec2 first = anywhere();
        const Vec2 second = anywhere();
        return soak::Hold{first, second, near(first, 150.0f), near(second, 150.0f), random_.range(0.2f, 1.5f)};
    }
    if (roll < 0.72f) return soak::Press{random_.value() < 0.7f ? Key::escape : Key::f};
    return soak::Wait{random_.range(0.05f, 1.0f)};
}

}  // namespace tl
