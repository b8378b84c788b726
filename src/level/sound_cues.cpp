// SoundCues: watching the animals, the health and the rifle for cues, and drawing captions, arrows and markers.
#include "level/sound_cues.hpp"

#include <algorithm>
#include <array>
#include <string_view>
#include <vector>

#include "core/level_counters.hpp"
#include "core/match_state.hpp"
#include "level/edge_cue.hpp"
#include "level/night_vision_switch.hpp"
#include "platform/scene/scene_object.hpp"
#include "platform/gui/gui.hpp"
#include "platform/render/camera.hpp"
#include "platform/scene/game_context.hpp"
#include "platform/scene/scene.hpp"
#include "platform/settings/settings.hpp"
#include "platform/time/time.hpp"
#include "rig/gun.hpp"
#include "rig/touch_controls.hpp"
#include "rig/weapon_holder.hpp"

namespace tl {

namespace {

struct KindName {
    std::string_view behaviourPrefix;
    std::string_view kind;
    bool predator;
};

// Every animal behaviour's class name starts with its animal.
constexpr std::array<KindName, 8> kKinds{{{"Wolf", "Wolf", true},
                                          {"Lion", "Lion", true},
                                          {"Bear", "Bear", true},
                                          {"Stag", "Stag", false},
                                          {"Rabbit", "Rabbit", false},
                                          {"Boar", "Boar", false},
                                          {"Duck", "Duck", false},
                                          {"Eagle", "Eagle", false}}};

const KindName* kindOf(const SceneObject& object) {
    for (const auto& component : object.components()) {
        const std::string_view name = component->typeName();
        for (const KindName& k : kKinds) {
            if (name.starts_with(k.behaviourPrefix)) return &k;
        }
    }
    return nullptr;
}

bool alive(const SceneObject* object) {
    return object && object->activeInHierarchy() && object->tag() != "deadbody";
}

constexpr float kArrowMargin = 48.0f;
constexpr std::size_t kMostCaptions = 4;
constexpr float kBiteReach = 15.0f;
// How far ahead the echo of a shot comes back from.
constexpr float kEchoDistance = 60.0f;
constexpr float kQuietBeforeAgain = 3.0f;
constexpr float kFleeAgain = 5.0f;
// The HUD's boxes fill the top corners down to about a quarter of the screen (pause, kills on the
// left; time, health on the right); an arrow or marker there would cover their figures.
constexpr float kHudBandHeight = 0.25f;
constexpr float kHudLeftEnd = 0.30f;
constexpr float kHudRightStart = 0.78f;
// A marker moved off a button keeps this far from it.
constexpr float kButtonGap = 4.0f;

bool overlaps(const Rect& a, const Rect& b) {
    return a.x < b.xMax() && b.x < a.xMax() && a.y < b.yMax() && b.y < a.yMax();
}

Rect around(Vec2 at, float halfSize) { return {at.x - halfSize, at.y - halfSize, halfSize * 2, halfSize * 2}; }

// The nearest place to `at` where a cue of `halfSize` covers none of `keepOut`: first along the
// screen's side (up or down, as the arrow still points the same way from there), then across.
// With no such place on the screen it stays where it was.
Vec2 clearOf(Vec2 at, float halfSize, const std::vector<Rect>& keepOut, float w, float h) {
    const auto clear = [&](Vec2 p) {
        return std::none_of(keepOut.begin(), keepOut.end(),
                            [&](const Rect& r) { return overlaps(around(p, halfSize), r); });
    };
    if (clear(at)) return at;
    const float reach = halfSize + kButtonGap;
    for (const bool alongSide : {true, false}) {
        std::vector<Vec2> tries;
        for (const Rect& r : keepOut) {
            if (alongSide) {
                tries.push_back({at.x, r.y - reach});
                tries.push_back({at.x, r.yMax() + reach});
            } else {
                tries.push_back({r.x - reach, at.y});
                tries.push_back({r.xMax() + reach, at.y});
            }
        }
        const Vec2* best = nullptr;
        float bestDistance = 0.0f;
        for (const Vec2& p : tries) {
            if (p.x < halfSize || p.y < halfSize || p.x > w - halfSize || p.y > h - halfSize || !clear(p)) continue;
            const float d = glm::length(p - at);
            if (!best || d < bestDistance) {
                best = &p;
                bestDistance = d;
            }
        }
        if (best) return *best;
    }
    return at;
}

Rect designOnScreen(const Rect& r, float designWidth, float designHeight, float w, float h) {
    const float sx = w / designWidth;
    const float sy = h / designHeight;
    return {r.x * sx, r.y * sy, r.width * sx, r.height * sy};
}

}  // namespace

void SoundCues::onStart() { wasOn_ = false; }

// Animals spawned during the run (a set-up's templates) join at the next scan.
void SoundCues::rescan() {
    std::vector<Watched> kept;
    for (const auto& object : scene().objects()) {
        const KindName* kind = kindOf(*object);
        if (!kind) continue;
        auto known = std::find_if(watched_.begin(), watched_.end(),
                                  [&](const Watched& w) { return w.object.get() == object.get(); });
        if (known != watched_.end()) {
            kept.push_back(*known);
            continue;
        }
        Watched w;
        w.object = object.get();
        w.kind = std::string(kind->kind);
        w.predator = kind->predator;
        w.last = object->transform().position();
        kept.push_back(std::move(w));
    }
    watched_ = std::move(kept);
    holder_ = scene().findComponent<GunHanddle>();
    nextScan_ = time().time + 1.0;
}

bool SoundCues::eye(Vec3& position, Quat& rotation, float& verticalFov) const {
    SceneObject* view = scene().findWithTag("MainCamera");
    if (!view) return false;
    position = view->transform().position();
    rotation = view->transform().rotation();
    const Camera* camera = view->getComponent<Camera>();
    verticalFov = camera ? camera->fieldOfView : 60.0f;
    return true;
}

// A cue heard again while its caption still shows renews that line: four bites in a row read as
// one "Bite!" from where the last came, not four lines stacked over the screen.
void SoundCues::say(std::string text, const Vec3& source) {
    std::erase_if(captions_, [&text](const Caption& c) { return c.text == text; });
    captions_.push_back({std::move(text), source, time().time + captionSeconds});
    if (captions_.size() > kMostCaptions) captions_.erase(captions_.begin());
}

void SoundCues::watchAnimals(const Vec3& player, float dt) {
    const double now = time().time;
    for (Watched& w : watched_) {
        SceneObject* object = w.object.get();
        if (!alive(object)) {
            w.approaching = false;
            continue;
        }
        const Vec3 at = object->transform().position();
        const Vec3 moved = at - w.last;
        w.last = at;
        if (dt <= 0.0f) continue;
        const Vec3 toPlayer = player - at;
        const float distance = glm::length(toPlayer);
        const float speed = glm::length(moved) / dt;
        if (distance > hearingDistance || distance < 1e-3f) continue;
        const float closing = glm::dot(moved / dt, toPlayer / distance);
        if (w.predator) {
            const bool coming = distance <= threatDistance && speed >= approachSpeed && closing > 0.7f * speed;
            if (coming && !w.approaching && now - w.quietSince >= kQuietBeforeAgain) say(w.kind + " approaching", at);
            if (!coming && w.approaching) w.quietSince = now;
            w.approaching = coming;
        } else if (speed >= fleeSpeed && closing < -0.5f * speed && now - w.lastFlee >= kFleeAgain) {
            w.lastFlee = now;
            say(w.kind + " flees", at);
        }
    }
}

// A bite comes from the nearest live predator; a drop in health with none near still shows, from ahead.
void SoundCues::watchBites(const Vec3& player) {
    const float health = PlayerHealthState::playerhealth;
    const bool bitten = lastHealth_ >= 0.0f && health < lastHealth_;
    lastHealth_ = health;
    if (!bitten) return;
    const Watched* nearest = nullptr;
    float best = kBiteReach;
    for (const Watched& w : watched_) {
        if (!w.predator || !alive(w.object.get())) continue;
        const float d = glm::length(w.object->transform().position() - player);
        if (d < best) {
            best = d;
            nearest = &w;
        }
    }
    for (Watched& w : watched_) {
        if (&w == nearest) w.approaching = false;  // it has arrived: its marker goes
    }
    say("Bite!", nearest ? nearest->object->transform().position() : player);
}

void SoundCues::watchShots(const Vec3& eye, const Vec3& forward) {
    const GunHanddle* holder = holder_.get();
    const Gun* gun = holder ? holder->CurrentGun.get() : nullptr;
    if (!gun) return;
    const bool fired = lastShot_ >= 0.0f && gun->timefire != lastShot_ && gun->timefire > 0.0f;
    lastShot_ = gun->timefire;
    if (fired) say("Shot echoes", eye + forward * kEchoDistance);
}

void SoundCues::onUpdate() {
    const bool on = context().service<Settings>().values().captions;
    // Off, the cues cost nothing; switched on, they start from how things stand, so nothing stale shows.
    if (!on) {
        wasOn_ = false;
        captions_.clear();
        return;
    }
    Vec3 position;
    Quat rotation;
    float fov = 60.0f;
    if (!eye(position, rotation, fov)) return;
    if (!wasOn_ || time().time >= nextScan_) rescan();
    if (!wasOn_) {
        wasOn_ = true;
        lastHealth_ = PlayerHealthState::playerhealth;
        lastShot_ = -1.0f;
        for (Watched& w : watched_) {
            if (SceneObject* object = w.object.get()) w.last = object->transform().position();
            w.approaching = false;
        }
    }
    watchAnimals(position, time().deltaTime);
    watchBites(position);
    watchShots(position, rotation * Vec3(0.0f, 0.0f, 1.0f));
    const double now = time().time;
    std::erase_if(captions_, [now](const Caption& c) { return c.until <= now; });
}

// The HUD's corner boxes and every button on the screen, in screen pixels.
std::vector<Rect> SoundCues::hudRects(float w, float h) const {
    std::vector<Rect> rects{{0.0f, 0.0f, w * kHudLeftEnd, h * kHudBandHeight},
                            {w * kHudRightStart, 0.0f, w * (1.0f - kHudRightStart), h * kHudBandHeight}};
    for (const NightVisionSwitch* goggles : scene().findComponents<NightVisionSwitch>()) {
        if (goggles->shownButton.width > 0.0f) rects.push_back(goggles->shownButton);
    }
    if (const FPSInputController* controls = scene().findComponent<FPSInputController>()) {
        const float dw = controls->originalWidth;
        const float dh = controls->originalHeight;
        rects.push_back(designOnScreen(controls->fireButtonPlace(), dw, dh, w, h));
        rects.push_back(designOnScreen(controls->zoomButtonRect(), dw, dh, w, h));
    }
    return rects;
}

void SoundCues::onGui() {
    if (!context().service<Settings>().values().captions) return;
    // The result panels' figures stand where the captions do; once the run is decided they have the screen.
    if (GUI_ControllerState::missionfailed || GUI_ControllerState::missionsuccess) return;
    Vec3 position;
    Quat rotation;
    float fov = 60.0f;
    if (!eye(position, rotation, fov)) return;
    Gui& g = gui();
    const Mat4 kept = g.matrix();
    g.setMatrix(Mat4(1.0f));
    const float w = static_cast<float>(g.screenWidth());
    const float h = static_cast<float>(g.screenHeight());
    const float lineHeight = std::max(28.0f, h * 0.05f);
    const float lineWidth = std::min(w * 0.6f, 520.0f);
    const std::vector<Rect> keepOut = hudRects(w, h);
    float y = h - kArrowMargin * 2.5f - lineHeight * static_cast<float>(captions_.size());
    for (const Caption& c : captions_) {
        const EdgeCue cue = edgeCue(position, rotation, c.source, w, h, kArrowMargin);
        const Vec2 at = clearOf(cue.position, 24.0f, keepOut, w, h);
        g.label({at.x - 24.0f, at.y - 24.0f, 48.0f, 48.0f}, cue.glyph, arrowstyle);
        std::string line(cue.glyph);
        line.append("  ").append(c.text);
        g.label({(w - lineWidth) * 0.5f, y, lineWidth, lineHeight}, line, captionstyle);
        y += lineHeight;
    }
    // A predator coming from out of sight keeps its marker until it is seen or has bitten.
    const float across = horizontalFieldOfView(fov, w, h);
    for (const Watched& wd : watched_) {
        if (!wd.predator || !wd.approaching || !alive(wd.object.get())) continue;
        const EdgeCue cue = edgeCue(position, rotation, wd.object->transform().position(), w, h, kArrowMargin);
        if (!outsideView(cue.bearing, across)) continue;
        std::string marker = "!";
        marker.append(cue.glyph);
        const Vec2 at = clearOf(cue.position, 36.0f, keepOut, w, h);
        g.label({at.x - 36.0f, at.y - 36.0f, 72.0f, 72.0f}, marker, markerstyle);
    }
    g.setMatrix(kept);
}

}  // namespace tl
