// The HUD set of a level scene with named placeholder pictures, styles and sounds.
#include "level/level_hud_set.hpp"

#include "level/sound_cues.hpp"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "assets/synth_sound.hpp"
#include "level/cash_mirror.hpp"
#include "level/kill_counter.hpp"
#include "level/mission_hud.hpp"
#include "level/dead_target_count.hpp"
#include "level/player_health.hpp"
#include "level/sound_cues.hpp"
#include "level/sound_on_enable.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/scene/scene.hpp"

namespace tl {

namespace {

// Must stay no longer than kTickPeriodSeconds: timerTick copies the whole blip into a clip of that
// length, so a longer blip would write past the clip's end. With 0.08 s in a 1 s clip, 0.92 s of
// each loop is left silent.
constexpr float kTickBlipSeconds = 0.08f;
constexpr float kTickPeriodSeconds = 1.0f;

// The UI art each HUD field shows. Fields that are never drawn share a picture with one that is.
struct HudPicture {
    // Matched exactly, including case: "Startbg" finds its row, while "startbg" would not.
    std::string_view field;
    // Stored without the "ui/" prefix, which hudPictureName puts in front.
    std::string_view art;
};
// Searched from the top with the first match winning, so a second row for the same field would
// have no effect. A field without a row is not an error; its own name becomes the art name.
constexpr HudPicture kHudPictures[] = {
    {"Startbg", "start_panel"},     {"hintbg", "panel"},
    {"gameoverTexture", "overlay"}, {"pausedTexture", "overlay_paused"},
    {"pausedtext", "banner_paused"}, {"pellume", "banner_paused"},
    {"completedtext", "banner_complete"}, {"failedtext", "banner_failed"},
    {"timerbg", "hud_timer"},       {"healthbg", "hud_health"},
    {"counterbg", "hud_counter"},   {"upgradeweapongtexture", "upgrade_weapon"},
    {"health_background", "health_background"}, {"health_bar", "health_bar"},
    {"startstyle", "start"},        {"pausebtn", "pause"},
    {"resumestyle", "resume"},      {"retrystyle", "retry"},
    {"homestyle", "home"},          {"nextstyle", "next"},
    {"upgradebtn", "upgrade"},
};

// The size belongs to the call, not to the art: "pausedtext" and "pellume" both resolve to
// "ui/banner_paused" but ask for 300 × 60 and 478 × 84.
TextureRef picture(const std::string& field, int width, int height) {
    return makeTexture(hudPictureName(field), width, height);
}

// The button pictures carry their own words; held, they show their pressed look. They keep their
// shape where the HUD's design space is stretched to a wide screen (and still answer over the rect).
GuiStyle buttonStyle(const std::string& name, int width, int height) {
    GuiStyle style;
    // The one name serves twice, as the style's name and as the key into kHudPictures, so renaming
    // a style here also changes which picture it gets.
    style.name = name;
    style.normalBackground = picture(name, width, height);
    // Derived from the normal background, so that has to be set first.
    style.activeBackground = pressedTexture(style.normalBackground);
    style.backgroundScale = ScaleMode::scaleToFit;
    style.alignment = TextAnchor::middleCenter;
    return style;
}

GuiStyle textStyle(const std::string& name, int fontSize, TextAnchor alignment, bool wordWrap = false) {
    GuiStyle style;
    style.name = name;
    style.fontSize = fontSize;
    style.alignment = alignment;
    style.wordWrap = wordWrap;
    return style;
}

// One short blip a second, looped while the last seconds run: a tone as long as its loop beeps
// four times a second with no gap to hear the seconds by.
AudioClipRef timerTick() {
    const AudioClipRef blip = synthSound("hud_timer_tick", kTickBlipSeconds, 1200.0f);
    // The clip's length sets the beat: looping replays all of it, silence included, so one pass
    // gives one blip per second.
    auto clip = emptyClip("hud_timer_tick", kTickPeriodSeconds);
    std::copy(blip->samples.begin(), blip->samples.end(), clip->samples.begin());
    return clip;
}

// Fills in sounds, styles and pictures only; the link to the tick object is made by
// placeLevelHudSet. A mistyped name raises no error here, it just yields "ui/" plus that name.
void dressHud(GUI_Controller& hud) {
    hud.btnaudio = synthSound("hud_click", 0.05f, 880.0f);
    hud.completesound = synthSound("hud_mission_complete", 0.6f, 660.0f);
    hud.failedsound = synthSound("hud_mission_failed", 0.6f, 220.0f);

    hud.upgradebtn = buttonStyle("upgradebtn", 200, 100);
    hud.empty = textStyle("empty", 0, TextAnchor::upperLeft);
    hud.coinstyle = textStyle("coinstyle", 24, TextAnchor::middleLeft);
    hud.rewardstyle = textStyle("rewardstyle", 20, TextAnchor::middleLeft);
    // Built by hand because its art is named directly instead of through kHudPictures, and because
    // a board needs borders rather than a pressed look.
    hud.resultboardstyle.name = "resultboardstyle";
    hud.resultboardstyle.normalBackground = makeTexture("ui/popup", 450, 300);
    // Keeps the corners unstretched when the board is drawn at another size; of the 450 × 300
    // picture, the middle 390 × 240 stretches.
    hud.resultboardstyle.border = {30, 30, 30, 30};
    hud.resultcaptionstyle = textStyle("resultcaptionstyle", 20, TextAnchor::middleRight);
    hud.resultcaptionstyle.textColor = {0.941f, 0.631f, 0.227f, 1.0f};
    hud.pausebtn = buttonStyle("pausebtn", 75, 75);
    hud.homestyle = buttonStyle("homestyle", 200, 75);
    hud.resumestyle = buttonStyle("resumestyle", 200, 64);
    hud.retrystyle = buttonStyle("retrystyle", 200, 75);
    hud.nextstyle = buttonStyle("nextstyle", 150, 75);
    hud.startstyle = buttonStyle("startstyle", 200, 75);
    hud.textstyle = textStyle("textstyle", 28, TextAnchor::middleCenter, true);
    hud.Timerstyle = textStyle("Timerstyle", 30, TextAnchor::middleCenter);
    hud.countstyle = textStyle("countstyle", 30, TextAnchor::middleCenter);

    hud.gameoverTexture = picture("gameoverTexture", 1024, 728);
    hud.pausedTexture = picture("pausedTexture", 1024, 728);
    hud.pausedtext = picture("pausedtext", 300, 60);
    hud.completedtext = picture("completedtext", 475, 75);
    hud.failedtext = picture("failedtext", 370, 60);
    hud.hintbg = picture("hintbg", 600, 200);
    hud.counterbg = picture("counterbg", 175, 70);
    hud.healthbg = picture("healthbg", 175, 70);
    hud.timerbg = picture("timerbg", 175, 70);
    hud.Startbg = picture("Startbg", 980, 680);
    hud.pellume = picture("pellume", 478, 84);
    hud.upgradeweapongtexture = picture("upgradeweapongtexture", 280, 140);
}

}  // namespace

std::string hudPictureName(std::string_view field) {
    for (const HudPicture& p : kHudPictures) {
        if (p.field == field) return "ui/" + std::string(p.art);
    }
    // An unlisted field such as "foo" gives "ui/foo".
    return "ui/" + std::string(field);
}

// The tick object is made before the HUD because the controller is handed a pointer to it. The
// returned pointers carry no ownership.
LevelHudSet placeLevelHudSet(Scene& scene) {
    LevelHudSet set;

    set.tick = &scene.createObject("TimerTick");
    auto& tickSound = set.tick->addComponent<AudioSource>();
    tickSound.clip = timerTick();
    tickSound.loop = true;
    set.tick->addComponent<SoundOnEnable>();
    // Switched off once its components are in place; the controller reaches it through timeraudio.
    set.tick->setActive(false);

    set.hud = &scene.createObject("HUD");
    set.hud->addComponent<AudioSource>();
    set.controller = &set.hud->addComponent<GUI_Controller>();
    dressHud(*set.controller);
    set.controller->timeraudio = set.tick;

    set.counters = &scene.createObject("Counters");
    // These three share one object, so deactivating it stops the kill check and the cash refresh
    // together.
    set.counter = &set.counters->addComponent<DragonCounter>();
    set.coins = &set.counters->addComponent<Coins>();
    set.score = &set.counters->addComponent<GUI_Score>();

    set.healthHolder = &scene.createObject("PlayerHealth");
    set.health = &set.healthHolder->addComponent<PlayerHealth>();
    // Looked up by art name, not by field name: "healthbg" is already the key of the controller's
    // own plate and would give "ui/hud_health".
    set.health->healthbg = picture("health_background", 300, 40);
    set.health->healthtexture = picture("health_bar", 286, 30);

    // Captions and edge arrows, drawn only while the player has captions on.
    auto& cues = scene.createObject("SoundCues").addComponent<SoundCues>();
    cues.captionstyle.name = "captionstyle";
    cues.captionstyle.normalBackground = makeTexture("ui/health_background", 300, 40);
    // The pill's own round ends (18.5 of its 40 rows): wider borders would pinch a caption line.
    cues.captionstyle.border = {19, 19, 19, 19};
    cues.captionstyle.fontSize = 22;
    cues.captionstyle.alignment = TextAnchor::middleCenter;
    cues.captionstyle.textColor = {0.953f, 0.918f, 0.843f, 1.0f};
    cues.arrowstyle.name = "arrowstyle";
    cues.arrowstyle.fontSize = 40;
    cues.arrowstyle.alignment = TextAnchor::middleCenter;
    cues.arrowstyle.textColor = {0.941f, 0.631f, 0.227f, 1.0f};
    // Copied after arrowstyle is complete, so the marker takes over its alignment; the lines below
    // replace the name, size and colour and add a background. Later changes to arrowstyle do not
    // reach it.
    cues.markerstyle = cues.arrowstyle;
    cues.markerstyle.name = "markerstyle";
    cues.markerstyle.fontSize = 48;
    cues.markerstyle.textColor = Color::white;
    cues.markerstyle.normalBackground = makeTexture("ui/fire", 180, 180);
    return set;
}

}  // namespace tl
