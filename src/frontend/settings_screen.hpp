// SettingsScreen: the player's settings, reached from the main menu's gear; every change applies and is saved at once.
#pragma once

#include <string>

#include "platform/audio/audio_clip.hpp"
#include "platform/gui/gui_style.hpp"
#include "platform/gui/rect.hpp"
#include "platform/gui/texture.hpp"
#include "platform/scene/component.hpp"
#include "platform/settings/settings_values.hpp"

namespace tl {

/// Two columns in the menus' 1024 × 768 design space: look, layout, display and captions on the
/// left; the volumes and the scope's turn per zoom step of the equipped rifle on the right. The
/// back button (or the back key) returns to "Newmenu".
class SettingsScreen : public ComponentOf<SettingsScreen> {
public:
    float originalWidth = 1024.0f;
    float originalHeight = 768.0f;
    GuiStyle panelstyle;
    GuiStyle titlestyle;
    GuiStyle labelstyle;
    GuiStyle valuestyle;
    /// A value the game chose (a zoom step's own field-of-view ratio) rather than the player.
    GuiStyle autostyle;
    GuiStyle backbtn;
    /// The switches and steppers, a row high: the button art with corners to match that height
    /// (the menus' big buttons keep theirs). Without a background, the GUI's own button look.
    GuiStyle rowbutton;
    AudioClipRef buttonSound;

    /// The row rects, in design units, so tests and scripts can find them.
    static constexpr float kLeftColumn = 60.0f;
    static constexpr float kRightColumn = 520.0f;
    static constexpr float kFirstRow = 112.0f;
    static constexpr float kRowHeight = 50.0f;
    static Rect rowRect(float column, int row) { return {column, kFirstRow + kRowHeight * row, 440.0f, 44.0f}; }
    /// The on/off or choice button of a left-column row.
    static Rect choiceRect(int row) {
        const Rect r = rowRect(kLeftColumn, row);
        return {r.x + 250.0f, r.y, 170.0f, r.height};
    }
    /// The "-" and "+" buttons of a row of `column`.
    static Rect minusRect(float column, int row) {
        const Rect r = rowRect(column, row);
        return {r.x + 262.0f, r.y, 52.0f, r.height};
    }
    static Rect plusRect(float column, int row) {
        const Rect r = rowRect(column, row);
        return {r.x + 318.0f, r.y, 52.0f, r.height};
    }
    /// The "auto" mark or button of a zoom step's row.
    static Rect autoRect(int row) {
        const Rect r = rowRect(kRightColumn, row);
        return {r.x + 376.0f, r.y, 70.0f, r.height};
    }
    static constexpr Rect kBackButton{20.0f, 768.0f - 80.0f, 156.0f, 65.0f};

    void onUpdate() override;
    void onGui() override;
    const char* typeName() const override { return "SettingsScreen"; }

private:
    void drawLook(SettingsValues& v);
    void drawSound(SettingsValues& v);
    void drawZoomSteps(SettingsValues& v);
    /// A row with a number and its "-" and "+" buttons; true when it changed `value`.
    bool stepper(float column, int row, const std::string& label, const std::string& shown, float& value,
                 SettingRange range, const GuiStyle& shownStyle);
    bool toggle(int row, const std::string& label, bool& value);
    GuiStyle rowButton();
    GuiStyle smallButton();
    void click();
    void back();

    bool leaving_ = false;
};

}  // namespace tl
