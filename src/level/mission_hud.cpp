// GUI_Controller: the mission HUD's countdown, panels and settlement.
#include "level/mission_hud.hpp"

#include <cstdio>

#include "core/level_counters.hpp"
#include "core/match_state.hpp"
#include "core/pref_keys.hpp"
#include "core/progress.hpp"
#include "level/hud_plate.hpp"
#include "level/unlock_table.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/gui/design_space.hpp"
#include "platform/scene/game_context.hpp"
#include "platform/scene/scene.hpp"

namespace tl {

namespace {

using Match = GUI_ControllerState;
using Counters = DragonCounterState;

constexpr float kStartDelay = 0.5f;
constexpr float kUpgradeResetDelay = 2.0f;
// The tick object is on for timeCount 4 down to 0, both ends included.
constexpr int kLastTickSeconds = 4;

std::string decimal(int value) { return std::to_string(value); }

// Shortest form of the health: "100", "99.2", "-0.4".
std::string generalNumber(float value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.7g", static_cast<double>(value));
    return text;
}

}  // namespace

// The match state is shared rather than held by this component, so it has to be reset before a new
// run reads it. The time scale is reset too, because leaving through the pause panel's retry
// button leaves it at 0.
void GUI_Controller::onWake() {
    Match::startLevel();
    context().setTimeScale(1.0f);
    upgradeshow = true;
    start = true;
    hidestart = false;
    headbonus = 0;
    otherbonus = 0;
    bonus = 0;
    total = 0;
}

void GUI_Controller::onStart() {
    earn = 0;
    currentScene = scene().name();
}

void GUI_Controller::onUpdate() {
    // The countdown goes first so that the tick is switched by this frame's seconds, not the last
    // frame's.
    countdown();
    tickSound();
}

void GUI_Controller::countdown() {
    const int wholeSeconds = static_cast<int>(time().time);
    if (start) {
        // Following the clock during the start phase makes the countdown begin when the run does.
        // With a limit of 60 and the run begun at second 12, second 15 gives 60 - (15 - 12) = 57.
        // The early return also keeps the initial timeCount of 0 from counting as a failure before
        // the run.
        a = wholeSeconds;
        return;
    }
    // A pause or a result sets gameover, which freezes the seconds left; the bonus is later worked
    // out from that frozen value.
    if (!Match::gameover && !Match::timerstop) timeCount = Match::time_Limit - (wholeSeconds - a);
    // This is set again on each update while no second is left, even after a success;
    // keepSettledResult and the success panel clear it before the failure panel is considered.
    if (timeCount < 1) Match::missionfailed = true;
}

void GUI_Controller::tickSound() {
    if (!effectsOn(prefs())) return;
    SceneObject* tick = timeraudio.get();
    if (!tick) return;
    tick->setActive(!Match::pause && !Match::gameover && timeCount >= 0 && timeCount <= kLastTickSeconds);
}

void GUI_Controller::onGui() {
    const DesignSpace space(gui(), originalWidth, originalHeight);
    scale = space.scale();
    if (start && !hidestart) drawStartPanel();
    if (!start) drawRunHud();
}

void GUI_Controller::drawStartPanel() {
    Gui& g = gui();
    const float W = originalWidth;
    const float H = originalHeight;
    // At its own aspect: the HUD's design space is stretched to the screen, and so would the panel be.
    g.drawTexture({20, 20, 980, 680}, Startbg, ScaleMode::scaleToFit);
    g.label({200, H / 2 - 120, 600, 80}, Match::hint, textstyle);
    g.label({200, H / 2, 600, 80}, "Upgrade your weapon \nfor better performance.", textstyle);
    if (g.button({W / 2 - 100, H - 180, 200, 75}, startstyle)) {
        invokeAfter(kStartDelay, [this] { overmethod(); });
        hidestart = true;
    }
}

void GUI_Controller::drawRunHud() {
    Gui& g = gui();
    const float W = originalWidth;
    const float H = originalHeight;
    // Each plate keeps its picture's shape (a round icon stays round where the design space
    // stretches), and its figures move with it.
    const HudPlate timer = fitPlate({W - 210, 20, 175, 70}, scale, PlateSide::right);
    const HudPlate health = fitPlate({W - 210, 100, 175, 70}, scale, PlateSide::right);
    const HudPlate counter = fitPlate({120, 20, 175, 70}, scale, PlateSide::left);
    g.drawTexture(timer.plate, timerbg);
    g.drawTexture(health.plate, healthbg);
    g.drawTexture(counter.plate, counterbg);
    g.label(timer.place({W - 150, 30, 60, 60}), decimal(timeCount), Timerstyle);
    g.label(health.place({W - 140, 110, 60, 60}), generalNumber(PlayerHealthState::playerhealth), Timerstyle);
    g.label(counter.place({170, 25, 50, 60}),
            decimal(Counters::killedanimals + Counters::headshoots + Counters::bodyshoots), countstyle);
    g.label(counter.place({220, 25, 20, 60}), "/", countstyle);
    g.label(counter.place({240, 25, 50, 60}), decimal(Counters::totalanimals), countstyle);

    if (Match::resume) {
        // Also undoes a time scale of 0 or a slow motion set elsewhere.
        context().setTimeScale(1.0f);
        if (!Match::missionfailed && !Match::missionsuccess) {
            // A window sent to the background pauses the hunt as the pause button does, so no
            // predator bites and no second ticks away while the player looks elsewhere.
            const bool pressed = g.button({20, 20, 75, 75}, pausebtn);
            if (pressed || input().lostFocus()) {
                if (pressed) clickSound();
                Match::gameover = true;
                context().setTimeScale(0.0f);
                Match::resume = false;
                Match::pause = true;
            }
            if (FPSInputControllerState::firecount > 1 && upgradeshow) {
                g.drawTexture({10, H / 2 - 70, 280, 140}, upgradeweapongtexture);
                requestUpgradeReset();
            }
        }
    }
    if (Match::pause) drawPausePanel();
    keepSettledResult();
    if (Match::missionsuccess) drawSuccessPanel();
    // After the success panel, which clears the failure in the same pass.
    if (Match::missionfailed) drawFailurePanel();
}

void GUI_Controller::drawPausePanel() {
    Gui& g = gui();
    const float W = originalWidth;
    const float H = originalHeight;
    // Repeated on each pass, so a time scale changed elsewhere during the pause does not last.
    context().setTimeScale(0.0f);
    g.drawTexture({0, 0, W, H}, pausedTexture);
    g.drawTexture({W / 2 - 239, 260, 478, 84}, pellume);
    if (g.button({40, H - 270, 200, 64}, resumestyle)) {
        log().info("resumehorha h ");
        clickSound();
        // Resuming has to undo everything the pause button did: gameover, time scale, resume and
        // pause. If gameover stayed set, the countdown would remain frozen.
        Match::gameover = false;
        context().setTimeScale(1.0f);
        Match::resume = true;
        Match::pause = false;
    }
    if (g.button({W / 2 - 100, H - 270, 200, 64}, retrystyle)) {
        clickSound();
        leaveTo(currentScene);
    }
    if (g.button({W - 240, H - 270, 200, 64}, homestyle)) {
        clickSound();
        leaveTo("Newmenu");
    }
}

void GUI_Controller::drawSuccessPanel() {
    Gui& g = gui();
    const float W = originalWidth;
    const float H = originalHeight;
    Match::gameover = true;
    Match::missionfailed = false;
    if (Match::adstatus) {
        settleSuccess();
        settled_ = Settled::success;
        Match::adstatus = false;
    }
    g.drawTexture({0, 0, W, H}, gameoverTexture);
    drawResultBoard({{"Head shot bonus", H / 2 - 190},
                     {"Kill bonus", H / 2 - 100},
                     {"Time bonus", H / 2 - 15},
                     {"Total", H / 2 + 70},
                     {"Your cash", H / 2 + 160}});
    g.label({W / 2 + 90, H / 2 - 190, 130, 20}, decimal(headbonus), rewardstyle);
    g.label({W / 2 + 90, H / 2 - 100, 130, 20}, decimal(otherbonus), rewardstyle);
    g.label({W / 2 + 90, H / 2 - 15, 130, 20}, decimal(bonus), rewardstyle);
    g.label({W / 2 + 90, H / 2 + 70, 130, 20}, decimal(total), rewardstyle);
    g.label({W / 2 + 90, H / 2 + 160, 130, 20}, decimal(earn), rewardstyle);
    g.drawTexture({W / 2 - 237, 30, 475, 75}, completedtext);
    if (g.button({40, H - 100, 150, 75}, nextstyle)) {
        clickSound();
        leaveTo("LevelSelection");
    }
    if (g.button({W - 240, H - 100, 200, 75}, retrystyle)) {
        clickSound();
        leaveTo(currentScene);
    }
    if (g.button({W / 2 - 100, H - 100, 200, 75}, homestyle)) {
        clickSound();
        leaveTo("Newmenu");
    }
    drawWatchAgain();
}

void GUI_Controller::drawWatchAgain() {
    // The left of the middle is free on both result panels: their figures stand right of the
    // centre, their title above and their buttons below, and the HUD's boxes are at the top.
    if (!context().app().replayOffered()) return;
    if (gui().button({30, originalHeight / 2 - 32, 240, 64}, "Watch again")) {
        clickSound();
        context().app().requestReplay();
    }
}

// The figures alone read as loose numbers over the level: each gets its name on a board, the
// board clear of the title above, the buttons below and "Watch again" on the left.
void GUI_Controller::drawResultBoard(std::initializer_list<ResultRow> rows) {
    Gui& g = gui();
    const float W = originalWidth;
    const float H = originalHeight;
    g.box({W / 2 - 220, H / 2 - 215, 440, 420}, resultboardstyle);
    for (const ResultRow& row : rows) {
        g.label({W / 2 - 190, row.y, 260, 20}, std::string(row.caption), resultcaptionstyle);
    }
}

void GUI_Controller::drawFailurePanel() {
    Gui& g = gui();
    const float W = originalWidth;
    const float H = originalHeight;
    Match::gameover = true;
    if (Match::adstatus) {
        settleFailure();
        settled_ = Settled::failure;
        Match::adstatus = false;
    }
    g.drawTexture({0, 0, W, H}, gameoverTexture);
    drawResultBoard({{"Animals hunted", H / 2 - 150},
                     {"Time bonus", H / 2 - 15},
                     {"Total", H / 2 + 70},
                     {"Your cash", H / 2 + 160}});
    g.label({W / 2 + 90, H / 2 - 150, 130, 20}, decimal(Counters::killedanimals), rewardstyle);
    g.label({W / 2 + 90, H / 2 - 15, 130, 20}, decimal(bonus), rewardstyle);
    g.label({W / 2 + 90, H / 2 + 70, 130, 20}, decimal(total), rewardstyle);
    g.label({W / 2 + 90, H / 2 + 160, 130, 20}, decimal(earn), rewardstyle);
    g.drawTexture({W / 2 - 150, 30, 370, 60}, failedtext);
    if (g.button({W / 2 + 250, 150, 200, 100}, upgradebtn)) {
        clickSound();
        ++Match::adcount;
        leaveTo("GunSelection");
    }
    if (g.button({40, H - 100, 200, 75}, retrystyle)) {
        clickSound();
        ++Match::adcount;
        leaveTo(currentScene);
    }
    if (g.button({W - 240, H - 100, 200, 75}, homestyle)) {
        clickSound();
        leaveTo("Newmenu");
    }
    drawWatchAgain();
}

// Settling saturates: cash near the top of the range stays at the top rather than wrapping negative.
void GUI_Controller::settleSuccess() {
    playOnce(completesound);
    // With 2 headshoots, 1 killed, 3 bodyshoots and 20 seconds left, headbonus is 100, otherbonus
    // (1 + 3) * 25 = 100 and bonus 200, so total is 400; cash of 1000 becomes an earn of 1400.
    headbonus = saturatingMultiply(Counters::headshoots, 50);
    otherbonus = saturatingMultiply(saturatingAdd(Counters::killedanimals, Counters::bodyshoots), 25);
    bonus = saturatingMultiply(timeCount, 10);
    total = saturatingAdd(saturatingAdd(otherbonus, headbonus), bonus);
    earn = saturatingAdd(CoinsState::earning, total);
    earnings(earn);
    level = scene().buildIndex() + 1;
    // The unlocks are chosen by the scene name that onStart stored, so currentScene must still
    // name the level just won.
    applyUnlockTable(prefs(), currentScene);
    raiseMapProgress(prefs(), Match::maplevel);
}

void GUI_Controller::settleFailure() {
    bonus = saturatingMultiply(timeCount, 10);
    // Only killedanimals pays here, at 50 each: 3 of them with 12 seconds left give 150 + 120 =
    // 270. When the time has run down to 0, the bonus is 0.
    total = saturatingAdd(saturatingMultiply(Counters::killedanimals, 50), bonus);
    earn = saturatingAdd(CoinsState::earning, total);
    earnings(earn);
    playOnce(failedsound);
}

// A run that ended in the frame its target was met would otherwise be settled as a failure
// and then show the success panel as well, paying nothing; the settled result stands.
void GUI_Controller::keepSettledResult() {
    // Until a panel has settled the run, both flags pass through untouched; afterwards they are
    // rewritten on each pass to match the settled result.
    if (settled_ == Settled::none) return;
    Match::missionsuccess = settled_ == Settled::success;
    Match::missionfailed = settled_ == Settled::failure;
}

// Both flags change together. If start were cleared while gameover stayed set, countdown would
// leave timeCount at 0 and fail the run at once.
void GUI_Controller::overmethod() {
    start = false;
    Match::gameover = false;
}

void GUI_Controller::waittoshow() { FPSInputControllerState::firecount = 0; }

// Each pass that shows the picture wants a clear 2 s on; one pending clear, re-armed each frame until 2 s after the last pass, covers them all.
void GUI_Controller::requestUpgradeReset() {
    // The time is noted before the pending check, so a pass that finds a clear already waiting
    // still extends it.
    upgradeShownAt_ = time().time;
    if (upgradeResetPending_) return;
    upgradeResetPending_ = true;
    invokeAfter(kUpgradeResetDelay, [this] { upgradeReset(); });
}

// If the picture is shown from second 10 to 11.5, the first clear runs at 12. Since 12 is before
// 11.5 + 2, it re-arms with no delay and keeps clearing until 13.5, then drops the pending mark so
// that a later showing can start a new wait.
void GUI_Controller::upgradeReset() {
    waittoshow();
    // Due within 1e-9 s counts as due, as the scheduler has it.
    upgradeResetPending_ = time().time + 1e-9 < upgradeShownAt_ + kUpgradeResetDelay;
    if (upgradeResetPending_) invokeAfter(0.0f, [this] { upgradeReset(); });
}

// The argument is the new cash total, not the gain. With 500 in hand, 500 writes nothing and 650
// stores 650. The mirrored amount is not changed here.
void GUI_Controller::earnings(int money) {
    if (money > CoinsState::earning) prefs().setInt(keys::earnings, money);
}

void GUI_Controller::CheckLevel() {
    if (level > savedlevel) prefs().setInt(keys::lastLevel, level);
}

// The tick object is the one scene handle this class holds.
void GUI_Controller::remapReferences(const CloneMap& map) { map.remap(timeraudio); }

void GUI_Controller::clickSound() {
    if (effectsOn(prefs())) playOnce(btnaudio);
}

// Either part may be missing: an object without an AudioSource or an unset clip simply makes no
// sound.
void GUI_Controller::playOnce(const AudioClipRef& clip) {
    AudioSource* source = ownAudio();
    if (source && clip) source->playOneShot(clip);
}

void GUI_Controller::leaveTo(std::string_view sceneName) {
    app().startBusyIndicator(BusyIndicatorStyle::small);
    context().loadScene(sceneName);
}

AudioSource* GUI_Controller::ownAudio() const { return object().getComponent<AudioSource>(); }

}  // namespace tl
