// ShotCard: waits for the cinematic to end, then draws the last hit's figures in the design space and fades them out.
#include "rig/shot_card.hpp"

#include <algorithm>

#include <fmt/format.h>

#include "core/match_state.hpp"
#include "core/pref_keys.hpp"
#include "core/rifle_catalogue.hpp"
#include "platform/gui/design_space.hpp"
#include "platform/prefs/prefs.hpp"
#include "platform/scene/game_context.hpp"
#include "platform/scene/scene.hpp"
#include "rig/action_camera.hpp"
#include "rig/body_hit_zone.hpp"
#include "rig/head_hit_zone.hpp"

namespace tl {

std::string ShotCard::zoneName(const AS_BulletHiter& zone) {
    // The words returned here are matched literally by onGui, so renaming one makes its headline
    // fall back to "Hit".
    if (dynamic_cast<const Hit_Head*>(&zone)) return "head";
    if (dynamic_cast<const Hit_Body*>(&zone)) return "body";
    return "other";
}

std::string ShotCard::rifleName(int number) {
    const RifleRecord* record = rifle(number);
    return record ? std::string(record->name) : std::string();
}

std::string ShotCard::flightText(double seconds) {
    const double shown = std::max(seconds, 0.0);
    // The limit is where rounding to whole milliseconds would reach 1000: 0.9994 s reads "999 ms",
    // while 0.9995 s already reads "1.00 s".
    if (shown < 0.9995) return fmt::format("{:.0f} ms in flight", shown * 1000.0);
    return fmt::format("{:.2f} s in flight", shown);
}

bool ShotCard::switchedOn() const { return prefs().getInt(keys::shotCard) != keys::kOff; }

bool ShotCard::cinematicRuns() const {
    const AS_ActionCamera* camera = scene().findComponent<AS_ActionCamera>();
    return camera && camera->InAction;
}

// Only queues the card, since the hit can come while the cinematic still runs; onUpdate starts the
// display. A second hit before then replaces the first, so one card appears with the later
// figures.
void ShotCard::recordHit(const Shot& shot) {
    last_ = shot;
    pending_ = true;
}

void ShotCard::onUpdate() {
    if (!pending_ || cinematicRuns()) return;
    // Cleared before the preference is read, so a hit made with the card switched off is dropped
    // and does not pop up when the player switches it on later.
    pending_ = false;
    if (!switchedOn()) return;
    showing_ = true;
    shownAt_ = time().time;
}

// showing_ is never set back to false; the elapsed time alone ends the card, and a new shownAt_
// brings it back.
bool ShotCard::visible() const { return showing_ && time().time - shownAt_ < ShowSeconds; }

float ShotCard::opacity() const {
    if (!visible()) return 0.0f;
    // With the default times the card stays at 1 until 2.25 s have passed; at 2.625 s there are
    // 0.375 s left, and 0.375 / 0.75 gives 0.5.
    const float left = ShowSeconds - static_cast<float>(time().time - shownAt_);
    return FadeSeconds > 0.0f ? std::clamp(left / FadeSeconds, 0.0f, 1.0f) : 1.0f;
}

void ShotCard::onGui() {
    // The pause panel and the next cinematic have the screen to themselves; the card's time waits with the game.
    if (!visible() || !last_ || GUI_ControllerState::pause || cinematicRuns() || !switchedOn()) return;
    Gui& g = gui();
    const DesignSpace space(g, kDesignWidth, kDesignHeight);
    const Color kept = g.color();
    // Multiplies the alpha already set, so the card fades within whatever tint the GUI had; that
    // tint is put back at the end.
    g.setColor({kept.r, kept.g, kept.b, kept.a * opacity()});
    const Rect& r = kCardRect;
    if (background) g.drawTexture(r, background);
    const char* headline = last_->zone == "head" ? "Head shot" : last_->zone == "body" ? "Body shot" : "Hit";
    g.label({r.x, r.y + 8.0f, r.width, 34.0f}, headline, headlineStyle);
    g.label({r.x + 20.0f, r.y + 44.0f, r.width - 40.0f, 26.0f}, fmt::format("{:.1f} m", last_->distance), lineStyle);
    g.label({r.x + 20.0f, r.y + 70.0f, r.width - 40.0f, 26.0f}, flightText(last_->flight), lineStyle);
    g.label({r.x + 20.0f, r.y + 96.0f, r.width - 40.0f, 26.0f}, rifleName(last_->rifle), lineStyle);
    g.setColor(kept);
}

}  // namespace tl
