// SoundCues: captions with a direction arrow for what a player must hear, and edge markers for predators out of sight.
#pragma once

#include <string>
#include <vector>

#include "platform/gui/gui_style.hpp"
#include "platform/math/math.hpp"
#include "platform/scene/component.hpp"
#include "platform/scene/handle.hpp"

namespace tl {

class GunHanddle;
class SceneObject;

/// While the player's captions are on: a predator coming at the player ("Wolf approaching"), a
/// bite ("Bite!"), the echo of the player's shot ("Shot echoes") and an animal running off ("Stag
/// flees") each show a short caption at the bottom of the screen with an arrow at the screen's
/// edge pointing where it came from; a predator coming from outside the view also keeps an
/// edge marker ("!" and its arrow) until it is in view, dead or has bitten. The cues follow what
/// the animals do (their kind by their behaviour, their movement over the last frame), so they
/// hold for every animal of every scene.
class SoundCues : public ComponentOf<SoundCues> {
public:
    GuiStyle captionstyle;
    GuiStyle arrowstyle;
    GuiStyle markerstyle;
    /// Seconds a caption stays.
    float captionSeconds = 2.5f;
    /// Speed, metres a second, at which an animal moving at the player or away counts.
    float approachSpeed = 1.0f;
    float fleeSpeed = 2.0f;
    /// Farther than this an animal's movements make no caption.
    float hearingDistance = 120.0f;
    /// A predator farther than this is not coming for the player, whichever way it walks: the
    /// map's bears patrol beyond 50 m, out of their alarm's reach, and never charge.
    float threatDistance = 50.0f;

    struct Caption {
        std::string text;
        Vec3 source{0.0f};
        double until = 0.0;
    };
    const std::vector<Caption>& captions() const { return captions_; }

    void onStart() override;
    void onUpdate() override;
    void onGui() override;
    const char* typeName() const override { return "SoundCues"; }

private:
    struct Watched {
        Handle<SceneObject> object;
        std::string kind;
        bool predator = false;
        Vec3 last{0.0f};
        bool approaching = false;
        double quietSince = -100.0;
        double lastFlee = -100.0;
    };
    void rescan();
    void watchAnimals(const Vec3& player, float dt);
    void watchBites(const Vec3& player);
    void watchShots(const Vec3& eye, const Vec3& forward);
    void say(std::string text, const Vec3& source);
    bool eye(Vec3& position, Quat& rotation, float& verticalFov) const;
    std::vector<Rect> hudRects(float w, float h) const;

    std::vector<Watched> watched_;
    std::vector<Caption> captions_;
    double nextScan_ = 0.0;
    float lastHealth_ = -1.0f;
    float lastShot_ = -1.0f;
    bool wasOn_ = false;
    Handle<GunHanddle> holder_;
};

}  // namespace tl
