// SettingsScreen: rows of steppers and switches over the settings service.
#include "frontend/settings_screen.hpp"

#include <cmath>

#include <fmt/format.h>

#include "core/pref_keys.hpp"
#include "core/rifle_catalogue.hpp"
#include "platform/app/app_services.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/gui/design_space.hpp"
#include "platform/gui/gui.hpp"
#include "platform/input/input.hpp"
#include "platform/prefs/prefs.hpp"
#include "platform/scene/game_context.hpp"
#include "platform/scene/scene_object.hpp"
#include "platform/settings/settings.hpp"
#include "rig/player_look.hpp"

namespace tl {

namespace {

// Values move on a grid of their step, so ten presses of 0.1 land on 1.0 and not 0.9999.
float stepped(float value, float delta, SettingRange range) {
    // The sum is snapped, not the delta, so a value off the grid joins it at the first press: with
    // a step of 0.1, 1.27 plus 0.1 is 1.37 and becomes 1.4. The step must not be zero.
    const float next = std::round((value + delta) / range.step) * range.step;
    // Clamped after rounding, so the result stays in range even where a limit is not a multiple of
    // the step.
    return std::clamp(next, range.low, range.high);
}

// Rounds instead of cutting off, so a volume of 0.697 reads 70% and not 69%.
std::string percent(float volume) { return fmt::format("{}%", static_cast<int>(std::lround(volume * 100.0f))); }

std::string paletteLabel(NightPalette palette) {
    switch (palette) {
        case NightPalette::green: return "Green";
        case NightPalette::blueYellow: return "Blue-yellow";
        case NightPalette::mono: return "Grey";
    }
    // Reached only by a value outside the three enumerators; nextPalette falls back to green as
    // well.
    return "Green";
}

NightPalette nextPalette(NightPalette palette) {
    switch (palette) {
        case NightPalette::green: return NightPalette::blueYellow;
        case NightPalette::blueYellow: return NightPalette::mono;
        case NightPalette::mono: return NightPalette::green;
    }
    return NightPalette::green;
}

}  // namespace

void SettingsScreen::onUpdate() {
    // Leaving this way needs no save: each GUI pass has already handed its edits to the service.
    if (input().keyPressed(Key::escape)) back();
}

void SettingsScreen::onGui() {
    Gui& g = gui();
    const DesignSpace space(g, originalWidth, originalHeight);
    g.box({30.0f, 20.0f, originalWidth - 60.0f, originalHeight - 110.0f}, panelstyle);
    g.label({0.0f, 34.0f, originalWidth, 60.0f}, "Settings", titlestyle);

    Settings& settings = context().service<Settings>();
    // A local copy that the three draw methods edit through a reference. It goes back to the
    // service once per pass, whether or not a control was pressed.
    SettingsValues v = settings.values();
    drawLook(v);
    drawSound(v);
    drawZoomSteps(v);
    settings.set(v);

    // Drawn after the copy is stored, so a change made in this pass is kept when the screen is
    // left.
    if (g.button(kBackButton, backbtn)) back();
}

void SettingsScreen::drawLook(SettingsValues& v) {
    // The text is formatted before the stepper handles a press, so a new value first appears in
    // the next pass. The result can be ignored because the stepper writes into v itself.
    stepper(kLeftColumn, 0, "Look sensitivity", fmt::format("{:.1f}", v.lookSensitivity), v.lookSensitivity,
            kSensitivityRange, valuestyle);
    toggle(1, "Invert vertical look", v.invertVertical);
    toggle(2, "Left-handed buttons", v.leftHanded);
    toggle(3, "Fullscreen", v.fullscreen);
    toggle(4, "Captions", v.captions);
    gui().label(rowRect(kLeftColumn, 5), "Night vision", labelstyle);
    if (gui().button(choiceRect(5), paletteLabel(v.nightPalette), rowButton())) {
        click();
        v.nightPalette = nextPalette(v.nightPalette);
    }
}

void SettingsScreen::drawSound(SettingsValues& v) {
    stepper(kRightColumn, 0, "Master volume", percent(v.masterVolume), v.masterVolume, kVolumeRange, valuestyle);
    stepper(kRightColumn, 1, "Music", percent(v.musicVolume), v.musicVolume, kVolumeRange, valuestyle);
    stepper(kRightColumn, 2, "Effects", percent(v.effectsVolume), v.effectsVolume, kVolumeRange, valuestyle);
    stepper(kRightColumn, 3, "Ambience", percent(v.ambienceVolume), v.ambienceVolume, kVolumeRange, valuestyle);
}

// The steps of the rifle the player carries; a step left to the game shows its ratio in the
// "auto" colour, and the first press of "-" or "+" makes it the player's own.
void SettingsScreen::drawZoomSteps(SettingsValues& v) {
    const RifleRecord* carried = rifle(prefs().getInt(keys::gun));
    // A stored gun number without a record falls back to rifle 1, which must exist because the
    // pointer is used unchecked from here on.
    if (!carried) carried = rifle(1);
    gui().label(rowRect(kRightColumn, 4), fmt::format("Scope turn: {}", carried->name), labelstyle);
    const auto& steps = carried->handling.magnifications;
    // Stops at the shorter of the two lists, so a step without a slot in zoomMultipliers gets no
    // row. Rows start at 5, below the heading in row 4: the third step lands in row 7.
    for (std::size_t i = 0; i < steps.size() && i < v.zoomMultipliers.size(); ++i) {
        const int row = 5 + static_cast<int>(i);
        std::optional<float>& chosen = v.zoomMultipliers[i];
        // A local value, so merely drawing the row doesn't turn the game's ratio into the player's
        // choice. Only a press copies it into the optional.
        float value = zoomTurnMultiplier(kUnzoomedFov, stepFieldOfView(kUnzoomedFov, steps[i]), chosen);
        const std::string shown = fmt::format("{:.2f}", value);
        if (stepper(kRightColumn, row, fmt::format("{:.1f}x", steps[i]), shown, value, kZoomMultiplierRange,
                    chosen ? valuestyle : autostyle)) {
            // The optional is now set, so this same pass already draws the "auto" button instead
            // of the label.
            chosen = value;
        }
        // Told by a word as well as by its colour: "auto" beside the game's value, a button back to it beside the player's.
        if (!chosen) {
            gui().label(autoRect(row), "auto", autostyle);
        } else if (gui().button(autoRect(row), "auto", smallButton())) {
            click();
            // With the optional empty, the next pass works out the game's ratio again.
            chosen.reset();
        }
    }
}

// Draws one row and applies its presses to the caller's value. Returns true for a press even when
// the value was already at its limit and stays the same; drawZoomSteps relies on this to store a
// choice.
bool SettingsScreen::stepper(float column, int row, const std::string& label, const std::string& shown,
                             float& value, SettingRange range, const GuiStyle& shownStyle) {
    Gui& g = gui();
    const Rect r = rowRect(column, row);
    g.label({r.x, r.y, 180.0f, r.height}, label, labelstyle);
    g.label({r.x + 180.0f, r.y, 80.0f, r.height}, shown, shownStyle);
    bool changed = false;
    if (g.button(minusRect(column, row), "-", smallButton())) {
        value = stepped(value, -range.step, range);
        changed = true;
    }
    if (g.button(plusRect(column, row), "+", smallButton())) {
        value = stepped(value, range.step, range);
        changed = true;
    }
    if (changed) click();
    return changed;
}

// Flips the value in place and returns true on a press. The row always lies in the left column,
// and the word drawn is the one from before the press.
bool SettingsScreen::toggle(int row, const std::string& label, bool& value) {
    gui().label(rowRect(kLeftColumn, row), label, labelstyle);
    if (!gui().button(choiceRect(row), value ? "On" : "Off", rowButton())) return false;
    click();
    value = !value;
    return true;
}

// Without a background picture from the scene, the skin's own button style stands in.
GuiStyle SettingsScreen::rowButton() { return rowbutton.normalBackground ? rowbutton : gui().skin().button; }

// The row's button art with smaller words, for the narrow "-", "+" and "auto".
GuiStyle SettingsScreen::smallButton() {
    // A copy, so the smaller font doesn't reach the full-width row buttons.
    GuiStyle style = rowButton();
    style.name = "smallbutton";
    style.fontSize = 20;
    return style;
}

void SettingsScreen::click() {
    // The click follows the stored effects switch, not the effects volume edited on this screen.
    if (prefs().getInt(keys::fx) != keys::kOn) return;
    if (AudioSource* source = object().getComponent<AudioSource>(); source && buttonSound) {
        source->playOneShot(buttonSound);
    }
}

void SettingsScreen::back() {
    // Escape in onUpdate and the button in onGui can both get here before the scene changes; the
    // flag lets only the first one click and ask for the load.
    if (leaving_) return;
    leaving_ = true;
    click();
    context().loadScene("Newmenu");
}

}  // namespace tl
