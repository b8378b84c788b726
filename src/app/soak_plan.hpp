// What a soak does next: random taps, drags, two-finger holds, keys and waits, and a walk through every scene.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <variant>
#include <vector>

#include "level/mission_launch.hpp"
#include "platform/gui/rect.hpp"
#include "platform/input/input.hpp"
#include "platform/random/random.hpp"

namespace tl {

namespace soak {

// Positions are screen pixels from the top-left corner, as the script's are.
struct Tap {
    Vec2 at;
    bool onTarget = false;  // aimed at something the last frame drew to be pressed
};
struct Drag {
    Vec2 from, to;
    float seconds;
};
/// Two fingers down together, each moved while held, then lifted together.
struct Hold {
    Vec2 first, second;
    Vec2 firstTo, secondTo;
    float seconds;
};
struct Press {
    Key key;
};
struct Wait {
    float seconds;
};
/// The next scene of the walk through the catalogue, loaded as the game loads one.
struct LoadScene {
    std::string name;
};
/// A random mission, launched as the level screens launch one.
struct LaunchMission {
    MissionChoice choice;
};

}  // namespace soak

using SoakAction = std::variant<soak::Tap, soak::Drag, soak::Hold, soak::Press, soak::Wait, soak::LoadScene,
                                soak::LaunchMission>;

/// The soak's choices, from its own generator: the same seed, scenes and
/// screen give the same actions for the same things drawn. Every scene of
/// `scenes` after the first (the one a run starts on) is loaded in turn, each
/// kept a few seconds (less in a short soak, so the walk ends within it), with
/// a random mission launched every fourth switch; in between, random input.
class SoakPlan {
public:
    SoakPlan(uint64_t seed, double seconds, std::vector<std::string> scenes, int width, int height);

    /// What to do at `now` seconds into the soak; `pressable` is where the last
    /// frame drew buttons and on-screen controls, which taps favour.
    SoakAction next(double now, std::span<const Rect> pressable);

    /// Seconds a scene is kept on average before the walk moves on.
    double sceneSeconds() const { return sceneSeconds_; }

private:
    Vec2 anywhere();
    Vec2 near(Vec2 point, float reach);
    soak::Tap tap(std::span<const Rect> pressable);
    SoakAction sceneSwitch();

    Random random_;
    std::vector<std::string> scenes_;
    float width_, height_;
    double sceneSeconds_;
    double nextSwitch_;
    std::size_t walk_ = 1;
    int switches_ = 0;
};

}  // namespace tl
