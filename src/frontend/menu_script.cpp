// MenuScript: slide-in, menu buttons, the exit dialogue and the sound seed of a first run.
#include "frontend/menu_script.hpp"

#include "core/progress.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/gui/design_space.hpp"
#include "platform/scene/game_context.hpp"
#include "platform/scene/scene_object.hpp"

namespace tl {

namespace {

// The more button sits a little lower than the rate button's bottom edge: placed right
// under it, the two would share a strip two units high, and a press there would be ambiguous.
constexpr float kMoreTop = 266.0f;

}  // namespace

void MenuScript::onWake() {
    // A return from a paused level arrives with the game stopped.
    context().setTimeScale(1.0f);
    logoanimation = -300.0f;
    Buttonplay = 0.0f;
    Buttonrate = 0.0f;
    Buttonmore = 0.0f;
    btnratestate = false;
    btnmorestate = false;
    exitdialogue = false;
}

void MenuScript::onStart() { seedSound(prefs()); }

void MenuScript::onUpdate() {
    if (input().keyPressed(Key::escape)) exitdialogue = true;
    slideIn(time().deltaTime);
}

// Each value is tested before it grows, so it may pass its end for one frame before it is set to it.
void MenuScript::slideIn(float dt) {
    if (logoanimation < kLogoTop) {
        logoanimation += kLogoSpeed * dt;
    } else {
        logoanimation = kLogoTop;
    }
    if (Buttonplay < kPlayWidth) {
        Buttonplay += kButtonSpeed * dt;
    } else {
        Buttonplay = kPlayWidth;
        btnratestate = true;
    }
    if (btnratestate) {
        if (Buttonrate < kSideWidth) {
            Buttonrate += kButtonSpeed * dt;
        } else {
            Buttonrate = kSideWidth;
            btnmorestate = true;
        }
    }
    if (btnmorestate) {
        if (Buttonmore < kSideWidth) {
            Buttonmore += kButtonSpeed * dt;
        } else {
            Buttonmore = kSideWidth;
        }
    }
}

void MenuScript::onGui() {
    const DesignSpace space(gui(), originalWidth, originalHeight);
    scale = space.scale();
    gui().drawTexture({originalWidth / 2 - 271, logoanimation, 542, 300}, logo);
    if (exitdialogue) {
        drawExitDialogue();
    } else {
        drawButtons();
    }
}

// The dialogue stays until the application ends: yes opens the store page and keeps it open.
void MenuScript::drawExitDialogue() {
    Gui& g = gui();
    const float W = originalWidth;
    const float H = originalHeight;
    g.drawTexture({W / 2 - 281, H / 2 - 77, 562, 350}, exitbg);
    if (g.button({W / 2 - 235, H / 2 + 150, 230, 70}, yesstyle)) app().openLink(gameStorePage);
    if (g.button({W / 2 + 5, H / 2 + 150, 230, 70}, nostyle)) app().quit();
}

void MenuScript::drawButtons() {
    Gui& g = gui();
    const float W = originalWidth;
    const float H = originalHeight;
    if (g.button({W - Buttonplay, H / 2 + 40, kPlayWidth, 119}, playstyle)) play();
    if (g.button({W - Buttonrate, H / 2 + 160, kSideWidth, 102}, ratestyle)) {
        clickSound();
        app().openLink(gameStorePage);
    }
    if (g.button({W - Buttonmore, H / 2 + kMoreTop, kSideWidth, 102}, morestyle)) {
        clickSound();
        app().openLink(developerPage);
    }
}

// With effects on the click is heard before the screen changes; with them off nothing waits.
void MenuScript::play() {
    auto leave = [this] {
        app().startBusyIndicator(BusyIndicatorStyle::large);
        context().loadScene(kPlayScene);
    };
    if (!effectsOn(prefs())) {
        leave();
        return;
    }
    log().info("audio playstyle");
    clickSound();
    invokeAfter(kPlayDelay, leave);
}

void MenuScript::clickSound() {
    if (!effectsOn(prefs())) return;
    if (auto* source = object().getComponent<AudioSource>(); source && btnaudio) source->playOneShot(btnaudio);
}

}  // namespace tl
