// ShotCard: after the bullet camera gives the view back, a small fading card with the shot's distance, zone, flight time and rifle.
#pragma once

#include <optional>
#include <string>

#include "platform/gui/gui_style.hpp"
#include "platform/gui/rect.hpp"
#include "platform/scene/component.hpp"

namespace tl {

class AS_BulletHiter;

/// Beside the bullet camera. A bullet that hits a zone records the shot here; the card shows
/// once no cinematic runs, for `ShowSeconds` of game time, the last `FadeSeconds` fading out.
/// The "ShotCard" preference 2 switches it off (absent or 1: on).
class ShotCard : public ComponentOf<ShotCard> {
public:
    static constexpr float kDesignWidth = 1024.0f;
    static constexpr float kDesignHeight = 768.0f;
    /// Top centre between the HUD's counters, above the reward labels and clear of every button and the crosshair.
    static constexpr Rect kCardRect{362.0f, 24.0f, 300.0f, 132.0f};

    struct Shot {
        /// Metres from the muzzle to the hit point.
        float distance = 0.0f;
        /// "head", "body" or "other".
        std::string zone;
        /// Seconds of game time from the shot to the hit.
        float flight = 0.0f;
        /// The rifle's number, 1..7 (0 when none was stored).
        int rifle = 0;
    };

    float ShowSeconds = 3.0f;
    float FadeSeconds = 0.75f;
    TextureRef background;
    GuiStyle headlineStyle;
    GuiStyle lineStyle;

    /// The last shot recorded, shown or not.
    const std::optional<Shot>& lastShot() const { return last_; }
    /// The card is on the screen (its fade included).
    bool visible() const;
    /// 1 while the card is fully shown, falling to 0 over its fade.
    float opacity() const;

    void recordHit(const Shot& shot);
    static std::string zoneName(const AS_BulletHiter& zone);
    /// The rifle's name from the catalogue, or "" for a number outside 1..7.
    static std::string rifleName(int number);
    /// The round's time in flight as the card words it: milliseconds under a second, where a
    /// close shot would otherwise read "0.00 s".
    static std::string flightText(double seconds);

    void onUpdate() override;
    void onGui() override;
    const char* typeName() const override { return "ShotCard"; }

private:
    bool switchedOn() const;
    /// A bullet camera of the scene has the screen.
    bool cinematicRuns() const;

    std::optional<Shot> last_;
    bool pending_ = false;
    bool showing_ = false;
    double shownAt_ = 0.0;
};

}  // namespace tl
